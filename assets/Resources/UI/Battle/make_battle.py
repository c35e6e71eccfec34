"""Writes the battle's art (Art/*.svg), its small templates (CommentFrame, EmojiIcon, StarEffect)
and returns the battle subtree that the dress-up screen's generator puts into its template.
python3 assets/Resources/UI/Battle/make_battle.py  (standard library only; the dress-up screen's
generator calls battle_node() and writes the rest through write_all())."""
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ART = os.path.join(HERE, "Art")
sys.dont_write_bytecode = True  # no __pycache__ beside the assets
sys.path.insert(0, os.path.dirname(HERE))
from make_common import (  # noqa: E402
    ROSE, BLUSH, PEACH, BUTTER, MINT, SKY, LAVENDER, PLUM, CREAM, ROSE_DARK, SKY_DARK, LAV_DARK,
    BUTTER_DARK, LINE, svg)
from make_common import grad as vgrad, write as write_file, write_json as write_json_file  # noqa: E402


def rgrad(gid, inner, outer, inner_op=1.0, outer_op=0.0):
    return ('<radialGradient id="%s" cx="50%%" cy="50%%" r="50%%"><stop offset="0%%" stop-color="%s" stop-opacity="%.2f"/>'
            '<stop offset="100%%" stop-color="%s" stop-opacity="%.2f"/></radialGradient>' % (gid, inner, inner_op, outer, outer_op))


def heart_path(cx, cy, s):
    """A heart of width about 2s centred on (cx, cy)."""
    p = [(0, 0.9), (-1, 0.05), (-1, -0.55), (-0.5, -0.95), (0, -0.55), (0.5, -0.95), (1, -0.55), (1, 0.05)]
    X = lambda x: cx + x * s
    Y = lambda y: cy + y * s
    return ("M%.1f %.1f C%.1f %.1f %.1f %.1f %.1f %.1f C%.1f %.1f %.1f %.1f %.1f %.1f "
            "C%.1f %.1f %.1f %.1f %.1f %.1f C%.1f %.1f %.1f %.1f %.1f %.1f Z" % (
                X(0), Y(0.9), X(-0.6), Y(0.5), X(-1.0), Y(0.2), X(-1.0), Y(-0.3),
                X(-1.0), Y(-0.8), X(-0.35), Y(-1.05), X(0), Y(-0.55),
                X(0.35), Y(-1.05), X(1.0), Y(-0.8), X(1.0), Y(-0.3),
                X(1.0), Y(0.2), X(0.6), Y(0.5), X(0), Y(0.9)))


def star_path(cx, cy, r_out, r_in, points=5, rot=-90):
    pts = []
    for i in range(points * 2):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(rot + i * 180.0 / points)
        pts.append("%.1f %.1f" % (cx + r * math.cos(a), cy + r * math.sin(a)))
    return "M" + " L".join(pts) + " Z"


def write(name, text):
    write_file(os.path.join(ART, name + ".svg"), text)


# The large pictures ship as PNGs: their SVGs go to tools/backdrops, whose make_backdrops.py draws them.
def write_backdrop(name, text):
    write_file(os.path.join(HERE, "..", "..", "..", "..", "tools", "backdrops", "battle", name + ".svg"), text)


def write_json(name, obj):
    write_json_file(os.path.join(HERE, name + ".json"), obj)


# ---- art -----------------------------------------------------------------------------------------

