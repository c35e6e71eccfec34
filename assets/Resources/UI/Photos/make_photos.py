"""Writes the photo screens: their art (Art/*.svg), the two pose-preview skeletons, the capture
screen (UI/GamePlay/Capture, included by the dress-up screen at its node "Capture", which carries the
Capture component: see capture_component) and the album popup with its cell (UI/Popups/Album, UI/Popups/AlbumItem).
python3 assets/Resources/UI/Photos/make_photos.py  (standard library only)."""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
RES = os.path.normpath(os.path.join(HERE, "..", ".."))
ART = os.path.join(HERE, "Art")
sys.dont_write_bytecode = True  # no __pycache__ beside the assets
sys.path.insert(0, os.path.dirname(HERE))
from make_common import (  # noqa: E402
    ROSE, BLUSH, PEACH, BUTTER, MINT, SKY, LAVENDER, PLUM, CREAM, ROSE_DARK, LAV_DARK, MINT_DARK,
    LINE, svg, grad, write, write_json)

SKIN, SKIN_SHADE = "#FFE0CC", "#E8B48A"


def art(name, text):
    write(os.path.join(ART, name + ".svg"), text)


# The large pictures ship as PNGs: their SVGs go to tools/backdrops, whose make_backdrops.py draws them.
def write_backdrop(name, text):
    write(os.path.join(RES, "..", "..", "tools", "backdrops", "photos", name + ".svg"), text)


# ---- the little figure of the pose previews ------------------------------------------------------

def figure_parts():
    # Head with a rose bun and fringe, centred on the neck point at the bottom middle (44 x 52).
    art("mini_head", svg(44, 52,
        '<circle cx="31" cy="9" r="8" fill="%s" %s/>' % (ROSE, LINE) +
        '<ellipse cx="22" cy="30" rx="17" ry="18" fill="%s" %s/>' % (SKIN, LINE) +
        '<path d="M5 28 C5 10 39 10 39 28 C33 20 24 18 16 24 C12 26 8 27 5 28 Z" fill="%s" %s/>' % (ROSE, LINE) +
        '<circle cx="16" cy="33" r="2.4" fill="%s"/><circle cx="28" cy="33" r="2.4" fill="%s"/>' % (PLUM, PLUM) +
        '<path d="M18 40 Q22 43 26 40" fill="none" %s/>' % LINE +
        '<ellipse cx="12" cy="38" rx="3" ry="2" fill="%s" fill-opacity="0.7"/><ellipse cx="32" cy="38" rx="3" ry="2" fill="%s" fill-opacity="0.7"/>' % (ROSE, ROSE)))
    # Dress from the shoulders down (56 x 66).
    art("mini_dress", svg(56, 66,
        '<path d="M18 4 L38 4 L40 24 L53 60 Q28 67 3 60 L16 24 Z" fill="%s" %s/>' % (ROSE, LINE) +
        '<path d="M16 24 L40 24" fill="none" stroke="%s" stroke-width="3" stroke-linecap="round"/>' % ROSE_DARK +
        '<path d="M10 52 Q28 58 46 52" fill="none" stroke="%s" stroke-width="3" stroke-linecap="round"/>' % CREAM))
    art("mini_limb", svg(14, 34, '<rect x="2" y="2" width="10" height="30" rx="5" fill="%s" %s/>' % (SKIN, LINE)))
    art("mini_leg", svg(16, 44,
        '<rect x="3" y="2" width="10" height="34" rx="5" fill="%s" %s/>' % (SKIN, LINE) +
        '<path d="M2 38 Q2 33 8 33 L13 33 Q16 36 15 42 L3 42 Z" fill="%s" %s/>' % (LAVENDER, LINE)))
    art("mini_shadow", svg(80, 18, '<ellipse cx="40" cy="9" rx="36" ry="7" fill="%s" fill-opacity="0.22"/>' % PLUM))


# Bone lengths and attachment offsets in canvas units; y up, angles counter-clockwise.
BONES = [
    {"name": "root"},
    {"name": "body", "parent": "root", "x": 0, "y": -2},
    {"name": "legL", "parent": "body", "x": -8, "y": -4},
    {"name": "legR", "parent": "body", "x": 8, "y": -4},
    {"name": "chest", "parent": "body", "x": 0, "y": 52},
    {"name": "head", "parent": "chest", "x": 0, "y": 2},
    {"name": "armL", "parent": "chest", "x": -13, "y": -4},
    {"name": "foreL", "parent": "armL", "x": 0, "y": -26},
    {"name": "armR", "parent": "chest", "x": 13, "y": -4},
    {"name": "foreR", "parent": "armR", "x": 0, "y": -26},
]
# Upper arms behind the dress, forearms in front of it, so hands can rest on the chest or hips.
SLOTS = ["shadow", "legL", "legR", "armL", "armR", "dress", "foreL", "foreR", "head"]


