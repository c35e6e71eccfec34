"""Writes the dress-up screen: its art (Art/*.svg, the banner frame skeleton), its templates
(GamePlay, Item, BGItem, ProgressItem) and the stage and step files under GameData/.
python3 assets/Resources/UI/GamePlay/make_gameplay.py  (standard library only)."""
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
RES = os.path.normpath(os.path.join(HERE, "..", ".."))
ART = os.path.join(HERE, "Art")
# The large panels ship as PNGs: their SVGs go to tools/backdrops, whose make_backdrops.py draws them.
BACKDROPS = os.path.normpath(os.path.join(RES, "..", "..", "tools", "backdrops", "gameplay"))
sys.dont_write_bytecode = True  # no __pycache__ beside the assets
sys.path.insert(0, os.path.join(RES, "UI", "Photos"))
from make_photos import capture_component  # noqa: E402
sys.path.insert(0, os.path.join(RES, "UI", "Battle"))
import make_battle  # noqa: E402
sys.path.insert(0, os.path.join(RES, "UI"))
from make_common import (  # noqa: E402
    ROSE, BLUSH, PEACH, BUTTER, MINT, SKY, LAVENDER, PLUM, CREAM, ROSE_DARK, LAV_DARK, MINT_DARK,
    BUTTER_DARK, LINE, svg, grad, write_json)
from make_common import write as write_file  # noqa: E402


def write(rel, text):
    write_file(os.path.join(HERE, rel) if not rel.startswith("/") else rel, text)


# ---- step icons: a glyph per dressing step, plum line on a soft fill -----------------------------

def glyph(step, fill, accent):
    """Paths in a 70 x 70 box."""
    L = LINE
    if step == "eyes":
        return ('<path d="M8 35 Q35 10 62 35 Q35 60 8 35 Z" fill="%s" %s/>' % (CREAM, L) +
                '<circle cx="35" cy="35" r="11" fill="%s" %s/><circle cx="35" cy="35" r="4.5" fill="%s"/>'
                '<circle cx="39" cy="31" r="2.5" fill="#FFFFFF"/>' % (fill, L, PLUM) +
                '<path d="M14 22 L10 16 M24 15 L22 9 M35 13 L35 7 M46 15 L48 9 M56 22 L60 16" fill="none" %s/>' % L)
    if step == "mouth":
        return ('<path d="M10 34 Q22 20 35 28 Q48 20 60 34 Q48 54 35 54 Q22 54 10 34 Z" fill="%s" %s/>' % (fill, L) +
                '<path d="M12 34 Q35 40 58 34" fill="none" %s/>' % L +
                '<ellipse cx="26" cy="28" rx="5" ry="2.5" fill="#FFFFFF" fill-opacity="0.7"/>')
    if step == "hair":
        return ('<path d="M14 62 Q6 30 22 16 Q35 6 48 16 Q64 30 56 62 L46 62 Q50 36 35 30 Q20 36 24 62 Z" fill="%s" %s/>'
                % (fill, L) + '<path d="M22 24 Q35 34 50 22" fill="none" %s/>' % L +
                '<circle cx="50" cy="18" r="6" fill="%s" %s/>' % (accent, L))
    if step == "dress_top":
        return ('<path d="M26 8 L30 18 L40 18 L44 8 L50 12 L46 30 L60 62 L10 62 L24 30 L20 12 Z" fill="%s" %s/>'
                % (fill, L) + '<path d="M24 30 Q35 36 46 30" fill="none" %s/>' % L +
                '<circle cx="35" cy="46" r="3" fill="%s"/><circle cx="25" cy="54" r="3" fill="%s"/>'
                '<circle cx="45" cy="54" r="3" fill="%s"/>' % (accent, accent, accent))
    if step == "bottom":
        return ('<path d="M18 14 L52 14 L62 58 Q35 66 8 58 Z" fill="%s" %s/>' % (fill, L) +
                '<path d="M18 22 L52 22" fill="none" %s/><path d="M26 24 L20 58 M35 24 L35 61 M44 24 L50 58" '
                'fill="none" stroke="%s" stroke-width="2" stroke-opacity="0.5"/>' % (L, PLUM))
    if step == "coat":
        return ('<path d="M24 8 L35 20 L46 8 L60 16 L62 62 L8 62 L10 16 Z" fill="%s" %s/>' % (fill, L) +
                '<path d="M35 20 L35 62 M24 8 L30 30 L35 20 M46 8 L40 30 L35 20" fill="none" %s/>' % L +
                '<circle cx="30" cy="40" r="2.5" fill="%s"/><circle cx="30" cy="50" r="2.5" fill="%s"/>' % (PLUM, PLUM))
    if step == "socks":
        return ('<path d="M26 6 L44 6 L44 42 Q44 50 50 52 L58 54 Q64 58 60 64 L32 64 Q24 64 24 54 Z" fill="%s" %s/>'
                % (fill, L) + '<path d="M26 16 L44 16 M26 24 L44 24" fill="none" stroke="%s" stroke-width="4"/>'
                % accent)
    if step == "shoes":
        return ('<path d="M8 48 Q10 36 20 36 L30 22 Q40 40 56 42 Q64 44 64 52 L64 56 L8 56 Z" fill="%s" %s/>'
                % (fill, L) + '<path d="M56 56 L60 66 M50 56 L50 56" fill="none" %s/>' % L +
                '<circle cx="36" cy="38" r="4" fill="%s" %s/>' % (accent, L))
    if step == "hand":
        return ('<path d="M24 26 Q24 10 35 10 Q46 10 46 26" fill="none" %s/>' % L +
                '<path d="M10 26 L60 26 L56 62 L14 62 Z" fill="%s" %s/>' % (fill, L) +
                '<rect x="29" y="34" width="12" height="9" rx="3" fill="%s" %s/>' % (accent, L))
    if step == "head_accessory":
        return ('<path d="M10 56 L14 22 L25 38 L35 14 L45 38 L56 22 L60 56 Z" fill="%s" %s/>' % (fill, L) +
                '<circle cx="35" cy="12" r="4.5" fill="%s" %s/><circle cx="14" cy="20" r="3.5" fill="%s" %s/>'
                '<circle cx="56" cy="20" r="3.5" fill="%s" %s/>' % (accent, L, accent, L, accent, L) +
                '<path d="M14 48 L56 48" fill="none" %s/>' % L)
    if step == "accessory":
        return ('<path d="M10 12 Q35 54 60 12" fill="none" %s/>' % L.replace('width="3"', 'width="4"') +
                ''.join('<circle cx="%.1f" cy="%.1f" r="4" fill="%s" %s/>' % (35 + 25 * math.cos(a), 12 + 38 * math.sin(a) * 0.92,
                                                                            CREAM, L)
                        for a in [0.5, 0.9, 2.24, 2.64]) +
                '<path d="M35 44 L45 54 L35 66 L25 54 Z" fill="%s" %s/>' % (fill, L))
    if step == "earring":
        return ('<circle cx="35" cy="12" r="6" fill="none" %s/>' % L +
                '<path d="M35 18 L35 28" fill="none" %s/>' % L +
                '<path d="M35 28 Q52 46 35 64 Q18 46 35 28 Z" fill="%s" %s/>' % (fill, L) +
                '<ellipse cx="31" cy="42" rx="3" ry="6" fill="#FFFFFF" fill-opacity="0.7"/>')
    raise ValueError(step)