def stage_art():
    w, h = 720, 1130
    defs = (vgrad("sky", "#E9DDF7", BLUSH) + vgrad("floor", "#FFE3EC", "#F7C2D4") + vgrad("cur", ROSE, ROSE_DARK) +
            rgrad("spot", "#FFF6D6", BUTTER, 0.85, 0.0))
    body = '<rect x="0" y="0" width="%d" height="%d" fill="url(#sky)"/>' % (w, h)
    # Beams from two lamps above, soft and wide.
    for x0, x1 in ((140, 60), (580, 660)):
        body += ('<path d="M%d 0 L%d 0 L%d 900 L%d 900 Z" fill="%s" fill-opacity="0.28"/>'
                 % (x0 - 30, x0 + 30, x1 + 190 if x1 < 360 else x1 + 40, x1 - 40 if x1 < 360 else x1 - 190, "#FFF3C4"))
    body += '<ellipse cx="360" cy="560" rx="330" ry="300" fill="url(#spot)"/>'
    # Little stars in the air.
    for i, (x, y, r) in enumerate([(90, 170, 12), (630, 140, 14), (200, 300, 8), (520, 330, 9), (360, 90, 10),
                                   (60, 520, 9), (660, 470, 10), (300, 220, 6), (450, 190, 7)]):
        body += '<path d="%s" fill="%s" fill-opacity="0.9"/>' % (star_path(x, y, r, r * 0.45), BUTTER if i % 2 else CREAM)
    # The round stage.
    body += '<ellipse cx="360" cy="990" rx="380" ry="150" fill="#E7A9C2"/>'
    body += '<ellipse cx="360" cy="970" rx="372" ry="140" fill="url(#floor)" stroke="%s" stroke-width="6"/>' % CREAM
    body += '<ellipse cx="360" cy="960" rx="250" ry="70" fill="%s" fill-opacity="0.45"/>' % CREAM
    for i in range(11):
        a = math.radians(180 + i * 18)
        body += '<circle cx="%.1f" cy="%.1f" r="9" fill="%s" stroke="%s" stroke-width="2.5"/>' % (
            360 + 350 * math.cos(a) * -1, 1045 + 42 * math.sin(a) * -1, BUTTER, PLUM)
    # Curtains at both sides, tied back.
    for side in (0, 1):
        sx = (lambda x: x) if side == 0 else (lambda x: w - x)
        d = "M%d 0 L%d 0 Q%d 300 %d 520 Q%d 700 %d 1130 L%d 1130 Z" % (
            sx(0), sx(150), sx(120), sx(70), sx(40), sx(95), sx(0))
        body += '<path d="%s" fill="url(#cur)" %s/>' % (d, LINE)
        for k in (40, 80, 115):
            body += '<path d="M%d 0 Q%d 300 %d 520" fill="none" stroke="%s" stroke-width="3" stroke-opacity="0.5"/>' % (
                sx(k), sx(k - 10), sx(k * 0.5), ROSE_DARK)
        body += '<ellipse cx="%d" cy="520" rx="26" ry="14" fill="%s" %s/>' % (sx(72), BUTTER, LINE)
    # Valance across the top.
    val = "M0 0 L720 0 L720 40 " + " ".join("Q%d 90 %d 40" % (720 - 45 - 90 * i, 720 - 90 * (i + 1)) for i in range(8)) + " Z"
    body += '<path d="%s" fill="%s" %s/>' % (val, LAV_DARK, LINE)
    write_backdrop("battle_stage", svg(w, h, body, defs))


def live_art():
    w, h = 720, 1280
    defs = vgrad("wall", "#DCEFFB", "#FBE3EC") + vgrad("fl", "#F6D5E2", "#EDB9CD") + rgrad("ring", "#FFFFFF", "#FFF8F0", 0.9, 0.0)
    body = '<rect width="%d" height="%d" fill="url(#wall)"/>' % (w, h)
    # A window with curtains, a shelf with plants, fairy lights: a cosy room on a stream.
    body += '<rect x="430" y="200" width="220" height="260" rx="26" fill="#F4FBFF" %s/>' % LINE
    body += '<path d="M540 206 L540 454 M436 330 L644 330" stroke="%s" stroke-width="3"/>' % PLUM
    body += '<path d="M420 190 Q470 330 440 470 L410 470 L410 190 Z" fill="%s" %s/>' % (BLUSH, LINE)
    body += '<path d="M660 190 Q610 330 640 470 L670 470 L670 190 Z" fill="%s" %s/>' % (BLUSH, LINE)
    body += '<rect x="60" y="360" width="230" height="18" rx="9" fill="%s" %s/>' % (LAVENDER, LINE)
    for x, c in ((95, MINT), (160, PEACH), (230, SKY)):
        body += '<rect x="%d" y="318" width="40" height="42" rx="10" fill="%s" %s/>' % (x - 20, c, LINE)
        body += '<path d="M%d 318 Q%d 280 %d 300 M%d 318 Q%d 276 %d 292" fill="none" stroke="#6CC7A4" stroke-width="5" stroke-linecap="round"/>' % (
            x, x - 18, x - 26, x, x + 14, x + 24)
    body += '<path d="M0 120 Q180 190 360 140 Q540 90 720 150" fill="none" stroke="%s" stroke-width="3"/>' % PLUM
    for i in range(13):
        t = i / 12.0
        x = 720 * t
        y = 120 + 70 * math.sin(t * math.pi) - 40 * math.sin(t * 2 * math.pi) * 0.6 + (30 * t)
        body += '<circle cx="%.1f" cy="%.1f" r="10" fill="%s" stroke="%s" stroke-width="2.5"/>' % (x, y + 8, [BUTTER, ROSE, MINT, SKY][i % 4], PLUM)
    # The ring light behind the doll and the floor.
    body += '<ellipse cx="360" cy="640" rx="330" ry="330" fill="url(#ring)"/>'
    body += '<circle cx="360" cy="620" r="270" fill="none" stroke="%s" stroke-width="16" stroke-opacity="0.7"/>' % CREAM
    body += '<rect x="0" y="1010" width="720" height="270" fill="url(#fl)"/>'
    body += '<path d="M0 1010 L720 1010" stroke="%s" stroke-width="3"/>' % PLUM
    body += '<ellipse cx="360" cy="1100" rx="260" ry="60" fill="%s" fill-opacity="0.7" %s/>' % (LAVENDER, LINE)
    write_backdrop("live_bg", svg(w, h, body, defs))

    write("live_badge", svg(150, 60, '<rect x="3" y="3" width="144" height="54" rx="27" fill="%s" stroke="#FFFFFF" stroke-width="4"/>'
                            '<circle cx="32" cy="30" r="9" fill="#FFFFFF"/>' % ROSE_DARK))
    write("pill_dark", svg(200, 60, '<rect x="2" y="2" width="196" height="56" rx="28" fill="%s" fill-opacity="0.55"/>' % PLUM))
    write("eye", svg(48, 48, '<path d="M4 24 Q24 4 44 24 Q24 44 4 24 Z" fill="%s" %s/><circle cx="24" cy="24" r="8" fill="%s"/>'
                     '<circle cx="27" cy="21" r="2.5" fill="#FFFFFF"/>' % (CREAM, LINE, PLUM)))
    write("comment_row", svg(480, 76, '<rect x="2" y="4" width="476" height="70" rx="35" fill="%s" fill-opacity="0.25"/>'
                             '<rect x="2" y="2" width="476" height="68" rx="34" fill="%s" fill-opacity="0.9" stroke="#FFFFFF" stroke-width="3"/>'
                             % (PLUM, CREAM)))
    write("avatar", svg(60, 60, '<circle cx="30" cy="30" r="27" fill="%s" %s/>'
                        '<path d="M10 22 Q30 -2 50 22 Q40 14 30 18 Q20 14 10 22 Z" fill="%s" %s/>'
                        '<circle cx="22" cy="32" r="3" fill="%s"/><circle cx="38" cy="32" r="3" fill="%s"/>'
                        '<path d="M24 41 Q30 46 36 41" fill="none" %s/>'
                        '<ellipse cx="17" cy="40" rx="4" ry="2.5" fill="%s" fill-opacity="0.8"/><ellipse cx="43" cy="40" rx="4" ry="2.5" fill="%s" fill-opacity="0.8"/>'
                        % (PEACH, LINE, LAV_DARK, LINE, PLUM, PLUM, LINE, ROSE, ROSE)))