def preview_skeleton(name, setup, keys, duration):
    bones = []
    for b in BONES:
        b = dict(b)
        if b["name"] in setup:
            b["rotation"] = setup[b["name"]]
        bones.append(b)
    att = lambda sprite, x, y, w, h: {"sprite": sprite, "x": x, "y": y, "width": w, "height": h}
    skin = {
        "shadow": {"shadow": att("mini_shadow", 0, -44, 80, 18)},
        "legL": {"leg": att("mini_leg", 0, -20, 16, 44)},
        "legR": {"leg": att("mini_leg", 0, -20, 16, 44)},
        "armL": {"limb": att("mini_limb", 0, -13, 14, 34)},
        "foreL": {"limb": att("mini_limb", 0, -13, 14, 34)},
        "armR": {"limb": att("mini_limb", 0, -13, 14, 34)},
        "foreR": {"limb": att("mini_limb", 0, -13, 14, 34)},
        "dress": {"dress": att("mini_dress", 0, -26, 56, 66)},
        "head": {"head": att("mini_head", 0, 24, 44, 52)},
    }
    bone_of = {"shadow": "root", "dress": "chest"}
    slots = [{"name": s, "bone": bone_of.get(s, s), "attachment": list(skin[s].keys())[0]} for s in SLOTS]
    anim = {}
    for bone, values in keys.items():
        step = duration / (len(values) - 1)
        anim[bone] = {"rotate": [{"time": round(i * step, 3), "angle": v, "curve": [0.42, 0, 0.58, 1]}
                                 for i, v in enumerate(values)]}
    write_json(os.path.join(HERE, name + ".json"), {
        "images": "UI/Photos/Art/", "bones": bones, "slots": slots, "skins": {"default": skin},
        "animations": {"animation": {"duration": duration, "bones": anim}}})


def previews():
    # One hand up on the head, the other on the hip, as the doll's first pose.
    preview_skeleton("PosePreview1",
                     {"armR": 150, "foreR": 62, "armL": -35, "foreL": 85},
                     {"armR": [0, 6, 0, 6, 0], "foreR": [0, -8, 0, -8, 0], "head": [0, -6, 0, -2, 0],
                      "body": [0, 2, 0, 2, 0]}, 1.6)
    # Both hands clasped at the chest, swaying, as the doll's second pose.
    preview_skeleton("PosePreview2",
                     {"armL": 18, "foreL": 128, "armR": -18, "foreR": -128},
                     {"body": [0, -4, 0, 4, 0], "head": [0, 7, 0, -7, 0], "legR": [0, 6, 0, 0, 0]}, 2.0)
    # The default pose as a still picture: arms down, the same parts.
    art("pose_default", svg(90, 130,
        '<ellipse cx="45" cy="121" rx="34" ry="6" fill="%s" fill-opacity="0.22"/>' % PLUM +
        '<rect x="32" y="78" width="10" height="34" rx="5" fill="%s" %s/>' % (SKIN, LINE) +
        '<rect x="48" y="78" width="10" height="34" rx="5" fill="%s" %s/>' % (SKIN, LINE) +
        '<path d="M31 114 Q31 109 37 109 L42 109 Q45 112 44 118 L32 118 Z" fill="%s" %s/>' % (LAVENDER, LINE) +
        '<path d="M47 114 Q47 109 53 109 L58 109 Q61 112 60 118 L48 118 Z" fill="%s" %s/>' % (LAVENDER, LINE) +
        '<rect x="21" y="46" width="10" height="44" rx="5" fill="%s" %s/>' % (SKIN, LINE) +
        '<rect x="59" y="46" width="10" height="44" rx="5" fill="%s" %s/>' % (SKIN, LINE) +
        '<path d="M35 42 L55 42 L57 62 L70 96 Q45 103 20 96 L33 62 Z" fill="%s" %s/>' % (ROSE, LINE) +
        '<path d="M33 62 L57 62" fill="none" stroke="%s" stroke-width="3" stroke-linecap="round"/>' % ROSE_DARK +
        '<path d="M27 88 Q45 94 63 88" fill="none" stroke="%s" stroke-width="3" stroke-linecap="round"/>' % CREAM +
        '<circle cx="54" cy="5" r="0" fill="none"/>'
        '<circle cx="54" cy="9" r="8" fill="%s" %s/>' % (ROSE, LINE) +
        '<ellipse cx="45" cy="26" rx="17" ry="18" fill="%s" %s/>' % (SKIN, LINE) +
        '<path d="M28 24 C28 6 62 6 62 24 C56 16 47 14 39 20 C35 22 31 23 28 24 Z" fill="%s" %s/>' % (ROSE, LINE) +
        '<circle cx="39" cy="29" r="2.4" fill="%s"/><circle cx="51" cy="29" r="2.4" fill="%s"/>' % (PLUM, PLUM) +
        '<path d="M41 36 Q45 39 49 36" fill="none" %s/>' % LINE))


