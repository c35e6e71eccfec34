"""Geometry of the doll body: the one bone layout every designer doll and every item shares.

Coordinates are skeleton units = canvas units at scale 1, y up, origin on the ground between the
feet. Each bone's space has its origin at the joint; in the setup pose a bone's space is only
slightly rotated (the contrapposto below), so parts are drawn upright in bone space. "L" is the
screen-left side (x < 0), "R" the screen-right side.

Item art imports this module: draw each piece in the space of the slot's bone and use the body
outlines below to fit it (a sleeve a few units wider than ARM profiles, a skirt wider than HIP).
"""

import math

SIDES = ("L", "R")

# name, parent, x, y, rotation (degrees, counter-clockwise), length
BONES = [
    ("root", None, 0, 0, 0, 0),
    ("hip", "root", 0, 438, -3, 40),          # pelvis centre; tilted: the weight is on the L leg
    ("torso", "hip", 0, 20, 4, 110),          # waist and belly
    ("chest", "torso", 0, 110, 0, 90),        # shoulder line pivot
    ("neck", "chest", 0, 85, -2, 40),
    ("head", "neck", 0, 40, -1, 190),         # at the jaw; the face spans y 0..190
    ("hair_back", "head", 0, 150, 0, 120),
    ("hair_front", "head", 0, 170, 0, 60),
    ("upperarm_L", "chest", -58, 62, -7, 135),
    ("forearm_L", "upperarm_L", 0, -135, 5, 120),
    ("hand_L", "forearm_L", 0, -120, 0, 55),
    ("upperarm_R", "chest", 58, 62, 9, 135),
    ("forearm_R", "upperarm_R", 0, -135, -7, 120),
    ("hand_R", "forearm_R", 0, -120, 0, 55),
    ("thigh_L", "hip", -25, -10, 3.5, 200),     # standing leg: leans in under the body
    ("shin_L", "thigh_L", 0, -200, -1, 190),
    ("foot_L", "shin_L", 0, -190, 0, 40),
    ("thigh_R", "hip", 25, -10, 1, 200),      # relaxed leg: knee in, foot out
    ("shin_R", "thigh_R", 0, -200, 9, 190),
    ("foot_R", "shin_R", 0, -190, 0, 40),
]


def _per_side(*names):
    return [n % s for s in SIDES for n in names]


# Draw order, back to front: (slot, bone). Every slot's setup attachment has the slot's name, apart
# from the few listed in SETUP_ATTACHMENT.
def _slots():
    s = [("shadow", "root"), ("hair_back", "hair_back"), ("headaccessory_back", "head"),
         ("coat_back", "torso"), ("dress_back", "hip")]
    for side in SIDES:
        for part, bone in (("body_thigh", "thigh"), ("body_shin", "shin"), ("body_foot", "foot"),
                           ("socks_thigh", "thigh"), ("socks_shin", "shin"), ("socks_foot", "foot"),
                           ("shoes_foot", "foot"), ("bottom_thigh", "thigh"), ("bottom_shin", "shin"),
                           ("shoes_shin", "shin")):
            s.append(("%s_%s" % (part, side), "%s_%s" % (bone, side)))
    s += [("body_hip", "hip"), ("socks_hip", "hip"), ("body_torso", "torso"), ("body_neck", "neck"),
          ("bottom_hip", "hip"), ("top_torso", "torso"), ("dress_skirt", "hip"), ("dress_torso", "torso"),
          ("coat_skirt", "hip"), ("coat_torso", "torso"),
          ("accessory_neck", "chest"),  # a necklace sits over a coat's neckline
          ("accessory_front", "torso")]
    for side in SIDES:
        for part, bone in (("body_upperarm", "upperarm"), ("top_upperarm", "upperarm"),
                           ("dress_upperarm", "upperarm"), ("coat_upperarm", "upperarm"),
                           ("body_forearm", "forearm"), ("body_hand", "hand"), ("top_forearm", "forearm"),
                           ("dress_forearm", "forearm"), ("coat_forearm", "forearm")):
            s.append(("%s_%s" % (part, side), "%s_%s" % (bone, side)))
        if side == "R":
            s.append(("hand_item", "hand_R"))
    s += [("body_head", "head"), ("earring_L", "head"), ("earring_R", "head"), ("eyes", "head"),
          ("brows", "head"), ("mouth", "head"), ("dirty_face", "head"), ("hair_front", "hair_front"),
          ("headaccessory", "head")]
    return s


SLOTS = _slots()
SETUP_ATTACHMENT = {}  # every slot starts on the attachment named like itself

# Extra attachment names that animations switch to; an item of the slot provides them too.
ALTERNATES = {"eyes": ["eyes_closed"], "brows": ["brows_sad"]}

