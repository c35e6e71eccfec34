"""The doll's animations: a breathing idle with blinks, two cheerful one-shots, reaching out a
hand, sad, and three photo poses. One-shots and poses hold their last frame."""

from anim import Anim, EASE, EASE_OUT


def idle():
    a = Anim(4.0)
    a.scale("torso", [(0, 1, 1), (2, 1.006, 1.012), (4, 1, 1)])
    a.translate("chest", [(0, 0, 0), (2, 0, 1.6), (4, 0, 0)])
    a.rotate("head", [(0, 0), (2, 1.6), (4, 0)])
    a.rotate("hair_back", [(0, 0), (2.3, -1.4), (4, 0)])
    a.rotate("hair_front", [(0, 0), (2.2, 0.9), (4, 0)])
    a.rotate("upperarm_L", [(0, 0), (2, -1.8), (4, 0)])
    a.rotate("upperarm_R", [(0, 0), (2, 1.8), (4, 0)])
    a.rotate("hip", [(0, 0), (2, 0.5), (4, 0)])
    a.attach("eyes", [(0, "eyes"), (2.7, "eyes_closed"), (2.82, "eyes")])
    return a


def wave():
    """Anim1: a happy wave with the R hand."""
    a = Anim(2.0)
    a.translate("root", [(0, 0, 0), (0.18, 0, 10), (0.36, 0, 0)])
    a.rotate("upperarm_R", [(0, 0), (0.3, 128), (1.45, 128), (1.85, 0)])
    a.rotate("forearm_R", [(0, 0), (0.3, 12), (0.55, -16), (0.8, 12), (1.05, -16), (1.3, 12), (1.85, 0)])
    a.rotate("hand_R", [(0, 0), (0.3, 10), (1.45, 10), (1.85, 0)])
    a.rotate("torso", [(0, 0), (0.35, -3), (1.45, -3), (1.85, 0)])
    a.rotate("head", [(0, 0), (0.35, -7), (1.45, -7), (1.85, 0)])
    a.rotate("hair_back", [(0, 0), (0.45, 3), (0.9, -1), (1.5, 2), (2.0, 0)])
    a.rotate("upperarm_L", [(0, 0), (0.35, -6), (1.45, -6), (1.85, 0)])
    a.attach("eyes", [(0, "eyes"), (0.35, "eyes_closed"), (1.25, "eyes")])
    return a


def hop():
    """Anim2: a little jump with both arms up."""
    a = Anim(1.7)
    a.translate("root", [(0, 0, 0), (0.16, 0, -12), (0.42, 0, 46), (0.68, 0, 0), (0.82, 0, -6), (1.0, 0, 0)])
    for s, sg in (("L", -1), ("R", 1)):
        a.rotate("upperarm_" + s, [(0, 0), (0.16, sg * 10), (0.42, sg * 140), (1.05, sg * 140), (1.45, 0)])
        a.rotate("forearm_" + s, [(0, 0), (0.42, -sg * 18), (1.05, -sg * 18), (1.45, 0)])
        a.rotate("thigh_" + s, [(0, 0), (0.16, -sg * 4), (0.42, sg * 3), (0.68, 0)])
        a.rotate("shin_" + s, [(0, 0), (0.16, sg * 6), (0.42, -sg * 4), (0.68, 0)])
    a.rotate("head", [(0, 0), (0.42, 5), (0.8, -5), (1.2, 2), (1.5, 0)])
    a.rotate("hair_back", [(0, 0), (0.3, -3), (0.55, 4), (0.85, -2), (1.3, 0)])
    a.rotate("hair_front", [(0, 0), (0.3, -2), (0.55, 2), (0.9, 0)])
    a.attach("eyes", [(0, "eyes"), (0.38, "eyes_closed"), (1.0, "eyes")])
    return a


def reach():
    """Anim3: reaching out the R hand, to take someone's hand; held."""
    a = Anim(1.3)
    a.rotate("upperarm_R", [(0, 0), (0.8, 62)], EASE_OUT)
    a.rotate("forearm_R", [(0, 0), (0.8, 4)], EASE_OUT)
    a.rotate("hand_R", [(0, 0), (0.8, 18)], EASE_OUT)
    a.rotate("torso", [(0, 0), (0.8, -4)], EASE_OUT)
    a.rotate("head", [(0, 0), (0.8, -5)], EASE_OUT)
    a.rotate("upperarm_L", [(0, 0), (0.8, -5)], EASE_OUT)
    a.rotate("hair_back", [(0, 0), (0.5, 2), (1.0, 0.5)], EASE)
    a.translate("hip", [(0, 0, 0), (0.8, 5, 0)], EASE_OUT)
    return a


def sad():
    a = Anim(1.4)
    rot = {"head": 5, "neck": 3, "upperarm_L": 8, "upperarm_R": -8, "forearm_L": 14, "forearm_R": -14,
           "hand_L": 6, "hand_R": -6, "hair_back": 2, "hair_front": 1.5}
    for bone, d in rot.items():
        a.rotate(bone, [(0, 0), (0.9, d)], EASE_OUT)
    a.translate("head", [(0, 0, 0), (0.9, 0, -5)], EASE_OUT)
    a.translate("chest", [(0, 0, 0), (0.9, 0, -4)], EASE_OUT)
    a.attach("brows", [(0, "brows"), (0.2, "brows_sad")])
    a.attach("eyes", [(0, "eyes"), (0.6, "eyes_closed"), (0.75, "eyes")])
    return a


def pose1():
    """Hand on the hip, the other hand up by the head."""
    return Anim().pose({"upperarm_L": -40, "forearm_L": 110, "hand_L": 20, "upperarm_R": 150, "forearm_R": 36,
                        "hand_R": -10, "torso": 3, "head": 5, "hip": -2, "hair_back": -2},
                       translations={"hip": (-6, 0)})


def pose2():
    """Hands together under the chin, knees turned in."""
    return Anim().pose({"upperarm_L": 11, "forearm_L": 146, "hand_L": 10, "upperarm_R": -15, "forearm_R": -143,
                        "hand_R": -10, "head": 7, "neck": 2, "thigh_R": -5, "shin_R": 6, "hair_back": 2})


def pose3():
    """Arms open wide, one leg kicked out: ta-da."""
    return Anim().pose({"upperarm_L": -96, "forearm_L": -16, "hand_L": -10, "upperarm_R": 96, "forearm_R": 16,
                        "hand_R": 10, "thigh_R": 16, "shin_R": 10, "head": -5, "torso": -2, "hair_back": -3,
                        "hair_front": -1}, translations={"root": (-4, 6)})


def all_animations():
    return {"Idle": idle(), "Anim1": wave(), "Anim2": hop(), "Anim3": reach(), "sad": sad(),
            "Pose1": pose1(), "Pose2": pose2(), "Pose3": pose3()}