# ---- capture screen art --------------------------------------------------------------------------

def capture_art():
    art("pose_card", svg(160, 200,
        '<rect x="4" y="12" width="152" height="184" rx="30" fill="%s" fill-opacity="0.22"/>' % PLUM +
        '<rect x="4" y="4" width="152" height="184" rx="30" fill="#FFFFFF"/>' +
        '<rect x="12" y="12" width="136" height="168" rx="23" fill="url(#f)"/>' +
        '<ellipse cx="80" cy="30" rx="46" ry="9" fill="#FFFFFF" fill-opacity="0.55"/>',
        grad("f", CREAM, BLUSH)))
    art("pose_rim", svg(172, 212,
        '<rect x="5" y="5" width="162" height="202" rx="34" fill="none" stroke="%s" stroke-width="8"/>' % ROSE +
        '<rect x="12" y="12" width="148" height="188" rx="27" fill="none" stroke="#FFFFFF" stroke-width="3"/>'))
    art("caption_pill", svg(130, 44,
        '<rect x="2" y="2" width="126" height="40" rx="20" fill="%s" stroke="#FFFFFF" stroke-width="3"/>' % LAVENDER))
    art("shutter", svg(104, 110,
        '<circle cx="52" cy="60" r="46" fill="%s" fill-opacity="0.3"/>' % PLUM +
        '<circle cx="52" cy="54" r="46" fill="#FFFFFF"/>' +
        '<circle cx="52" cy="54" r="38" fill="url(#s)" stroke="%s" stroke-width="3"/>' % PLUM +
        '<ellipse cx="40" cy="34" rx="14" ry="6" fill="#FFFFFF" fill-opacity="0.55"/>',
        grad("s", "#FFB3CA", ROSE_DARK)))
    art("camera_icon", svg(56, 44,
        '<path d="M18 6 L38 6 L42 12 L50 12 Q54 12 54 16 L54 38 Q54 42 50 42 L6 42 Q2 42 2 38 L2 16 Q2 12 6 12 L14 12 Z" '
        'fill="%s" stroke="%s" stroke-width="3" stroke-linejoin="round"/>' % (CREAM, PLUM) +
        '<circle cx="28" cy="27" r="10" fill="%s" stroke="%s" stroke-width="3"/>' % (SKY, PLUM) +
        '<circle cx="25" cy="24" r="3" fill="#FFFFFF"/><circle cx="46" cy="18" r="2.5" fill="%s"/>' % ROSE))
    art("viewfinder", svg(640, 960,
        "".join('<path d="%s" fill="none" stroke="#FFFFFF" stroke-width="10" stroke-linecap="round" stroke-linejoin="round"/>' % d
                for d in ["M14 120 L14 14 L120 14", "M520 14 L626 14 L626 120", "M626 840 L626 946 L520 946",
                          "M120 946 L14 946 L14 840"]) +
        '<circle cx="582" cy="58" r="11" fill="%s"/>' % ROSE))


# ---- album art -----------------------------------------------------------------------------------

