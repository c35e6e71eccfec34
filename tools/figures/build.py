#!/usr/bin/env python3
"""Writes the figures: assets/Resources/Figures/<Figure>/<Figure>.json and parts/*.svg.

Run from anywhere: python3 tools/figures/build.py. Deterministic; old part files are removed.
"""

import hashlib
import json
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import doll_geometry as G  # noqa: E402
import doll_art as A  # noqa: E402
import doll_anims  # noqa: E402
import prince  # noqa: E402

ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
FIGURES = os.path.join(ROOT, "assets", "Resources", "Figures")


class Writer:
    """Collects part pictures (identical pictures share one file) and skins."""

    def __init__(self, figure):
        self.figure = figure
        self.dir = os.path.join(FIGURES, figure, "parts")
        self.files = {}    # sprite name -> svg text
        self.by_hash = {}  # svg hash -> sprite name
        self.skins = {}

    def sprite(self, name, part):
        text = part.svg()
        h = hashlib.sha1(text.encode()).hexdigest()
        if h in self.by_hash:
            return self.by_hash[h]
        assert name not in self.files, name
        self.files[name] = text
        self.by_hash[h] = name
        return name

    def skin(self, skin_name, parts, tag):
        """parts: {(slot, attachment): Part or None}; tag prefixes the sprite file names."""
        skin = self.skins.setdefault(skin_name, {})
        for (slot, att), part in sorted(parts.items()):
            if part is None:
                entry = {"sprite": ""}
            else:
                entry = {"sprite": self.sprite("%s_%s" % (tag, att), part)}
                entry.update(part.attachment)
            skin.setdefault(slot, {})[att] = entry

    def write(self, skeleton):
        os.makedirs(self.dir, exist_ok=True)
        for f in os.listdir(self.dir):
            if f.endswith(".svg") and f[:-4] not in self.files:
                os.remove(os.path.join(self.dir, f))
        for name, text in self.files.items():
            path = os.path.join(self.dir, name + ".svg")
            old = open(path).read() if os.path.exists(path) else None
            if old != text:
                with open(path, "w") as fh:
                    fh.write(text)
        skeleton["images"] = "Figures/%s/parts/" % self.figure
        skeleton["skins"] = self.skins
        with open(os.path.join(FIGURES, self.figure, self.figure + ".json"), "w") as fh:
            json.dump(skeleton, fh, indent=1, sort_keys=False)
            fh.write("\n")


def empty(kind, keep=()):
    return {k: None for k in G.item_attachments(kind) if k[1] not in keep}


def doll():
    w = Writer("Doll")
    feet = G.foot_rotations()
    bones = []
    for name, parent, x, y, rot, length in G.BONES:
        b = {"name": name}
        if parent:
            b["parent"] = parent
        b.update({"x": x, "y": y, "rotation": rot + feet.get(name, 0), "length": length})
        bones.append(b)
    slots = [{"name": n, "bone": b, "attachment": G.SETUP_ATTACHMENT.get(n, n)} for n, b in G.SLOTS]

    light = A.body("light")
    base = {}
    base.update(light)
    base.update(A.shadow())
    base.update(A.brows())
    w.skin("skindefault", base, "light")
    w.skin("skin/skin00", light, "light")
    for i, t in enumerate(("porcelain", "honey", "tan", "deep"), start=1):
        w.skin("skin/skin%02d" % i, A.body(t), t)

    items = {
        "hair": A.hair00(), "eyes": A.eyes00(), "top": A.top00(), "bottom": A.bottom00(), "mouth": A.mouth00(),
    }
    plain_default = dict(base)
    for kind, stem in G.ITEM_STEM.items():
        if kind == "skin":
            continue
        folder = kind
        zero = empty(kind)
        zero.update(items.get(kind, {}))
        w.skin("%s/%s00" % (folder, stem), zero, "%s00" % stem)
        w.skin("%s/%snone" % (folder, stem), empty(kind), "none")
        plain_default.update(zero)
    dirty_dress = empty("dress")
    dirty_dress.update(A.dressdirty())
    w.skin("dress/dressdirty", dirty_dress, "dressdirty")
    for name, parts in A.dirty_overlays().items():
        w.skin(name, parts, name.split("/")[1])
    # What a figure shows with no skin of its own: the plain doll.
    w.skin("default", plain_default, "light")

    anims = {name: a.json() for name, a in doll_anims.all_animations().items()}
    w.write({"bones": bones, "slots": slots, "animations": anims})
    return w


def main():
    d = doll()
    p = prince.build(Writer)
    print("doll: %d parts, %d skins; prince: %d parts, %d skins" % (len(d.files), len(d.skins), len(p.files),
                                                                   len(p.skins)))


if __name__ == "__main__":
    main()