# The slots (attachment names) each kind of item draws into, in ITEM_TYPE order. An item gives an
# attachment for each name its art needs; its "00" and "none" skins give all of them (empty).
ITEM_SLOTS = {
    "skin": [n for n, _ in SLOTS if n.startswith("body_")],
    "hair": ["hair_back", "hair_front"],
    "eyes": ["eyes", "eyes_closed"],
    "dress": ["dress_back", "dress_skirt", "dress_torso"] + _per_side("dress_upperarm_%s", "dress_forearm_%s"),
    "top": ["top_torso"] + _per_side("top_upperarm_%s", "top_forearm_%s"),
    "coat": ["coat_back", "coat_skirt", "coat_torso"] + _per_side("coat_upperarm_%s", "coat_forearm_%s"),
    "bottom": ["bottom_hip"] + _per_side("bottom_thigh_%s", "bottom_shin_%s"),
    "socks": ["socks_hip"] + _per_side("socks_thigh_%s", "socks_shin_%s", "socks_foot_%s"),
    "shoes": _per_side("shoes_foot_%s", "shoes_shin_%s"),
    "headaccessory": ["headaccessory_back", "headaccessory"],
    "accessory": ["accessory_neck", "accessory_front"],
    "hand": ["hand_item"],
    "mouth": ["mouth"],
    "earring": ["earring_L", "earring_R"],
}

# Skin-link folder and item-name stem per kind (the head accessory's stem is "ha").
ITEM_STEM = {"skin": "skin", "hair": "hair", "eyes": "eyes", "dress": "dress", "top": "top", "coat": "coat",
             "bottom": "bottom", "socks": "socks", "shoes": "shoes", "headaccessory": "ha",
             "accessory": "accessory", "hand": "hand", "mouth": "mouth", "earring": "earring"}


def slot_bone(slot):
    for n, b in SLOTS:
        if n == slot:
            return b
    raise KeyError(slot)


# Body outlines in bone space. A profile is a list of (y, x_left, x_right) from the joint down;
# limbs are open at the top (hidden under the part above), closed by a round cap at the bottom.
THIGH = {"L": [(26, -31, 27), (0, -31, 27), (-60, -27, 19), (-140, -20, 15), (-200, -16, 15), (-212, -15, 14)],
         "R": [(26, -27, 31), (0, -27, 31), (-60, -19, 27), (-140, -15, 20), (-200, -15, 16), (-212, -14, 15)]}
SHIN = [(12, -15, 15), (-10, -16, 16), (-55, -17.5, 16.5), (-120, -12, 12), (-180, -8.5, 8.5), (-192, -8.5, 8.5)]
# The bare foot, front on, on its toes; the sole reaches the ground at y = -40.
FOOT = [(8, -8.5, 8.5), (-12, -10, 10), (-28, -11, 11), (-36, -9, 9)]
UPPERARM = [(0, -17, 17), (-70, -14, 14), (-130, -11.5, 11.5), (-140, -11, 11)]
FOREARM = [(8, -11, 11), (-30, -11.5, 11.5), (-90, -9, 9), (-118, -7.5, 7.5), (-124, -7.5, 7.5)]
NECK = [(52, -14, 14), (20, -13, 13), (-8, -15, 15), (-20, -20, 20)]
UPPERARM_CAP = 19  # the shoulder's round top rises this far above the joint
# Torso (torso bone space): waist at y 60, bust line 130, shoulders 180; open at the bottom (y 28),
# where it tucks over the hip piece.
TORSO_SIDE = [(28, 44), (45, 39), (62, 36.5), (95, 40), (130, 45), (160, 46), (176, 52), (186, 56)]
SHOULDER_TOP = [(56, 186), (48, 194), (30, 198), (14, 201)]
# Hip (hip bone space): waist hidden under the torso, widest at y 0, the crotch at y -42.
HIP_SIDE = [(88, 33), (60, 40), (30, 50), (0, 57), (-22, 56)]
HIP_BOTTOM = [(-56, -24), (-40, -34), (-18, -41), (0, -44)]
# Face (head bone space): chin at y 2, crown at 190; eyes centred at (+-34, 80).
FACE_SIDE = [(2, 6), (10, 24), (30, 50), (60, 70), (95, 79), (130, 79), (160, 70), (182, 48), (191, 18), (192, 0)]
EYE_CENTRE = (34, 80)
EAR = (76, 88)
MOUTH_CENTRE = (0, 30)


def world_pose(rotations=None):
    """Setup-pose world transforms: {bone: (x, y, degrees)}."""
    out = {}
    for name, parent, x, y, rot, _ in BONES:
        r = rot + (rotations or {}).get(name, 0)
        if parent is None:
            out[name] = (x, y, r)
            continue
        px, py, pr = out[parent]
        c, s = math.cos(math.radians(pr)), math.sin(math.radians(pr))
        out[name] = (px + x * c - y * s, py + x * s + y * c, pr + r)
    return out


def foot_rotations():
    """The foot bones' local rotation that makes the feet stand upright on the ground."""
    w = world_pose()
    return {"foot_%s" % s: -w["shin_%s" % s][2] for s in SIDES}


def attachment_slot(name):
    """The slot an attachment name belongs to (alternates belong to their base slot)."""
    for slot, alts in ALTERNATES.items():
        if name in alts:
            return slot
    return name


def item_attachments(kind):
    """(slot, attachment name) pairs an item of a kind may draw."""
    return [(attachment_slot(n), n) for n in ITEM_SLOTS[kind]]