def album_art():
    write_backdrop("album_panel", svg(660, 980,
        '<rect x="6" y="20" width="648" height="956" rx="60" fill="%s" fill-opacity="0.22"/>' % PLUM +
        '<rect x="6" y="6" width="648" height="956" rx="60" fill="#FFFFFF"/>' +
        '<rect x="20" y="20" width="620" height="928" rx="46" fill="url(#p)"/>' +
        '<rect x="44" y="130" width="572" height="690" rx="30" fill="%s" fill-opacity="0.35"/>' % LAVENDER +
        "".join('<circle cx="%d" cy="%d" r="5" fill="%s" fill-opacity="0.6"/>' % (x, y, BUTTER)
                for x, y in [(70, 90), (590, 90), (84, 900), (576, 900)]),
        grad("p", CREAM, "#FFE6EE")))
    art("photo_frame", svg(180, 272,
        '<rect x="6" y="12" width="170" height="256" rx="14" fill="%s" fill-opacity="0.25"/>' % PLUM +
        '<rect x="4" y="4" width="170" height="256" rx="14" fill="%s" stroke="#FFFFFF" stroke-width="4"/>' % CREAM +
        '<rect x="14" y="14" width="150" height="226" rx="6" fill="%s"/>' % BLUSH +
        '<path d="M76 248 L102 248" stroke="%s" stroke-width="4" stroke-linecap="round"/>' % ROSE))
    write_backdrop("photo_view", svg(620, 940,
        '<rect x="8" y="22" width="604" height="912" rx="34" fill="%s" fill-opacity="0.3"/>' % PLUM +
        '<rect x="8" y="8" width="604" height="912" rx="34" fill="%s" stroke="#FFFFFF" stroke-width="6"/>' % CREAM +
        '<rect x="28" y="28" width="564" height="852" rx="12" fill="%s"/>' % BLUSH))
    art("btn_save", svg(300, 106,
        '<rect x="4" y="14" width="292" height="88" rx="44" fill="%s" fill-opacity="0.3"/>' % PLUM +
        '<rect x="4" y="4" width="292" height="88" rx="44" fill="#FFFFFF"/>' +
        '<rect x="12" y="12" width="276" height="72" rx="36" fill="url(#b)"/>' +
        '<path d="M52 28 L52 56 M40 46 L52 58 L64 46 M36 66 L68 66" fill="none" stroke="%s" stroke-width="6" '
        'stroke-linecap="round" stroke-linejoin="round"/>' % PLUM,
        grad("b", "#C9F2E0", MINT_DARK)))
    art("btn_wear", svg(300, 106,
        '<rect x="4" y="14" width="292" height="88" rx="44" fill="%s" fill-opacity="0.3"/>' % PLUM +
        '<rect x="4" y="4" width="292" height="88" rx="44" fill="#FFFFFF"/>' +
        '<rect x="12" y="12" width="276" height="72" rx="36" fill="url(#w)"/>' +
        # a little hanger
        '<path d="M44 32 Q44 24 52 24 Q60 24 58 32 Q56 36 52 38 L52 42 M30 62 L52 44 L74 62 Z" fill="none" '
        'stroke="%s" stroke-width="5" stroke-linecap="round" stroke-linejoin="round"/>' % PLUM,
        grad("w", BLUSH, ROSE)))
    art("page_pill", svg(150, 64,
        '<rect x="3" y="3" width="144" height="58" rx="29" fill="#FFFFFF" stroke="%s" stroke-width="4"/>' % LAVENDER))


# ---- templates -----------------------------------------------------------------------------------

def node(name, **kw):
    n = {"name": name}
    n.update(kw)
    return n


def img(sprite, **kw):
    c = {"type": "Image", "sprite": sprite if "/" in sprite else "UI/Photos/Art/" + sprite}
    c.update(kw)
    return c


def text(s, size, color=PLUM, bold=True, **kw):
    c = {"type": "Text", "text": s, "fontSize": size, "color": color,
         "font": "Fonts/Comfortaa-Bold" if bold else "Fonts/Comfortaa-Regular"}
    c.update(kw)
    return c