def heart_icon(name, fill, shade):
    body = '<path d="%s" fill="%s" fill-opacity="0.25" transform="translate(2 5)"/>' % (heart_path(48, 46, 40), PLUM)
    body += '<path d="%s" fill="%s" %s/>' % (heart_path(48, 46, 40), fill, LINE)
    body += '<path d="%s" fill="%s"/>' % (heart_path(48, 52, 26), shade)
    body += '<ellipse cx="32" cy="30" rx="9" ry="6" fill="#FFFFFF" fill-opacity="0.75" transform="rotate(-30 32 30)"/>'
    write(name, svg(96, 96, body))


def score_art():
    heart_icon("heart_player", ROSE, "#FF7AA2")
    heart_icon("heart_bot", SKY, "#84C2EE")
    # The bar: a white rim with a rose track (the player's part) under the sky bar (the bot's).
    write("bar_frame", svg(720, 90, '<rect x="4" y="8" width="712" height="78" rx="39" fill="%s" fill-opacity="0.25"/>'
                           '<rect x="4" y="4" width="712" height="76" rx="38" fill="#FFFFFF"/>'
                           '<rect x="18" y="18" width="684" height="48" rx="24" fill="%s"/>' % (PLUM, CREAM)))
    write("bar_track", svg(80, 40, '<rect x="0" y="0" width="80" height="40" rx="20" fill="%s"/>'
                           '<rect x="10" y="6" width="60" height="8" rx="4" fill="#FFFFFF" fill-opacity="0.45"/>' % ROSE))
    write("bar_fill", svg(80, 40, '<rect x="0" y="0" width="80" height="40" rx="20" fill="%s"/>'
                          '<rect x="10" y="6" width="60" height="8" rx="4" fill="#FFFFFF" fill-opacity="0.5"/>' % SKY))
    # The final-score frame: a butter ribbon badge with a rose rim.
    body = ('<path d="M16 70 L0 98 L34 92 L46 118 L60 84 Z" fill="%s" %s/><path d="M224 70 L240 98 L206 92 L194 118 L180 84 Z" fill="%s" %s/>'
            % (ROSE_DARK, LINE, ROSE_DARK, LINE))
    body += '<rect x="16" y="8" width="208" height="96" rx="40" fill="%s" fill-opacity="0.25" transform="translate(0 4)"/>' % PLUM
    body += '<rect x="16" y="8" width="208" height="96" rx="40" fill="%s" stroke="%s" stroke-width="6"/>' % (BUTTER, ROSE)
    body += '<rect x="34" y="20" width="172" height="20" rx="10" fill="#FFFFFF" fill-opacity="0.5"/>'
    write("score_frame", svg(240, 124, body))
    # The VS badge: a butter burst with a plum rim.
    body = '<path d="%s" fill="%s" fill-opacity="0.25" transform="translate(3 6)"/>' % (star_path(90, 90, 86, 62, 12), PLUM)
    body += '<path d="%s" fill="%s" %s/>' % (star_path(90, 90, 86, 62, 12), BUTTER, LINE)
    body += '<circle cx="90" cy="90" r="56" fill="%s" stroke="#FFFFFF" stroke-width="6"/>' % ROSE
    body += '<ellipse cx="72" cy="62" rx="18" ry="9" fill="#FFFFFF" fill-opacity="0.5" transform="rotate(-30 72 62)"/>'
    write("vs_badge", svg(180, 180, body))
    # Rays of light behind the winner.
    rays = ""
    for i in range(16):
        a0 = math.radians(i * 22.5 - 5)
        a1 = math.radians(i * 22.5 + 5)
        rays += '<path d="M300 300 L%.1f %.1f L%.1f %.1f Z" fill="%s" fill-opacity="0.45"/>' % (
            300 + 300 * math.cos(a0), 300 + 300 * math.sin(a0), 300 + 300 * math.cos(a1), 300 + 300 * math.sin(a1), BUTTER)
    rays += '<circle cx="300" cy="300" r="210" fill="url(#glow)"/>'
    write("win_light", svg(600, 600, rays, rgrad("glow", "#FFFFFF", BUTTER, 0.8, 0.0)))
    for name, rim in (("score_pill_player", ROSE), ("score_pill_bot", SKY)):
        write(name, svg(130, 56, '<rect x="3" y="5" width="124" height="48" rx="24" fill="%s" fill-opacity="0.25"/>'
                        '<rect x="3" y="3" width="124" height="48" rx="24" fill="%s" stroke="%s" stroke-width="5"/>' % (PLUM, CREAM, rim)))
    write("next_btn", svg(340, 120, '<rect x="6" y="12" width="328" height="104" rx="52" fill="%s" fill-opacity="0.3"/>'
                          '<rect x="6" y="6" width="328" height="104" rx="52" fill="%s" stroke="#FFFFFF" stroke-width="6"/>'
                          '<rect x="36" y="18" width="268" height="26" rx="13" fill="#FFFFFF" fill-opacity="0.35"/>'
                          '<path d="M268 40 L294 58 L268 76" fill="none" stroke="%s" stroke-width="8" stroke-linecap="round" stroke-linejoin="round"/>'
                          % (PLUM, ROSE, CREAM)))