# Framing. The doll stands with its feet at y -516 in the holder, drawn at 0.95; the holder sits at the
# step's _pos (plus the banner lift, 100) at the step's _scale. On a 720 x 1280 canvas the doll shows
# between the top bar (y 498) and the item panel (y -141); taller canvases only add room above and
# below. A framing names the doll's heights (figure units, feet at 0, head top about 900 and hats to
# about 1000) that must show, and fits them into that band with a small margin.
DOLL_FEET, DOLL_SCALE, BANNER_LIFT = -516, 0.95, 100
BAND_TOP, BAND_BOTTOM = 485, -125


def frame(low, high, x=0, most=2.4):
    scale = min(most, (BAND_TOP - BAND_BOTTOM) / (DOLL_SCALE * (high - low)))
    mid = DOLL_FEET + DOLL_SCALE * (low + high) / 2
    y = (BAND_TOP + BAND_BOTTOM) / 2 - BANNER_LIFT - scale * mid
    return (round(x), round(y)), round(scale, 2)


STEPS = [  # name, PROGRESS_TYPE, fill colour, accent, framing pos, framing scale
    ("eyes", 0, SKY, ROSE, (0, -429), 2.4),
    ("mouth", 1, ROSE, BUTTER, (0, -308), 2.4),
    ("hair", 2, PEACH, ROSE, (0, -335), 1.7),
    ("dress_top", 3, ROSE, BUTTER, *frame(-10, 945)),        # the whole doll: gowns reach the ankles
    ("bottom", 4, LAVENDER, ROSE, *frame(0, 600)),           # waist to the soles, trouser hems included
    ("coat", 5, MINT, ROSE, *frame(-10, 945)),               # long coats reach below the knee
    ("socks", 6, BLUSH, ROSE, (0, 566), 1.4),
    ("shoes", 7, ROSE, BUTTER, (0, 738), 1.5),
    ("hand", 8, LAVENDER, BUTTER, (-80, 294), 1.3),
    ("head_accessory", 9, BUTTER, ROSE, *frame(600, 1010)),  # hats and tiaras above the hair
    ("accessory", 10, SKY, BUTTER, *frame(380, 945)),        # head to waist: necklaces, brooches, bags
    ("earring", 11, MINT, ROSE, *frame(630, 945, most=2.0)),  # the whole head, both ears
]
STAGES = [["eyes", "mouth", "hair"], ["dress_top", "bottom", "coat"], ["socks", "shoes", "hand"],
          ["head_accessory", "accessory", "earring"]]


def step_icons():
    for name, _, fill, accent, _, _ in STEPS:
        off = glyph(name, "#E6DDF0", "#CFC3DE").replace(PLUM, "#8C7BA0")
        write("Art/Steps/%s_off.svg" % name, svg(70, 70, off))
        write("Art/Steps/%s_on.svg" % name, svg(70, 70, glyph(name, fill, accent)))
    # The frame turns by 45 degrees on the current step: a rounded square becomes a diamond.
    write("Art/step_frame.svg", svg(64, 64,
          '<rect x="5" y="7" width="54" height="54" rx="14" fill="%s" fill-opacity="0.35"/>' % PLUM +
          '<rect x="5" y="4" width="54" height="54" rx="14" fill="%s" stroke="#FFFFFF" stroke-width="4"/>' % CREAM +
          '<rect x="11" y="9" width="42" height="10" rx="5" fill="#FFFFFF" fill-opacity="0.6"/>'))


# ---- panels, tiles, badges ---------------------------------------------------------------------