LOW_SPACE = "Insufficient storage available!\n Retry?"
STRETCH = {"anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0]}
POSES = [("Classic", None), ("Cool", "UI/Photos/PosePreview1"), ("Sweet", "UI/Photos/PosePreview2")]


def pose_button(i, y, base):
    caption, skeleton = POSES[i]
    p = "%s/Pose%d/" % (base, i)
    figure = (node("Figure", pos=[0, 30], size=[90, 130], components=[img("pose_default", raycastTarget=False)])
              if skeleton is None else
              node("Preview", pos=[0, 2], size=[0, 0], scale=0.9,
                   components=[{"type": "SkeletonGraphic", "skeleton": skeleton, "raycastTarget": False}]))
    binds = {"type": "ButtonCapture", "_iconAds": p + "Ads", "_txtPose": p + "Caption", "_btnCapture": p + "Selected",
             "_captureIcon": p + "CameraIcon", "_btn": p + "Selected/Shutter", "_poseButton": p[:-1],
             "_shutterButton": p + "Selected/Shutter"}
    if skeleton:
        binds["_anim"] = p + "Preview"
    return node("Pose%d" % i, pos=[0, y], size=[160, 200],
                components=[img("pose_card"), {"type": "Button"},
                            binds],
                children=[figure,
                          node("Caption", pos=[0, -70], size=[130, 44],
                               components=[img("caption_pill", raycastTarget=False)],
                               children=[node("Label", pos=[0, 2], size=[126, 40],
                                              components=[text(caption, 24, CREAM)])]),
                          node("Selected", active=False, **STRETCH, children=[
                              node("Rim", size=[172, 212], components=[img("pose_rim", raycastTarget=False)]),
                              node("Shutter", pos=[0, -74], size=[104, 110],
                                   components=[img("shutter"), {"type": "Button"}])]),
                          node("CameraIcon", active=False, pos=[0, -70], size=[56, 44],
                               components=[img("camera_icon", raycastTarget=False)]),
                          node("Ads", pos=[58, 78], size=[46, 46],
                               components=[img("UI/GamePlay/Art/badge_ad", raycastTarget=False)])])


def capture_component(base, home, setting, top_bar, setting_panel):
    """The Capture component for the screen that includes UI/GamePlay/Capture at `base`: it binds
    from that screen's root, since it hides some of the screen's own parts for the shot."""
    return {"type": "Capture", "_frame": base + "/Frame", "_flash": base + "/Flash",
            "_screenShootCamera": base + "/ScreenShootCamera",
            # 0, 1 and 3 come back for the battle; the pose panel (2) stays hidden.
            "_listHide": [home, setting, base + "/Frame", top_bar, base + "/FrameCapture", setting_panel],
            "_listButtonCapture": [base + "/Frame/Pose%d" % i for i in range(3)],
            "_frameCapture": base + "/FrameCapture", "_tutHand": base + "/TutHand",
            "lowSpaceText": LOW_SPACE, "noAdsText": "No Ads Available!"}


def capture_template():
    # The pose buttons bind from this template's root.
    frame = node("Frame", anchorMin=[0, 0.5], anchorMax=[0, 0.5], pos=[100, -110], size=[170, 660],
                 children=[pose_button(0, 230, "Frame"), pose_button(1, 10, "Frame"), pose_button(2, -210, "Frame")])
    root = node("Capture", active=False, **STRETCH,
                children=[
                    node("ScreenShootCamera", active=False, components=[{"type": "Camera", "isMain": False}]),
                    # Around the doll, below the top buttons; the banner offset lifts it by 100.
                    node("FrameCapture", pos=[0, -40], size=[640, 960],
                         components=[img("viewfinder", raycastTarget=False)]),
                    frame,
                    node("TutHand", active=False, size=[124, 150], components=[img("UI/Home/tut_hand", raycastTarget=False)]),
                    node("Flash", **STRETCH, components=[{"type": "Image", "color": "#FFFFFF00", "raycastTarget": False}]),
                ])
    write_json(os.path.join(RES, "UI", "GamePlay", "Capture.json"), root)


def album_templates():
    write_json(os.path.join(RES, "UI", "Popups", "AlbumItem.json"), node(
        "AlbumItem", size=[180, 272],
        components=[img("photo_frame"), {"type": "Button", "pressedScale": 0.95},
                    {"type": "AlbumItem", "_photo": "Photo", "_button": "."}],
        children=[node("Photo", pos=[0, 9], size=[150, 226],
                       components=[{"type": "Image", "preserveAspect": True, "raycastTarget": False}])]))
    arrow = lambda name, x, sprite: node(name, pos=[x, -405], size=[96, 110],
                                         components=[img("UI/Home/" + sprite), {"type": "Button"}])
    root = node(
        "Album", **STRETCH,
        components=[{"type": "Album", "_mask": "Mask", "_panel": "Panel", "_albumItem_Pref": "UI/Popups/AlbumItem",
                     "_photoShow": "PhotoShow", "_prevBtn": "Panel/PrevButton", "_nextBtn": "Panel/NextButton",
                     "_pageText": "Panel/Page/Text", "_scrollView": "Panel/Scroll", "_thePhoto": "PhotoShow/Frame/Photo",
                     "_emptyHint": "Panel/EmptyHint",
                     "_closeButton": "Panel/CloseButton", "_closePhotoButton": "PhotoShow/Frame/CloseButton",
                     "_downloadButton": "PhotoShow/SaveButton", "_prevButton": "Panel/PrevButton",
                     "_nextButton": "Panel/NextButton", "lowSpaceText": LOW_SPACE,
                     "savedText": "Save Successfully", "saveFailedText": "Save Image Failed",
                     "_wearButton": "PhotoShow/WearButton", "_wearNote": "PhotoShow/Frame/WearNote/Text",
                     "_wearNoteBox": "PhotoShow/Frame/WearNote",
                     "woreText": "Your doll wears this look now!", "leftOffText": "Left off:",
                     "fromAdText": "rewarded ad", "fromDailyText": "daily reward",
                     "notForDollText": "not for this doll"}],
        children=[
            node("Mask", **STRETCH, components=[{"type": "Image", "color": "#4A3B5200"}]),
            node("Panel", pos=[0, 10], size=[660, 980],
                 components=[{"type": "CanvasGroup"}, img("album_panel", raycastTarget=True)],
                 children=[
                     node("Title", pos=[0, 470], size=[420, 97],
                          components=[img("UI/Popups/Art/ribbon", raycastTarget=False)],
                          children=[node("Text", pos=[0, 8], size=[400, 80], components=[text("My Photos", 44, CREAM)])]),
                     node("CloseButton", pos=[300, 420], size=[96, 96],
                          components=[img("UI/Popups/Art/close"), {"type": "Button"}]),
                     node("EmptyHint", active=False, pos=[0, 40], size=[520, 300], children=[
                         node("Camera", pos=[0, 60], size=[112, 88], components=[img("camera_icon", raycastTarget=False)]),
                         node("Text", pos=[0, -60], size=[520, 120],
                              components=[text("No photos yet.\nDress up a doll and pose!", 30, LAV_DARK)])]),
                     node("Scroll", pos=[0, 15], size=[572, 690],
                          components=[{"type": "Image", "color": "#FFFFFF00"},
                                      {"type": "ScrollRect", "content": "Panel/Scroll/Grid", "vertical": False,
                                       "horizontal": False}],
                          children=[node("Grid", anchorMin=[0, 1], anchorMax=[1, 1], pivot=[0.5, 1], size=[0, 690],
                                         components=[{"type": "GridLayoutGroup", "cellSize": [180, 272], "spacing": [16, 30],
                                                      "padding": [0, 0, 56, 0], "constraint": "FixedColumnCount",
                                                      "constraintCount": 3, "childAlignment": "UpperCenter"}])]),
                     arrow("PrevButton", -210, "arrow_left"),
                     arrow("NextButton", 210, "arrow_right"),
                     node("Page", pos=[0, -400], size=[150, 64], components=[img("page_pill", raycastTarget=False)],
                          children=[node("Text", pos=[0, 2], size=[140, 56], components=[text("1/1", 32)])]),
                 ]),
            node("PhotoShow", active=False, **STRETCH,
                 components=[{"type": "Image", "color": "#4A3B52D0"}],
                 children=[
                     node("Frame", pos=[0, 60], size=[620, 940], components=[img("photo_view")],
                          children=[node("Photo", pos=[0, 14], size=[564, 852],
                                         components=[{"type": "Image", "preserveAspect": True, "raycastTarget": False}]),
                                    node("CloseButton", pos=[290, 452], size=[96, 96],
                                         components=[img("UI/Popups/Art/close"), {"type": "Button"}]),
                                    # Over the foot of the photo, where the doll's shoes leave room.
                                    node("WearNote", active=False, pos=[0, -340], size=[540, 110],
                                         components=[{"type": "Image", "color": "#4A3B52D8", "raycastTarget": False}],
                                         children=[node("Text", size=[510, 100], components=[text("", 24, CREAM)])])]),
                     node("SaveButton", pos=[-160, -500], size=[300, 106], components=[img("btn_save"), {"type": "Button"}],
                          children=[node("Label", pos=[28, 6], size=[200, 70], components=[text("Save", 40)])]),
                     node("WearButton", active=False, pos=[160, -500], size=[300, 106],
                          components=[img("btn_wear"), {"type": "Button"}],
                          children=[node("Label", pos=[42, 6], size=[210, 80], components=[text("Wear this look", 26)])]),

                 ]),
        ])
    write_json(os.path.join(RES, "UI", "Popups", "Album.json"), root)


if __name__ == "__main__":
    figure_parts()
    previews()
    capture_art()
    album_art()
    capture_template()
    album_templates()
    print("photo screens written")