def overlay_art():
    # Diagonal stripes, rose on the player's half and sky on the bot's, for the intro overlay.
    w, h = 720, 1280
    body = '<rect width="%d" height="%d" fill="%s"/>' % (w, h, BLUSH)
    body += '<path d="M0 0 L460 0 L260 1280 L0 1280 Z" fill="%s"/>' % "#FFB3C9"
    body += '<path d="M460 0 L720 0 L720 1280 L260 1280 Z" fill="%s"/>' % "#BFE1F8"
    for i in range(-6, 14):
        x = i * 90
        body += '<path d="M%d 0 L%d 0 L%d 1280 L%d 1280 Z" fill="#FFFFFF" fill-opacity="0.22"/>' % (x, x + 40, x - 160, x - 200)
    body += '<path d="M440 0 L480 0 L280 1280 L240 1280 Z" fill="#FFFFFF"/>'
    write_backdrop("stripes", svg(w, h, body))
    for name, fill, shade in (("panel_player", ROSE, ROSE_DARK), ("panel_bot", SKY, SKY_DARK)):
        left = name == "panel_player"
        pts = "20 20 400 60 380 780 0 740" if left else "0 60 380 20 400 740 20 780"
        body = '<polygon points="%s" fill="%s" stroke="#FFFFFF" stroke-width="10" stroke-linejoin="round"/>' % (pts, fill)
        for k in range(5):
            y = 140 + k * 130
            body += '<path d="M40 %d L360 %d" stroke="%s" stroke-width="18" stroke-opacity="0.35" stroke-linecap="round"/>' % (
                y + (10 if left else -10), y - (10 if left else -10), shade)
        write(name, svg(420, 800, body))
    # The player's icon: a heart with a crown; the bot's: a heart with a bolt.
    body = '<path d="%s" fill="%s" fill-opacity="0.25" transform="translate(3 7)"/>' % (heart_path(100, 112, 78), PLUM)
    body += '<path d="%s" fill="%s" %s/>' % (heart_path(100, 112, 78), ROSE, LINE)
    body += '<path d="M56 46 L70 12 L88 36 L100 4 L112 36 L130 12 L144 46 Z" fill="%s" %s/>' % (BUTTER, LINE)
    body += '<circle cx="100" cy="4" r="0" fill="none"/><ellipse cx="72" cy="84" rx="16" ry="10" fill="#FFFFFF" fill-opacity="0.7" transform="rotate(-30 72 84)"/>'
    write("icon_player", svg(200, 200, body))
    body = '<path d="%s" fill="%s" fill-opacity="0.25" transform="translate(3 7)"/>' % (heart_path(100, 112, 78), PLUM)
    body += '<path d="%s" fill="%s" %s/>' % (heart_path(100, 112, 78), SKY, LINE)
    body += '<path d="M108 46 L78 112 L102 112 L88 168 L128 96 L104 96 L118 46 Z" fill="%s" %s/>' % (BUTTER, LINE)
    body += '<ellipse cx="72" cy="84" rx="16" ry="10" fill="#FFFFFF" fill-opacity="0.7" transform="rotate(-30 72 84)"/>'
    write("icon_bot", svg(200, 200, body))


