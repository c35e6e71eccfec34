"""Small SVG writer for figure parts, drawn in bone space (y up) and written in SVG space (y down).

Only what SDL2_image's rasteriser draws right: paths, ellipses, two-stop gradients in percent
coordinates, #rrggbb colours, fill/stroke opacity. No clip paths, masks, filters or <use>.
"""

import math

PLUM = "#4A3B52"
OUTLINE = 3.0


def mix(a, b, t):
    """Blend two #rrggbb colours; t=0 gives a."""
    ca = [int(a[i:i + 2], 16) for i in (1, 3, 5)]
    cb = [int(b[i:i + 2], 16) for i in (1, 3, 5)]
    return "#" + "".join("%02X" % round(x + (y - x) * t) for x, y in zip(ca, cb))


def shade(c, t):
    return mix(c, "#3A2340", t)


def tint(c, t):
    return mix(c, "#FFFFFF", t)


def smooth(points, closed=False, tension=1.0):
    """Catmull-Rom through points as path commands [('M',p), ('C',c1,c2,p), ...]."""
    pts = list(points)
    n = len(pts)
    cmds = [("M", pts[0])]
    if n < 2:
        return cmds
    seg = n if closed else n - 1
    for i in range(seg):
        p0 = pts[(i - 1) % n] if (closed or i > 0) else pts[0]
        p1 = pts[i]
        p2 = pts[(i + 1) % n]
        p3 = pts[(i + 2) % n] if (closed or i + 2 < n) else p2
        k = tension / 6.0
        c1 = (p1[0] + (p2[0] - p0[0]) * k, p1[1] + (p2[1] - p0[1]) * k)
        c2 = (p2[0] - (p3[0] - p1[0]) * k, p2[1] - (p3[1] - p1[1]) * k)
        cmds.append(("C", c1, c2, p2))
    if closed:
        cmds.append(("Z",))
    return cmds


def poly(points, closed=True):
    cmds = [("M", points[0])] + [("L", p) for p in points[1:]]
    if closed:
        cmds.append(("Z",))
    return cmds


def ellipse_path(cx, cy, rx, ry, rot=0.0, steps=4):
    """An ellipse as four cubic arcs (so it can be rotated and mixed with paths)."""
    k = 0.5523
    c, s = math.cos(math.radians(rot)), math.sin(math.radians(rot))

    def tr(x, y):
        return (cx + x * c - y * s, cy + x * s + y * c)

    q = [(rx, 0), (0, ry), (-rx, 0), (0, -ry)]
    t = [(0, ry), (-rx, 0), (0, -ry), (rx, 0)]  # counter-clockwise tangents
    cmds = [("M", tr(*q[0]))]
    for i in range(4):
        a, b, ta, tb = q[i], q[(i + 1) % 4], t[i], t[(i + 1) % 4]
        c1 = (a[0] + ta[0] * k, a[1] + ta[1] * k)
        c2 = (b[0] - tb[0] * k, b[1] - tb[1] * k)
        cmds.append(("C", tr(*c1), tr(*c2), tr(*b)))
    cmds.append(("Z",))
    return cmds