def panels():
    write(os.path.join(BACKDROPS, "top_bar.svg"), svg(720, 150,
          '<rect x="0" y="0" width="720" height="142" rx="0" fill="url(#tb)"/>'
          '<path d="M0 128 Q360 150 720 128 L720 142 Q360 162 0 142 Z" fill="%s" fill-opacity="0.25"/>' % PLUM +
          '<path d="M0 124 Q360 146 720 124" fill="none" stroke="#FFFFFF" stroke-width="6"/>',
          grad("tb", "#FFE3EA", BLUSH)))
    # A whole-width picture: the template's "type" key names the component, so an Image cannot be
    # made sliced from a template.
    # As tall as the panel is drawn at 720 x 1280 (the frame's 380 and 200 below it), so that its
    # slices land texel for texel on pixels there, which a CPU rasteriser samples fastest.
    write(os.path.join(BACKDROPS, "items_panel.svg"), svg(720, 580,
          '<rect x="4" y="12" width="712" height="580" rx="48" fill="%s" fill-opacity="0.22"/>' % PLUM +
          '<rect x="4" y="4" width="712" height="588" rx="48" fill="url(#ip)" stroke="#FFFFFF" stroke-width="8"/>'
          '<rect x="320" y="16" width="80" height="9" rx="4.5" fill="%s" fill-opacity="0.55"/>' % LAVENDER,
          grad("ip", CREAM, "#FFEAF0")))
    write("Art/tile.svg", svg(130, 130,
          '<rect x="6" y="10" width="118" height="116" rx="26" fill="%s" fill-opacity="0.15"/>' % PLUM +
          '<rect x="6" y="6" width="118" height="116" rx="26" fill="url(#tg)" stroke="#FFFFFF" stroke-width="5"/>',
          grad("tg", "#FFFFFF", BLUSH)))
    write("Art/tile_border.svg", svg(130, 130,
          '<rect x="5" y="5" width="120" height="118" rx="27" fill="none" stroke="%s" stroke-width="8"/>' % ROSE +
          '<circle cx="112" cy="112" r="15" fill="%s" stroke="#FFFFFF" stroke-width="4"/>' % ROSE +
          '<path d="M105 112 L110 117 L119 106" fill="none" stroke="#FFFFFF" stroke-width="4" stroke-linecap="round" '
          'stroke-linejoin="round"/>'))
    write("Art/badge_ad.svg", svg(46, 46,
          '<circle cx="23" cy="25" r="19" fill="%s" fill-opacity="0.3"/>' % PLUM +
          '<circle cx="23" cy="22" r="19" fill="%s" stroke="#FFFFFF" stroke-width="4"/>' % ROSE +
          '<path d="M18 13 L32 22 L18 31 Z" fill="#FFFFFF" stroke="#FFFFFF" stroke-width="2" stroke-linejoin="round"/>'))
    write("Art/badge_lock.svg", svg(46, 46,
          '<path d="M15 20 L15 14 Q15 6 23 6 Q31 6 31 14 L31 20" fill="none" stroke="%s" stroke-width="5"/>' % PLUM +
          '<rect x="9" y="19" width="28" height="23" rx="7" fill="%s" stroke="%s" stroke-width="3"/>' % (BUTTER, PLUM) +
          '<circle cx="23" cy="29" r="3.5" fill="%s"/><rect x="21.5" y="30" width="3" height="7" rx="1.5" fill="%s"/>'
          % (PLUM, PLUM)))
    write("Art/scroll_hint.svg", svg(64, 64,
          '<circle cx="32" cy="34" r="26" fill="%s" fill-opacity="0.25"/>' % PLUM +
          '<circle cx="32" cy="31" r="26" fill="%s" stroke="#FFFFFF" stroke-width="4"/>' % ROSE +
          '<path d="M20 22 L32 33 L44 22 M20 34 L32 45 L44 34" fill="none" stroke="#FFFFFF" stroke-width="5" '
          'stroke-linecap="round" stroke-linejoin="round"/>'))
    write("Art/bg_tile.svg", svg(128, 128,
          '<rect x="4" y="9" width="120" height="117" rx="24" fill="%s" fill-opacity="0.18"/>' % PLUM +
          '<rect x="4" y="4" width="120" height="118" rx="24" fill="#FFFFFF"/>'))
    write("Art/bg_tile_border.svg", svg(128, 128,
          '<rect x="5" y="5" width="118" height="116" rx="24" fill="none" stroke="%s" stroke-width="8"/>' % ROSE +
          '<circle cx="110" cy="108" r="15" fill="%s" stroke="#FFFFFF" stroke-width="4"/>' % ROSE +
          '<path d="M103 108 L108 113 L117 102" fill="none" stroke="#FFFFFF" stroke-width="4" stroke-linecap="round" '
          'stroke-linejoin="round"/>'))
    write("Art/banner_strip.svg", svg(160, 100,
          '<rect x="0" y="0" width="160" height="100" fill="url(#bs)"/>'
          '<rect x="0" y="0" width="160" height="5" fill="#FFFFFF"/>', grad("bs", "#F6EEF8", "#E9DFF2")))


def round_button(name, fill, rim, icon):
    write("Art/%s.svg" % name, svg(112, 116,
          '<circle cx="56" cy="62" r="50" fill="%s" fill-opacity="0.9"/>' % PLUM +
          '<circle cx="56" cy="56" r="50" fill="%s" stroke="%s" stroke-width="5"/>' % (fill, rim) +
          '<ellipse cx="40" cy="28" rx="16" ry="6" fill="#FFFFFF" fill-opacity="0.55"/>' + icon))


