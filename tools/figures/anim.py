"""Animation builder for the skeleton JSON: keys are offsets from the setup pose."""

EASE = [0.42, 0.0, 0.58, 1.0]
EASE_OUT = [0.2, 0.6, 0.35, 1.0]


class Anim:
    def __init__(self, duration=None):
        self.bones = {}
        self.slots = {}
        self.duration = duration

    def _tl(self, bone, kind):
        return self.bones.setdefault(bone, {}).setdefault(kind, [])

    def rotate(self, bone, keys, curve=EASE):
        """keys: [(time, degrees added to the setup rotation)]."""
        tl = self._tl(bone, "rotate")
        for t, a in keys:
            tl.append({"time": round(t, 3), "angle": round(a, 2), "curve": curve})
        return self

    def translate(self, bone, keys, curve=EASE):
        tl = self._tl(bone, "translate")
        for t, x, y in keys:
            tl.append({"time": round(t, 3), "x": round(x, 2), "y": round(y, 2), "curve": curve})
        return self

    def scale(self, bone, keys, curve=EASE):
        tl = self._tl(bone, "scale")
        for t, x, y in keys:
            tl.append({"time": round(t, 3), "x": round(x, 4), "y": round(y, 4), "curve": curve})
        return self

    def attach(self, slot, keys):
        tl = self.slots.setdefault(slot, {}).setdefault("attachment", [])
        for t, name in keys:
            tl.append({"time": round(t, 3), "name": name})
        return self

    def pose(self, rotations, t_in=0.45, hold=0.3, translations=None, curve=EASE_OUT):
        """Moves from the setup pose into a held pose: {bone: degrees}, {bone: (x, y)}."""
        for bone, a in rotations.items():
            self.rotate(bone, [(0, 0), (t_in, a)], curve)
        for bone, (x, y) in (translations or {}).items():
            self.translate(bone, [(0, 0, 0), (t_in, x, y)], curve)
        self.duration = t_in + hold
        return self

    def json(self):
        out = {}
        if self.bones:
            out["bones"] = self.bones
        if self.slots:
            out["slots"] = self.slots
        if self.duration is not None:
            out["duration"] = self.duration
        return out