def write_art():
    stage_art()
    live_art()
    score_art()
    overlay_art()


# ---- templates -----------------------------------------------------------------------------------

def node(name, **kw):
    n = {"name": name}
    n.update(kw)
    return n


def img(sprite, **kw):
    c = {"type": "Image", "sprite": sprite if "/" in sprite else "UI/Battle/Art/" + sprite, "raycastTarget": False}
    c.update(kw)
    return c


def text(s, size, color=PLUM, bold=True, **kw):
    c = {"type": "Text", "text": s, "fontSize": size, "color": color,
         "font": "Fonts/Comfortaa-Bold" if bold else "Fonts/Comfortaa-Regular"}
    c.update(kw)
    return c


STRETCH = {"anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0]}


def particles(**kw):
    c = {"type": "ParticleSystem", "playOnAwake": False, "raycastTarget": False}
    c.update(kw)
    return c


def small_templates():
    write_json("EmojiIcon", node("Emoji", size=[34, 34], components=[img("UI/Emoji/emoji01", preserveAspect=True)]))
    write_json("CommentFrame", node(
        "CommentFrame", size=[470, 72], components=[
            img("comment_row"),
            {"type": "CommentFrame", "_commentText": "Comment", "_scoreText": "Meta/Score", "_icons": "Meta/Icons",
             "_icon_Pref": "UI/Battle/EmojiIcon"}],
        children=[
            node("Avatar", pos=[-198, 0], size=[54, 54], components=[img("avatar")]),
            node("Comment", pos=[36, 14], size=[370, 32],
                 components=[text("", 24, PLUM, alignment="MiddleLeft", wrap=False)]),
            node("Meta", pos=[36, -17], size=[370, 34], children=[
                node("Heart", pos=[-172, 0], size=[24, 24], components=[img("Effects/heart", color=ROSE)]),
                node("Score", pos=[-112, 0], size=[80, 30], components=[text("", 24, ROSE_DARK, alignment="MiddleLeft", wrap=False)]),
                node("Icons", pos=[40, 0], size=[150, 34], pivot=[0.5, 0.5],
                     components=[{"type": "HorizontalLayoutGroup", "spacing": 4, "childAlignment": "MiddleLeft"}])])]))
    write_json("StarEffect", node("StarEffect", size=[0, 0], components=[particles(
        sprite="Effects/sparkle", loop=True, duration=1, rateOverTime=40, lifetime=[0.3, 0.5], speed=[20, 60],
        startSize=[30, 60], angularVelocity=[-120, 120], spread=360, emitRadius=20, sizeStart=1, sizeEnd=0.2,
        colorStart="#FFE79AFF", colorEnd="#FF8FB100", maxParticles=40)], children=[
        node("Core", size=[0, 0], components=[particles(
            sprite="Effects/sparkle", loop=True, duration=0.3, rateOverTime=12, lifetime=[0.2, 0.3], speed=[0, 5],
            startSize=[70, 90], angularVelocity=[-60, 60], sizeStart=1, sizeEnd=0.6,
            colorStart="#FFFFFFFF", colorEnd="#FFE79A00", maxParticles=8)])]))


def bubble(name, x, y, line_size=32):
    # The holders are drawn at 0.78, so sizes here are a little larger than they look.
    return node(name, active=False, pos=[x, y], size=[400, 200], pivot=[0.62, 0], components=[
        img("UI/BoxChat/bubble"), {"type": "AudioSource"}], children=[
        node("Text", anchorMin=[0, 0], anchorMax=[1, 1], pos=[0, 20], size=[-64, -88],
             components=[text("", line_size, PLUM)])])


HOLDER_SCALE = 0.78
DOLL = {"type": "SkeletonGraphic", "skeleton": "Figures/Doll/Doll", "animation": "Idle"}


CHAT = [("Ready to shine? Let's go!", "doll_line0"), ("My look is the cutest!", "doll_line1"),
        ("Watch me sparkle!", "doll_line2"), ("Bring it on, sweetie!", "doll_line3"),
        ("This outfit is a winner!", "doll_line4")]
WIN = [("Yay! We did it!", "doll_win0"), ("Thank you, everyone!", "doll_win1")]
BLINK_SLOTS = ("EYES", "MOUTH", "HAIR", "DRESS_TOP", "BOTTOM", "COAT", "SOCKS", "SHOES", "HAND", "HEAD_ACCESSORY",
               "ACCESSORY", "EARRING")


def battle_component(root_path, gameplay_holder, gameplay_shadow, capture):
    """The Battle component for the entry that includes the battle template: it binds from the
    screen's root, so it reaches the gameplay's holder, shadow and capture as well as its own parts
    under `root_path`."""
    B = lambda p: root_path + "/" + p
    voice = lambda n: "Sounds/Voice/" + n
    return {
        "type": "Battle", "_botDoll": B("Stage/BotDollHolder/BotDoll"), "_progressBar": B("BattleProgress/Bar"),
        "_dollHolderRoot": gameplay_holder, "_dollHolder": B("Stage/DollHolder"), "_botDollHolder": B("Stage/BotDollHolder"),
        "_princeHolder": B("Stage/PrinceHolder"), "_battleProgress": B("BattleProgress"), "_nextBtn": B("NextBtn"),
        "_listScoreFrame": [B("Stage/DollHolder/ScoreFrame"), B("Stage/BotDollHolder/ScoreFrame")],
        "_listCoreText": [B("Stage/DollHolder/ScoreFrame/Score"), B("Stage/BotDollHolder/ScoreFrame/Score")],
        "_listScoreTextValue": [B("BattleProgress/ScorePlayer"), B("BattleProgress/ScoreBot")],
        "_listEffect": [B("Effects/Effect%d" % i) for i in range(5)], "_vs": B("BattleProgress/VS"), "_capture": capture,
        "_shadowPlayerDoll": gameplay_shadow, "_mask": B("Mask"), "_winLight": B("WinLight"),
        "_boxChatArray": [B("Stage/DollHolder/BoxChat"), B("Stage/BotDollHolder/BoxChat")],
        "_listChatText": [c[0] for c in CHAT], "_listChatAudio": [voice(c[1]) for c in CHAT],
        "_prince": B("Stage/PrinceHolder/Prince"), "_battleUI": B("BattleUI"),
        "_listPlayerWinChatText": [c[0] for c in WIN], "_listPlayerWinChatAudio": [voice(c[1]) for c in WIN],
        "_fakeOnline": B("FakeOnline"), "_starEffect_Pref": "UI/Battle/StarEffect",
        "_heartProgress": [B("BattleProgress/HeartPlayer"), B("BattleProgress/HeartBot")]}


def battle_template():
    """The battle's own template: its parts bind from its root, wherever it is included."""
    B = lambda p: p
    holder = lambda name, x, doll_children, bubble_x: node(
        name, pos=[x, 76], size=[0, 0], scale=HOLDER_SCALE, children=[
            node("Shadow", pos=[0, -516], size=[300, 66], components=[img("UI/GamePlay/Art/doll_shadow")])] + doll_children + [
            node("ScoreFrame", active=False, pos=[0, -610], size=[240, 124], children=[
                node("Frame", size=[240, 124], components=[img("score_frame")]),
                node("Score", pos=[0, 8], size=[200, 90], components=[text("0", 64, PLUM)])]),
            bubble("BoxChat", bubble_x, 352)])

    effects = [
        node("Effect0", pos=[0, 200], size=[0, 0], components=[particles(
            sprite="Effects/sparkle", loop=True, duration=2, rateOverTime=4, lifetime=[2, 3], speed=[10, 30],
            startSize=[20, 36], spread=60, emitRadius=300, sizeStart=0.5, sizeEnd=1,
            colorStart="#FFF3C4E0", colorEnd="#FFD1DC00", maxParticles=16)]),
        node("Effect1", pos=[-150, 40], size=[0, 0], children=[
            node("Sparkles", size=[0, 0], components=[particles(
                sprite="Effects/sparkle", loop=False, duration=0.5, rateOverTime=0, bursts=[[0, 26]], lifetime=[0.7, 1.1],
                speed=[500, 1000], startSize=[50, 100], angularVelocity=[-150, 150], spread=360, emitRadius=80,
                gravity=[0, -400], sizeStart=1, sizeEnd=0.2, colorStart="#FFE79AFF", colorEnd="#FF8FB100", maxParticles=40)]),
            node("Confetti", size=[0, 0], components=[particles(
                sprite="Effects/soft_dot", loop=False, duration=0.5, rateOverTime=0, bursts=[[0, 30]], lifetime=[1.0, 1.6],
                speed=[400, 900], startSize=[16, 28], spread=160, direction=90, emitRadius=60, gravity=[0, -900],
                sizeStart=1, sizeEnd=0.8, colorStart="#C3B1E1FF", colorEnd="#A8E6CF00", maxParticles=40)])]),
        node("Effect2", pos=[10, 160], size=[0, 0], components=[particles(
            sprite="Effects/heart", loop=False, duration=0.6, rateOverTime=0, bursts=[[0, 14]], lifetime=[0.9, 1.3],
            speed=[250, 520], startSize=[50, 90], startRotation=[-20, 20], direction=90, spread=170, emitRadius=60,
            gravity=[0, -260], sizeStart=0.5, sizeEnd=1, colorStart="#FF8FB1FF", colorEnd="#FFD1DC00", maxParticles=30)]),
        node("Effect3", pos=[-230, -100], size=[0, 0], components=[particles(
            sprite="Effects/heart", loop=False, duration=1.0, rateOverTime=12, lifetime=[1.4, 2.0], speed=[120, 220],
            startSize=[36, 70], startRotation=[-20, 20], direction=90, spread=40, emitRadius=70,
            sizeStart=0.6, sizeEnd=1, colorStart="#FF8FB1FF", colorEnd="#FFD1DC00", maxParticles=20)]),
        node("Effect4", pos=[230, -100], size=[0, 0], components=[particles(
            sprite="Effects/heart", loop=False, duration=1.0, rateOverTime=12, lifetime=[1.4, 2.0], speed=[120, 220],
            startSize=[36, 70], startRotation=[-20, 20], direction=90, spread=40, emitRadius=70,
            sizeStart=0.6, sizeEnd=1, colorStart="#FFB3C9FF", colorEnd="#FFF8F000", maxParticles=20)]),
    ]

    progress = node("BattleProgress", active=False, pos=[0, 436], size=[680, 90], children=[
        node("Frame", size=[680, 90], components=[img("bar_frame")]),
        node("Track", pos=[0, 0], size=[640, 35], components=[img("bar_track", imageType="Sliced", sliceBorder=17)]),
        node("Bar", anchorMin=[0.5, 0.5], anchorMax=[0.5, 0.5], pivot=[1, 0.5], pos=[320, 0], size=[350, 35],
             components=[img("bar_fill", imageType="Sliced", sliceBorder=17)]),
        node("HeartPlayer", pos=[-306, 0], size=[88, 88], components=[img("heart_player")]),
        node("HeartBot", pos=[306, 0], size=[88, 88], components=[img("heart_bot")]),
        node("PillPlayer", pos=[-285, -62], size=[130, 56], components=[img("score_pill_player")]),
        node("PillBot", pos=[285, -62], size=[130, 56], components=[img("score_pill_bot")]),
        node("ScorePlayer", pos=[-285, -60], size=[120, 50], components=[text("0", 34, ROSE_DARK), {"type": "TextValue"}]),
        node("ScoreBot", pos=[285, -60], size=[120, 50], components=[text("0", 34, SKY_DARK), {"type": "TextValue"}]),
        node("VS", pos=[0, 0], size=[120, 120], children=[
            node("Badge", size=[120, 120], components=[img("vs_badge")]),
            node("Label", pos=[0, 2], size=[110, 60], components=[text("VS", 40, CREAM)])])])

    def side_panel(name, sprite, icon, target, origin, path):
        return node(name, **STRETCH, components=[{"type": "BattleController", "_uiBG": B("BattleUI/%s/Panel" % name),
                                                  "_icon": B("BattleUI/%s/Panel/Icon" % name), "_targetRectransform": target,
                                                  "_originPosX": origin, "_path": path}],
                    children=[node("Panel", pos=[origin, 0], size=[420, 800], components=[img(sprite)], children=[
                        node("Icon", pos=path[0], size=[200, 200], components=[img(icon)])])])

    overlay = node("BattleUI", active=False, **STRETCH, components=[
        {"type": "BattleUI", "_stripes": B("BattleUI/Stripes"), "_vs": B("BattleUI/VS"),
         "_battleControllers": [B("BattleUI/PlayerSide"), B("BattleUI/BotSide")]}], children=[
        node("Stripes", active=False, **STRETCH, components=[img("stripes", color="#FFFFFF00")]),
        side_panel("PlayerSide", "panel_player", "icon_player", -180, -640, [[-40, 300], [10, 120], [0, 60]]),
        side_panel("BotSide", "panel_bot", "icon_bot", 180, 640, [[40, -300], [-10, -120], [0, -60]]),
        node("VS", active=False, pos=[0, 0], size=[260, 260], children=[
            node("Badge", size=[260, 260], components=[img("vs_badge")]),
            node("Label", pos=[0, 4], size=[200, 124], components=[text("VS", 84, CREAM)])])])

    live = node("FakeOnline", active=False, **STRETCH, components=[
        {"type": "FakeOnline", "_commentFrameTemplate": "UI/Battle/CommentFrame",
         "_comments": B("FakeOnline/CommentArea/Comments"), "_framePool": B("FakeOnline/FramePool"),
         "_timeText": B("FakeOnline/TopBar/Time/Label"), "_dollHolder": B("FakeOnline/DollHolder"),
         "_battle": ""}], children=[
        node("Backdrop", **STRETCH, components=[img("live_bg")]),
        node("DollHolder", pos=[0, 76], size=[0, 0], scale=0.92, children=[
            node("Shadow", pos=[0, -516], size=[300, 66], components=[img("UI/GamePlay/Art/doll_shadow")])]),
        node("Likes", pos=[300, -380], size=[0, 0], components=[particles(
            sprite="Effects/heart", playOnAwake=True, loop=True, duration=1, rateOverTime=5, lifetime=[1.6, 2.2],
            speed=[160, 240], startSize=[30, 56], startRotation=[-15, 15], direction=95, spread=20, emitRadius=20,
            sizeStart=0.7, sizeEnd=1.1, colorStart="#FF8FB1FF", colorEnd="#FFD1DC00", maxParticles=14)]),
        node("CommentArea", pos=[-100, -330], size=[480, 380], components=[{"type": "Mask"}], children=[
            node("Comments", anchorMin=[0.5, 0], anchorMax=[0.5, 0], pivot=[0.5, 1], pos=[0, 0], size=[470, 82],
                 components=[{"type": "GridLayoutGroup", "cellSize": [470, 72], "spacing": [0, 10],
                              "constraint": "FixedColumnCount", "constraintCount": 1, "childAlignment": "UpperCenter"}])]),
        node("TopBar", anchorMin=[0, 1], anchorMax=[1, 1], pivot=[0.5, 1], pos=[0, -30], size=[0, 80], children=[
            node("Live", anchorMin=[0, 0.5], anchorMax=[0, 0.5], pos=[105, 0], size=[150, 60], components=[img("live_badge")],
                 children=[node("Label", pos=[18, 1], size=[100, 48], components=[text("LIVE", 30, CREAM)])]),
            node("Viewers", anchorMin=[0, 0.5], anchorMax=[0, 0.5], pos=[300, 0], size=[200, 60], components=[img("pill_dark")],
                 children=[node("Eye", pos=[-64, 0], size=[40, 40], components=[img("eye")]),
                           node("Label", pos=[22, 1], size=[130, 40], components=[text("2.4K", 28, CREAM)])]),
            node("Time", anchorMin=[1, 0.5], anchorMax=[1, 0.5], pos=[-110, 0], size=[170, 60], components=[img("pill_dark")],
                 children=[node("Label", pos=[0, 1], size=[150, 48], components=[text("0:3", 30, CREAM)])])]),
        node("FramePool", active=False, size=[0, 0])])

    bubble_binding = lambda holder: {"type": "BoxChat", "_descriptText": B("Stage/%s/BoxChat/Text" % holder),
                                     "_audioSource": B("Stage/%s/BoxChat" % holder)}
    # The bubbles sit right of the heads so that the player's stays on screen when she steps left.
    player = holder("DollHolder", 0, [], 64)
    blink = ["Stage/BotDollHolder/BotDoll/BlinkPoints/" + n for n in BLINK_SLOTS]
    bot = holder("BotDollHolder", 555, [node("BotDoll", pos=[0, -516], size=[0, 0], scale=0.95,
                                             components=[dict(DOLL), {"type": "DollController", "_listPos": blink}],
                                             children=[node("BlinkPoints", template="Figures/Doll/BlinkPoints")])], 83)
    for h, name in ((player, "DollHolder"), (bot, "BotDollHolder")):
        h["children"][-1]["components"].append(bubble_binding(name))

    return node("Battle", **STRETCH, children=[
        node("Backdrop", anchorMin=[0, 0], anchorMax=[1, 1], pos=[0, -75], size=[0, -150], components=[img("battle_stage")]),
        node("Mask", anchorMin=[0, 0], anchorMax=[1, 1], pos=[0, -75], size=[0, -150], active=False,
             components=[{"type": "Image", "color": "#4A3B5200", "raycastTarget": False}]),
        node("WinLight", active=False, pos=[-150, 60], size=[640, 640], components=[img("win_light")]),
        node("Stage", size=[0, 0], children=[
            node("PrinceHolder", pos=[505, 138], size=[290, 0], scale=0.8, children=[
                node("Prince", pos=[0, -392], size=[0, 0], scale=[-0.667, 0.667], components=[
                    {"type": "SkeletonGraphic", "skeleton": "Figures/Prince/Prince", "animation": "idle", "loop": False,
                     "raycastTarget": False}, {"type": "PrinceController"}])]),
            bot, player]),
        node("Effects", size=[0, 0], children=effects),
        progress,
        node("NextBtn", active=False, pos=[0, -450], size=[340, 120], components=[img("next_btn", raycastTarget=True), {"type": "Button"}],
             children=[node("Label", pos=[-12, 4], size=[240, 70], components=[text("Next", 46, CREAM)])]),
        overlay,
        live])


def write_all():
    write_art()
    small_templates()
    write_json("Battle", battle_template())


if __name__ == "__main__":
    write_all()
    print("battle art and templates written")