def buttons():
    arrow_r = '<path d="M40 34 L66 56 L40 78" fill="none" stroke="%s" stroke-width="12" stroke-linecap="round" stroke-linejoin="round"/>'
    arrow_l = '<path d="M72 34 L46 56 L72 78" fill="none" stroke="%s" stroke-width="12" stroke-linecap="round" stroke-linejoin="round"/>'
    round_button("btn_next_on", ROSE, PLUM, arrow_r % "#FFFFFF")
    round_button("btn_next_off", "#E2D9EA", "#9C8DAE", arrow_r % "#B5A8C4")
    round_button("btn_prev_on", LAVENDER, PLUM, arrow_l % "#FFFFFF")
    round_button("btn_prev_off", "#E2D9EA", "#9C8DAE", arrow_l % "#B5A8C4")
    home = ('<path d="M30 56 L56 32 L82 56" fill="none" stroke="%s" stroke-width="7" stroke-linecap="round" stroke-linejoin="round"/>'
            '<path d="M38 52 L38 80 L74 80 L74 52" fill="%s" stroke="%s" stroke-width="5" stroke-linejoin="round"/>'
            '<rect x="50" y="62" width="12" height="18" rx="4" fill="%s" stroke="%s" stroke-width="3"/>'
            % (PLUM, CREAM, PLUM, ROSE, PLUM))
    round_button("btn_home", BUTTER, PLUM, home)
    teeth = "".join('<rect x="51" y="24" width="10" height="16" rx="3" fill="%s" transform="rotate(%d 56 56)"/>'
                    % (PLUM, a) for a in range(0, 360, 45))
    gear = teeth + ('<circle cx="56" cy="56" r="21" fill="%s"/><circle cx="56" cy="56" r="9" fill="%s"/>' % (PLUM, LAVENDER))
    round_button("btn_setting", LAVENDER, PLUM, gear)
    # Undo and redo: a curved arrow, mirrored for redo; surprise me: two sparkles.
    curl = ('<path d="M42 44 Q62 30 78 44 Q90 58 76 76 L56 80" fill="none" stroke="%s" stroke-width="9" '
            'stroke-linecap="round" stroke-linejoin="round"/>'
            '<path d="M48 28 L36 46 L56 54" fill="none" stroke="%s" stroke-width="9" stroke-linecap="round" '
            'stroke-linejoin="round"/>' % (PLUM, PLUM))
    round_button("btn_undo", MINT, PLUM, curl)
    round_button("btn_redo", MINT, PLUM, '<g transform="translate(112 0) scale(-1 1)">%s</g>' % curl)
    sparkle = lambda cx, cy, r, fill: (
        '<path d="M{0} {1} Q{2} {3} {4} {5} Q{2} {6} {0} {7} Q{8} {6} {9} {5} Q{8} {3} {0} {1} Z" fill="{10}" '
        'stroke="{11}" stroke-width="4" stroke-linejoin="round"/>').format(
        cx, cy - r, cx + r * 0.15, cy - r * 0.15, cx + r, cy, cy + r * 0.15, cy + r, cx - r * 0.15, cx - r, fill, PLUM)
    round_button("btn_surprise", PEACH, PLUM, sparkle(52, 60, 28, BUTTER) + sparkle(78, 34, 13, "#FFFFFF"))
    # The step padlocks: open (the step takes part in a surprise dress) and closed.
    shackle = '<path d="M%s" fill="none" stroke="%s" stroke-width="4" stroke-linecap="round"/>'
    body = ('<rect x="5" y="14" width="22" height="16" rx="5" fill="%s" stroke="%s" stroke-width="2.5"/>'
            '<circle cx="16" cy="21" r="2.5" fill="%s"/>')
    write("Art/padlock_open.svg", svg(32, 32, shackle % ("10 14 L10 9 Q10 3 16 3 Q22 3 22 8", "#8C7BA0") +
                                      body % ("#F3EEF7", "#8C7BA0", "#8C7BA0")))
    write("Art/padlock_closed.svg", svg(32, 32, shackle % ("10 14 L10 9 Q10 3 16 3 Q22 3 22 9 L22 14", PLUM) +
                                        body % (BUTTER, PLUM, PLUM)))
    write("Art/setting_panel.svg", svg(140, 462,
          '<rect x="6" y="14" width="128" height="444" rx="60" fill="%s" fill-opacity="0.25"/>' % PLUM +
          '<rect x="6" y="6" width="128" height="444" rx="60" fill="url(#sp)" stroke="#FFFFFF" stroke-width="7"/>',
          grad("sp", CREAM, BLUSH)))
    write("Art/btn_continue.svg", svg(330, 110,
          '<rect x="5" y="13" width="320" height="92" rx="46" fill="%s" fill-opacity="0.9"/>' % PLUM +
          '<rect x="5" y="5" width="320" height="92" rx="46" fill="url(#bc)" stroke="%s" stroke-width="5"/>' % PLUM +
          '<rect x="40" y="14" width="200" height="16" rx="8" fill="#FFFFFF" fill-opacity="0.5"/>',
          grad("bc", "#C4F0DE", MINT_DARK)))


def stage_art():
    # The stage floor under the doll with background 0: a round pink stage with a butter rim.
    dots = "".join('<circle cx="%.1f" cy="%.1f" r="7" fill="%s" stroke="%s" stroke-width="2"/>'
                   % (300 + 268 * math.cos(a), 92 + 64 * math.sin(a), BUTTER, PLUM)
                   for a in [math.pi * (0.05 + 0.1 * i) for i in range(10)])
    write(os.path.join(BACKDROPS, "stage_floor.svg"), svg(600, 190,
          '<ellipse cx="300" cy="112" rx="292" ry="74" fill="%s" fill-opacity="0.35"/>' % PLUM +
          '<ellipse cx="300" cy="100" rx="290" ry="76" fill="%s" stroke="%s" stroke-width="4"/>' % (BUTTER_DARK, PLUM) +
          '<ellipse cx="300" cy="86" rx="282" ry="66" fill="url(#sf)" stroke="%s" stroke-width="4"/>' % PLUM +
          '<ellipse cx="300" cy="80" rx="200" ry="36" fill="#FFFFFF" fill-opacity="0.25"/>' + dots,
          grad("sf", "#FFC2D4", ROSE)))
    write("Art/doll_shadow.svg", svg(320, 70, '<ellipse cx="160" cy="35" rx="150" ry="28" fill="%s" fill-opacity="0.28"/>' % PLUM))
    write("Art/lamp_off.svg", svg(30, 30, '<circle cx="15" cy="15" r="10" fill="#E8D9B0" stroke="%s" stroke-width="3"/>' % PLUM))
    write("Art/lamp_on.svg", svg(30, 30,
          '<circle cx="15" cy="15" r="14" fill="%s" fill-opacity="0.45"/>' % BUTTER +
          '<circle cx="15" cy="15" r="10" fill="%s" stroke="%s" stroke-width="3"/>' % (BUTTER, PLUM) +
          '<circle cx="12" cy="12" r="3.5" fill="#FFFFFF"/>'))
    write(os.path.join(BACKDROPS, "banner_panel.svg"), svg(660, 470,
          '<rect x="8" y="22" width="644" height="444" rx="56" fill="%s" fill-opacity="0.3"/>' % PLUM +
          '<rect x="8" y="10" width="644" height="444" rx="56" fill="%s" stroke="%s" stroke-width="5"/>' % (ROSE, PLUM) +
          '<rect x="30" y="32" width="600" height="400" rx="40" fill="url(#bp)" stroke="#FFFFFF" stroke-width="6"/>',
          grad("bp", CREAM, "#FFE6EE")))
    write("Art/ribbon.svg", svg(520, 130,
          '<path d="M10 50 L70 40 L70 110 L10 120 L36 84 Z" fill="%s" stroke="%s" stroke-width="4" stroke-linejoin="round"/>' % (ROSE_DARK, PLUM) +
          '<path d="M510 50 L450 40 L450 110 L510 120 L484 84 Z" fill="%s" stroke="%s" stroke-width="4" stroke-linejoin="round"/>' % (ROSE_DARK, PLUM) +
          '<path d="M60 22 Q260 2 460 22 L460 96 Q260 76 60 96 Z" fill="url(#rb)" stroke="%s" stroke-width="4" stroke-linejoin="round"/>' % PLUM +
          '<path d="M80 32 Q260 16 440 32" fill="none" stroke="#FFFFFF" stroke-width="4" stroke-opacity="0.6"/>',
          grad("rb", "#FFB0C8", ROSE)))
    star = lambda r, fill: '<path d="%s" fill="%s" stroke="%s" stroke-width="4" stroke-linejoin="round"/>' % (
        " ".join(("M" if i == 0 else "L") + "%.1f %.1f" % (50 + (r if i % 2 == 0 else r * 0.45) * math.sin(i * math.pi / 5),
                                                          50 - (r if i % 2 == 0 else r * 0.45) * math.cos(i * math.pi / 5))
                 for i in range(10)) + " Z", fill, PLUM)
    write("Art/star.svg", svg(100, 100, star(44, BUTTER) + '<ellipse cx="40" cy="36" rx="8" ry="5" fill="#FFFFFF" fill-opacity="0.7"/>'))
    # The rays fan out sideways along the banner's top edge, low and flat, so that they never reach
    # up over the doll's face above the banner.
    def ray(a, fill):
        tip = lambda t: (320 + 320 * math.cos(t), 75 - 70 * math.sin(t) / math.sin(math.radians(41)))
        (x0, y0), (x1, y1) = tip(a - 0.07), tip(a + 0.07)
        return '<path d="M320 75 L%.1f %.1f L%.1f %.1f Z" fill="%s" fill-opacity="0.8"/>' % (x0, y0, x1, y1, fill)
    fan = [math.radians(d) for d in range(-35, 36, 10)]
    rays = "".join(ray(a + side, BUTTER if i % 2 == 0 else BUTTER_DARK)
                   for side in (0, math.pi) for i, a in enumerate(fan))
    write("Art/burst.svg", svg(640, 150, rays + '<ellipse cx="320" cy="75" rx="150" ry="40" fill="%s" fill-opacity="0.6"/>' % "#FFF3C4"))
    write("Art/capture_frame.svg", svg(600, 900, "".join(
        '<path d="%s" fill="none" stroke="#FFFFFF" stroke-width="10" stroke-linecap="round"/>' % d for d in
        ["M20 110 L20 20 L110 20", "M490 20 L580 20 L580 110", "M580 790 L580 880 L490 880", "M110 880 L20 880 L20 790"])))
    write("Art/caption.svg", svg(420, 120,
          '<rect x="6" y="16" width="408" height="98" rx="49" fill="%s" fill-opacity="0.3"/>' % PLUM +
          '<rect x="6" y="6" width="408" height="98" rx="49" fill="%s" stroke="#FFFFFF" stroke-width="6"/>' % ROSE))


