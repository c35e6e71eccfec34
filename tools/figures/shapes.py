"""Body-part shapes shared by the doll and the prince: limbs from profiles, mirrored outlines."""

from svg import Part, smooth, mix, tint, shade, PLUM, OUTLINE


def limb_outline(profile, cap=0.7):
    """Points along a limb: left edge down, a round cap, right edge up."""
    left = [(xl, y) for y, xl, _ in profile]
    right = [(xr, y) for y, _, xr in reversed(profile)]
    y, xl, xr = profile[-1]
    capp = [((xl + xr) / 2, y - (xr - xl) / 2 * cap)]
    return left + capp + right


def widen(profile, d):
    return [(y, xl - d, xr + d) for y, xl, xr in profile]


def box_of(points, margin=4):
    xs = [p[0] for p in points]
    ys = [p[1] for p in points]
    import math
    return (math.floor(min(xs) - margin), math.floor(min(ys) - margin),
            math.ceil(max(xs) + margin), math.ceil(max(ys) + margin))


def draw_limb(part, profile, fill, outline=PLUM, width=OUTLINE, open_top=True):
    pts = limb_outline(profile)
    cmds = smooth(pts)
    part.fill(cmds + [("Z",)], fill)
    part.stroke(cmds if open_top else cmds + [("Z",)], outline, width)


def limb_part(profile, fill_colors, margin=4, extra=None):
    """A part picture for one limb with a left-lit two-stop gradient."""
    pts = limb_outline(profile)
    p = Part(box_of(pts, margin))
    draw_limb(p, profile, p.gradient(fill_colors[0], fill_colors[1], angle=0))
    if extra:
        extra(p)
    return p


def mirror(points):
    """Right half from a left half given as (x<=0, y) points, traced back up."""
    return [(-x, y) for x, y in reversed(points)]


def skin_fill(part, tone):
    return part.gradient(tint(tone["base"], 0.12), mix(tone["base"], tone["shadow"], 0.45), angle=0)


__all__ = ["limb_outline", "widen", "box_of", "draw_limb", "limb_part", "mirror", "skin_fill",
           "Part", "smooth", "mix", "tint", "shade", "PLUM", "OUTLINE"]