class Part:
    """One attachment picture. Shapes are added in bone space; the picture's box is fixed up front
    (x0, y0, x1, y1 in bone space) so the attachment's centre and size are known."""

    def __init__(self, box, scale=1.0):
        self.x0, self.y0, self.x1, self.y1 = box
        self.scale = scale
        self.defs = []
        self.body = []
        self._gid = 0
        self.ink = None  # bounds of what is drawn (bone space), for pictures cropped to their item

    # Size in canvas units and the centre in bone space: the attachment's x, y, width, height.
    @property
    def attachment(self):
        return {
            "x": round((self.x0 + self.x1) / 2, 2),
            "y": round((self.y0 + self.y1) / 2, 2),
            "width": round(self.x1 - self.x0, 2),
            "height": round(self.y1 - self.y0, 2),
        }

    def _pt(self, p):
        return "%.1f %.1f" % ((p[0] - self.x0) * self.scale, (self.y1 - p[1]) * self.scale)

    def _ink(self, cmds, pad=0.0):
        for c in cmds:
            for x, y in c[1:]:
                if self.ink is None:
                    self.ink = [x - pad, y - pad, x + pad, y + pad]
                else:
                    self.ink = [min(self.ink[0], x - pad), min(self.ink[1], y - pad),
                                max(self.ink[2], x + pad), max(self.ink[3], y + pad)]

    def inked_box(self):
        """What is drawn, within the picture's box; the box itself when nothing is."""
        if self.ink is None:
            return self.x0, self.y0, self.x1, self.y1
        return (max(self.x0, self.ink[0]), max(self.y0, self.ink[1]),
                min(self.x1, self.ink[2]), min(self.y1, self.ink[3]))

    def d(self, cmds):
        self._ink(cmds)
        out = []
        for c in cmds:
            out.append(c[0] + (" " + " ".join(self._pt(p) for p in c[1:]) if len(c) > 1 else ""))
        return " ".join(out)

    def gradient(self, c0, c1, angle=90, radial=False, o0=1.0, o1=1.0):
        """Two-stop gradient; angle 90 runs top to bottom (c0 on top), 0 left to right."""
        self._gid += 1
        gid = "g%d" % self._gid
        stops = ('<stop offset="0%%" stop-color="%s" stop-opacity="%.2f"/>'
                 '<stop offset="100%%" stop-color="%s" stop-opacity="%.2f"/>' % (c0, o0, c1, o1))
        if radial:
            self.defs.append('<radialGradient id="%s" cx="40%%" cy="35%%" r="70%%">%s</radialGradient>' % (gid, stops))
        else:
            a = math.radians(angle)
            dx, dy = math.cos(a) * 50, math.sin(a) * 50
            self.defs.append('<linearGradient id="%s" x1="%.0f%%" y1="%.0f%%" x2="%.0f%%" y2="%.0f%%">%s</linearGradient>'
                             % (gid, 50 - dx, 50 - dy, 50 + dx, 50 + dy, stops))
        return "url(#%s)" % gid

    def fill(self, cmds, fill, opacity=1.0, evenodd=False):
        extra = ' fill-opacity="%.2f"' % opacity if opacity < 1 else ""
        if evenodd:
            extra += ' fill-rule="evenodd"'
        self.body.append('<path d="%s" fill="%s"%s/>' % (self.d(cmds), fill, extra))

    def stroke(self, cmds, color=PLUM, width=OUTLINE, opacity=1.0, cap="round"):
        extra = ' stroke-opacity="%.2f"' % opacity if opacity < 1 else ""
        self._ink(cmds, width / 2)
        self.body.append('<path d="%s" fill="none" stroke="%s" stroke-width="%.1f" stroke-linecap="%s" '
                         'stroke-linejoin="round"%s/>' % (self.d(cmds), color, width * self.scale, cap, extra))

    def shape(self, cmds, fill, color=PLUM, width=OUTLINE):
        self.fill(cmds, fill)
        self.stroke(cmds, color, width)

    def ellipse(self, cx, cy, rx, ry, fill, opacity=1.0, outline=None, width=OUTLINE, rot=0.0):
        cmds = ellipse_path(cx, cy, rx, ry, rot)
        self.fill(cmds, fill, opacity)
        if outline:
            self.stroke(cmds, outline, width)

    def svg(self):
        w = (self.x1 - self.x0) * self.scale
        h = (self.y1 - self.y0) * self.scale
        defs = "<defs>%s</defs>" % "".join(self.defs) if self.defs else ""
        return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">%s%s</svg>\n'
                % (math.ceil(w), math.ceil(h), math.ceil(w), math.ceil(h), defs, "".join(self.body)))