def frame_skeleton():
    """The banner's animated frame: a rosette of light with a ribbon and three stars."""
    data = {
        "images": "UI/GamePlay/Art/",
        "bones": [
            {"name": "root"},
            {"name": "burst", "parent": "root", "x": 0, "y": -5},
            {"name": "ribbon", "parent": "root", "x": 0, "y": 0},
            {"name": "starL", "parent": "root", "x": -250, "y": 30, "rotation": 14},
            {"name": "starR", "parent": "root", "x": 250, "y": 30, "rotation": -14},
            {"name": "starT", "parent": "root", "x": 0, "y": 44},
        ],
        "slots": [
            {"name": "burst", "bone": "burst", "attachment": "burst"},
            {"name": "ribbon", "bone": "ribbon", "attachment": "ribbon"},
            {"name": "starL", "bone": "starL", "attachment": "star"},
            {"name": "starR", "bone": "starR", "attachment": "star"},
            {"name": "starT", "bone": "starT", "attachment": "star"},
        ],
        "skins": {"default": {
            "burst": {"burst": {"sprite": "burst", "width": 640, "height": 150}},
            "ribbon": {"ribbon": {"sprite": "ribbon", "width": 520, "height": 130}},
            "starL": {"star": {"sprite": "star", "width": 76, "height": 76}},
            "starR": {"star": {"sprite": "star", "width": 76, "height": 76}},
            "starT": {"star": {"sprite": "star", "width": 84, "height": 84}},
        }},
        "animations": {
            "start": {"duration": 0.6, "bones": {
                "ribbon": {"scale": [{"time": 0, "x": 0.3, "y": 0.3, "curve": [0.3, 1.4, 0.6, 1]},
                                     {"time": 0.35, "x": 1.08, "y": 1.08}, {"time": 0.6, "x": 1, "y": 1}]},
                "burst": {"scale": [{"time": 0, "x": 0, "y": 0, "curve": [0.2, 0.8, 0.4, 1]}, {"time": 0.6, "x": 1, "y": 1}]},
                "starL": {"scale": [{"time": 0, "x": 0, "y": 0}, {"time": 0.2, "x": 0, "y": 0, "curve": [0.3, 1.5, 0.6, 1]},
                                    {"time": 0.5, "x": 1, "y": 1}],
                          "rotate": [{"time": 0.2, "angle": -90}, {"time": 0.5, "angle": 0}]},
                "starR": {"scale": [{"time": 0, "x": 0, "y": 0}, {"time": 0.25, "x": 0, "y": 0, "curve": [0.3, 1.5, 0.6, 1]},
                                    {"time": 0.55, "x": 1, "y": 1}],
                          "rotate": [{"time": 0.25, "angle": 90}, {"time": 0.55, "angle": 0}]},
                "starT": {"scale": [{"time": 0, "x": 0, "y": 0}, {"time": 0.3, "x": 0, "y": 0, "curve": [0.3, 1.5, 0.6, 1]},
                                    {"time": 0.6, "x": 1, "y": 1}]},
            }},
            "idle": {"duration": 2.4, "bones": {
                "burst": {"scale": [{"time": 0, "x": 1, "y": 1, "curve": [0.42, 0, 0.58, 1]},
                                    {"time": 1.2, "x": 1.06, "y": 1, "curve": [0.42, 0, 0.58, 1]}, {"time": 2.4, "x": 1, "y": 1}]},
                "starL": {"scale": [{"time": 0, "x": 1, "y": 1}, {"time": 0.6, "x": 1.2, "y": 1.2}, {"time": 1.2, "x": 1, "y": 1}]},
                "starR": {"scale": [{"time": 1.2, "x": 1, "y": 1}, {"time": 1.8, "x": 1.2, "y": 1.2}, {"time": 2.4, "x": 1, "y": 1}]},
                "starT": {"rotate": [{"time": 0, "angle": 0, "curve": [0.42, 0, 0.58, 1]}, {"time": 1.2, "angle": 10,
                                     "curve": [0.42, 0, 0.58, 1]}, {"time": 2.4, "angle": 0}]},
            }},
        },
    }
    write_json(os.path.join(HERE, "Banner", "Frame.json"), data)


# ---- templates ---------------------------------------------------------------------------------

def node(name, **kw):
    n = {"name": name}
    n.update(kw)
    return n


def img(sprite, **kw):
    c = {"type": "Image", "sprite": "UI/GamePlay/Art/" + sprite}
    c.update(kw)
    return c


def text(s, size, color=PLUM, bold=True, **kw):
    c = {"type": "Text", "text": s, "fontSize": size, "color": color,
         "font": "Fonts/Comfortaa-Bold" if bold else "Fonts/Comfortaa-Regular"}
    c.update(kw)
    return c


STRETCH = {"anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0]}
# The doll's small blink points, one per dressing step, from the shared points template (bound from
# the screen's root).
BLINK_POINTS = ["DollHolder/Doll/BlinkPoints/" + n for n in ("EYES", "MOUTH", "HAIR", "DRESS_TOP", "BOTTOM", "COAT", "SOCKS", "SHOES",
                                             "HAND", "HEAD_ACCESSORY", "ACCESSORY", "EARRING")]


def item_templates():
    write_json(os.path.join(HERE, "Item.json"), node(
        "Item", size=[130, 130],
        components=[img("tile"), {"type": "Button"},
                    {"type": "Item", "_border": "Border", "_adsIcon": "Ads", "_lockIcon": "Lock", "_img": "Img",
                     "noAdsText": "No Ads Available!", "dailyRewardText": "Unlock In Daily Reward!"}],
        children=[node("Img", size=[100, 100], components=[{"type": "Image", "raycastTarget": False}]),
                  node("Border", active=False, **STRETCH, components=[img("tile_border", raycastTarget=False)]),
                  node("Ads", active=False, pos=[42, 42], size=[46, 46], components=[img("badge_ad", raycastTarget=False)]),
                  node("Lock", active=False, pos=[42, 42], size=[46, 46], components=[img("badge_lock", raycastTarget=False)])]))
    write_json(os.path.join(HERE, "BGItem.json"), node(
        "BGItem", size=[128, 128],
        components=[img("bg_tile"), {"type": "Button"}, {"type": "BGItem", "_img": "Img", "_border": "Border"}],
        children=[node("Img", pos=[0, 2], size=[100, 100], components=[{"type": "Image", "raycastTarget": False}]),
                  node("Border", active=False, **STRETCH, components=[img("bg_tile_border", raycastTarget=False)])]))
    write_json(os.path.join(HERE, "ProgressItem.json"), node(
        "ProgressItem", size=[60, 60], scale=1.2,
        components=[{"type": "ProgressItem", "_icon": "Icon", "_frame": "Frame", "padlock": "Padlock",
                     "padlockOpen": "Padlock/Open", "padlockClosed": "Padlock/Closed"}],
        children=[node("Frame", size=[56, 56], components=[img("step_frame", raycastTarget=False)]),
                  node("Icon", size=[35, 35], components=[{"type": "Image", "raycastTarget": False}]),
                  # A small padlock in a finger-sized, unseen press area.
                  node("Padlock", pos=[24, -24], size=[74, 74],
                       components=[{"type": "Image", "color": "#FFFFFF00"}, {"type": "Button"}],
                       children=[node("Open", size=[26, 26], components=[img("padlock_open", raycastTarget=False)]),
                                 node("Closed", active=False, size=[26, 26],
                                      components=[img("padlock_closed", raycastTarget=False)])])]))


def toggle(name, y, icon):
    layer = "ToggleSetting"
    return node(name, layer=layer, pos=[0, y], size=[96, 99],
                components=[{"type": "Image", "sprite": "UI/Popups/Art/%s_on" % icon},
                            {"type": "Toggle", "graphic": "SettingHolder/LayoutSetting/%s/Muted" % name}],
                children=[node("Muted", layer=layer, **STRETCH,
                               components=[{"type": "Image", "sprite": "UI/Popups/Art/%s_off" % icon, "raycastTarget": False}])])


def pick_button(name, y, sprite):
    return node(name, pos=[0, y], size=[92, 95], components=[img(sprite), {"type": "Button"}])


def gameplay_template():
    # Lamps around the rim where the ribbon does not cover it: down the left side, along the bottom,
    # up the right side. Listed in that order, so that lighting every other one makes neighbours
    # alternate.
    rim = ([(-308, y) for y in (140, 70, 0, -70, -140)] + [(-245 + i * 70, -215) for i in range(8)] +
           [(308, y) for y in (-140, -70, 0, 70, 140)])
    lamps = [node("Lamp%d" % i, pos=[x, y], size=[30, 30],
                  components=[img("lamp_off", raycastTarget=False),
                              {"type": "Light", "_listIconSprite": ["UI/GamePlay/Art/lamp_off", "UI/GamePlay/Art/lamp_on"]}])
             for i, (x, y) in enumerate(rim)]
    banner = node(
        "StepCompleted", anchorMin=[0.5, 0], anchorMax=[0.5, 0], pos=[0, -400], size=[660, 470],
        components=[{"type": "StepCompleted", "_frameAnim": "StepCompleted/Frame",
                     "_continueButton": "StepCompleted/Continue",
                     "_listLight": ["StepCompleted/" + n["name"] for n in lamps]}],
        children=[node("Panel", **STRETCH, components=[img("banner_panel")]),
                  *lamps,
                  node("Frame", active=False, pos=[0, 215], size=[520, 160],
                       components=[{"type": "SkeletonGraphic", "skeleton": "UI/GamePlay/Banner/Frame", "raycastTarget": False}]),
                  node("Title", pos=[0, 70], size=[560, 70], components=[text("Stage complete!", 46)]),
                  node("Subtitle", pos=[0, 10], size=[560, 50], components=[text("What a lovely look!", 30, ROSE_DARK, bold=False)]),
                  node("Continue", pos=[0, -110], size=[330, 110],
                       components=[img("btn_continue"), {"type": "Button"}],
                       children=[node("Label", pos=[0, 6], size=[300, 80], components=[text("Continue", 40, PLUM)])])])

    layer = "ToggleSetting"
    setting_holder = node(
        "SettingHolder", layer=layer, anchorMin=[1, 1], anchorMax=[1, 1], pos=[-70, -351], size=[0, 0],
        components=[{"type": "SettingsPanel", "_layoutSetting": "SettingHolder/LayoutSetting",
                     "_toggleVibrate": "SettingHolder/LayoutSetting/Vibrate",
                     "_toggleSound": "SettingHolder/LayoutSetting/Sound",
                     "_toggleMusic": "SettingHolder/LayoutSetting/Music",
                     "_buttonComfort": "SettingHolder/LayoutSetting/Comfort"}],
        children=[node("LayoutSetting", layer=layer, active=False, pos=[0, 395], size=[140, 462],
                       components=[img("setting_panel")],
                       children=[toggle("Music", 153, "music"), toggle("Sound", 51, "sound"), toggle("Vibrate", -51, "vibrate"),
                                 node("Comfort", layer=layer, pos=[0, -153], size=[96, 99],
                                      components=[{"type": "Image", "sprite": "UI/Popups/Art/comfort"}, {"type": "Button"}])])])

    items_frame = node(
        "ItemsFrame", anchorMin=[0, 0], anchorMax=[1, 0], pos=[0, -90], size=[0, 380],
        components=[],
        # The panel runs on below the frame to the screen's bottom edge even with no banner there;
        # sliced, so its rounded top keeps its shape.
        children=[node("Panel", anchorMin=[0, 0], anchorMax=[1, 1], pos=[0, -100], size=[0, 200],
                       components=[img("items_panel", imageType="Sliced", sliceBorder=60)]),
                  node("Scroll", anchorMin=[0, 0], anchorMax=[1, 1], pos=[0, -2], size=[0, -28],
                       components=[{"type": "Image", "color": "#FFFFFF00"}, {"type": "Mask"},
                                   {"type": "ScrollRect", "content": "ItemsFrame/Scroll/Items", "vertical": True, "horizontal": False},
                                   {"type": "ScrollRectController", "_dirrector": "ItemsFrame/Hint", "_scroll": "ItemsFrame/Scroll"}],
                       children=[node("Items", anchorMin=[0, 1], anchorMax=[1, 1], pivot=[0.5, 1], size=[0, 0],
                                      components=[{"type": "GridLayoutGroup", "cellSize": [130, 130], "spacing": [12.5, 10],
                                                   "padding": [10, 10, 18, 18], "constraint": "FixedColumnCount", "constraintCount": 5},
                                                  {"type": "ContentSizeFitter", "verticalFit": "PreferredSize"}]),
                                 node("Backgrounds", active=False, anchorMin=[0, 0], anchorMax=[0, 1], pivot=[0, 0.5], size=[0, 0],
                                      components=[{"type": "HorizontalLayoutGroup", "spacing": 18, "padding": [24, 24, 0, 0],
                                                   "childAlignment": "MiddleLeft"},
                                                  {"type": "ContentSizeFitter", "horizontalFit": "PreferredSize"}])]),
                  node("Hint", anchorMin=[0.5, 0], anchorMax=[0.5, 0], pos=[0, 34], size=[64, 64],
                       components=[img("scroll_hint", raycastTarget=False)])])

    step_btn = lambda name, x, kind, sprites: node(
        name, anchorMin=[0.5, 0], anchorMax=[0.5, 0], pos=[x, 470], size=[112, 116],
        components=[img(sprites[1]), {"type": "Button"},
                    {"type": "NextPrevStepBtn", "_btnType": kind,
                     "_listBgBtn": ["UI/GamePlay/Art/" + s for s in sprites]}])

    root = node(
        "GamePlay", **STRETCH,
        components=[{"type": "GameController",
                     "_stepCompleted": "StepCompleted", "_itemsContent": "ItemsFrame/Scroll/Items",
                     "_bgContent": "ItemsFrame/Scroll/Backgrounds", "_item_Pref": "UI/GamePlay/Item",
                     "_itemsFrame": "ItemsFrame", "_doll": "DollHolder/Doll", "_progress": "TopBar/Progress",
                     "_listBGSprites": "Backgrounds", "_listBgPreviewSprites": "Backgrounds/Previews",
                     "_bgItem_Pref": "UI/GamePlay/BGItem", "_bg": "Background", "_itemFrameScroll": "ItemsFrame/Scroll",
                     "_dollHolder": "DollHolder", "_nextBtn": "StepButtons/NextBtn", "_prevBtn": "StepButtons/PrevBtn",
                     "_capture": "Capture", "_battle": "Battle", "_itemContentLayout": "ItemsFrame/Scroll/Items",
                     "_settingsPanel": "SettingHolder",
                     "_stage": "Stage", "_listHideForPrince": ["TopBar", "HomeButton", "SettingButton", "SettingHolder", "StepButtons"],
                     "_princeDrama": "PrinceDrama", "_effBG": "EffBG", "_beforeAfterText": "Caption",
                     "_listMoveY": ["StepButtons/PrevBtn", "StepButtons/NextBtn"], "_bannerFrame": "BannerFrame",
                     "_settingButton": "SettingButton", "_homeButton": "HomeButton", "_dollButton": "DollHolder/Doll",
                     "pickButtons": "TopBar/PickButtons", "undoButton": "TopBar/PickButtons/Undo", "redoButton": "TopBar/PickButtons/Redo",
                     "surpriseButton": "TopBar/PickButtons/Surprise",
                     "beforeText": "Before", "afterText": "After",
                     # The figure stands low in its holder: the photo's height lifts it clear of the crop's bottom.
                     "capturePosY": 40}],
        children=[
            node("Background", **STRETCH, components=[{"type": "Image", "sprite": "Backgrounds/bg00", "raycastTarget": False}]),
            node("Stage", size=[720, 1280], children=[
                node("Floor", pos=[0, -452], size=[600, 190], components=[img("stage_floor", raycastTarget=False)])]),
            node("EffBG", size=[0, 0], pos=[0, 80], components=[{
                "type": "ParticleSystem", "sprite": "Effects/sparkle", "loop": True, "duration": 4, "rateOverTime": 3,
                "lifetime": [3, 4.5], "speed": [12, 30], "direction": 90, "spread": 40, "emitRadius": 330,
                "startSize": [22, 40], "startRotation": [0, 45], "angularVelocity": [-30, 30], "sizeStart": 0.4,
                "sizeEnd": 1, "colorStart": "#FFF3C4E0", "colorEnd": "#FFD1DC00", "maxParticles": 24, "raycastTarget": False}]),
            node("DollHolder", pos=[0, 76], size=[0, 0], children=[
                node("Shadow", pos=[0, -516], size=[300, 66], components=[img("doll_shadow", raycastTarget=False)]),
                node("Doll", pos=[0, -516], size=[0, 0], scale=0.95,
                     components=[{"type": "SkeletonGraphic", "skeleton": "Figures/Doll/Doll", "animation": "Idle"},
                                 {"type": "DollController", "_listPos": BLINK_POINTS},
                                 {"type": "Button", "pressedScale": 1, "pressedColor": "#FFFFFF"}],
                     children=[node("BlinkPoints", template="Figures/Doll/BlinkPoints")]),
                # Two soft layers in front of the doll. With them the holder has three children
                # while the battle has the doll, which is how the way home knows to give it back.
                node("Twinkles", pos=[0, -40], size=[0, 0], components=[{
                    "type": "ParticleSystem", "sprite": "Effects/sparkle", "loop": True, "duration": 3, "rateOverTime": 1.2,
                    "lifetime": [1.6, 2.4], "speed": [6, 18], "direction": 90, "spread": 60, "emitRadius": 260,
                    "startSize": [18, 34], "angularVelocity": [-40, 40], "sizeStart": 0.3, "sizeEnd": 1,
                    "colorStart": "#FFF8F0E0", "colorEnd": "#FFE79A00", "maxParticles": 6, "raycastTarget": False}]),
                node("Hearts", pos=[0, -300], size=[0, 0], components=[{
                    "type": "ParticleSystem", "sprite": "Effects/heart", "loop": True, "duration": 4, "rateOverTime": 0.5,
                    "lifetime": [2.2, 3], "speed": [30, 50], "direction": 90, "spread": 30, "emitRadius": 200,
                    "startSize": [22, 34], "startRotation": [-15, 15], "sizeStart": 0.5, "sizeEnd": 1,
                    "colorStart": "#FF8FB1C0", "colorEnd": "#FFD1DC00", "maxParticles": 4, "raycastTarget": False}])]),
            node("Caption", active=False, pos=[0, 430], size=[420, 120],
                 components=[img("caption", raycastTarget=False), text("Before", 56, CREAM)]),
            node("SettingHolderSpacer", size=[0, 0]),
            setting_holder,
            node("TopBar", anchorMin=[0, 1], anchorMax=[1, 1], pivot=[0.5, 1], pos=[0, 0], size=[0, 150],
                 components=[img("top_bar", raycastTarget=True)],
                 children=[node("Progress", pos=[0, 8], size=[480, 120],
                                components=[{"type": "HorizontalLayoutGroup", "spacing": 90, "childAlignment": "MiddleCenter"},
                                            {"type": "Progress", "_progressItem_Pref": "UI/GamePlay/ProgressItem",
                                             "_layoutGroup": "TopBar/Progress",
                                             "_listStep": ["GameData/Steps/Step%d" % i for i in range(4)]}]),
                           # Undo, redo and surprise me, in a column under the home button; they
                           # hide with the bar for the face-wash and the photo.
                           node("PickButtons", anchorMin=[0, 1], anchorMax=[0, 1], pos=[62, -340], size=[92, 320],
                                children=[pick_button("Undo", 106, "btn_undo"), pick_button("Redo", 0, "btn_redo"),
                                          pick_button("Surprise", -106, "btn_surprise")])]),
            node("HomeButton", anchorMin=[0, 1], anchorMax=[0, 1], pos=[66, -72], size=[104, 108],
                 components=[img("btn_home"), {"type": "Button"}]),
            node("SettingButton", layer=layer, anchorMin=[1, 1], anchorMax=[1, 1], pos=[-66, -72], size=[104, 108],
                 components=[img("btn_setting"), {"type": "Button"}]),
            node("StepButtons", **STRETCH, children=[
                step_btn("PrevBtn", -290, 0, ["btn_prev_off", "btn_prev_on"]),
                step_btn("NextBtn", 290, 1, ["btn_next_off", "btn_next_on"])]),
            items_frame,
            node("BannerFrame", anchorMin=[0, 0], anchorMax=[1, 0], pivot=[0.5, 0], size=[0, 100],
                 components=[img("banner_strip", raycastTarget=False)]),
            banner,
            # The photo step (UI/Photos/make_photos.py); it hides some of this screen's parts for a shot.
            node("Capture", active=False, template="UI/GamePlay/Capture",
                 components=[capture_component("Capture", "HomeButton", "SettingButton", "TopBar", "SettingHolder")]),
            # The battle (UI/Battle/make_battle.py); it lends the doll from this screen's holder.
            node("Battle", active=False, template="UI/Battle/Battle",
                 components=[make_battle.battle_component("Battle", "DollHolder", "DollHolder/Shadow", "Capture")]),
            node("PrinceDrama", active=False, template="UI/FaceWash/FaceWash"),
        ])
    # The spacer only keeps the settings panel's slot; drop it.
    root["children"] = [c for c in root["children"] if c["name"] != "SettingHolderSpacer"]
    write_json(os.path.join(HERE, "GamePlay.json"), root)


def game_data():
    by_name = {s[0]: s for s in STEPS}
    for name, ptype, _, _, pos, scale in STEPS:
        write_json(os.path.join(RES, "GameData", "Progress", "%s.json" % name), {
            "_progressType": ptype, "_progressIndex": ptype,
            "_progressSprite": ["UI/GamePlay/Art/Steps/%s_off" % name, "UI/GamePlay/Art/Steps/%s_on" % name],
            "_scale": [scale, scale, 1], "_pos": [pos[0], pos[1], 0]})
    for i, stage in enumerate(STAGES):
        assert all(n in by_name for n in stage)
        write_json(os.path.join(RES, "GameData", "Steps", "Step%d.json" % i), {
            "_stepIndex": i, "_listProgress": ["GameData/Progress/%s" % n for n in stage],
            "_scale": [1, 1, 1], "_pos": [0, 0, 0]})


if __name__ == "__main__":
    make_battle.write_all()
    step_icons()
    panels()
    buttons()
    stage_art()
    frame_skeleton()
    item_templates()
    gameplay_template()
    game_data()
    print("dress-up screen written")
