#!/usr/bin/env python3
"""Writes the catalogue art from the item manifest: one skin pack per item folder in
Figures/Doll/DollSkins/, the item pictures in Figures/Doll/items/<folder>/, the previews in
ItemData/<folder>/, and the backgrounds and emoji pictures. Deterministic; stale pictures removed.

Run from anywhere: python3 tools/catalogue/build.py
"""

import json
import math
import os
import re

from common import G, HERE, Part, shade
import garments
import legwear
import headwear
import extras
import handheld
import scenes
from designs import DESIGNS

import doll_art  # noqa: E402  (the figure's own body art, for the skin tone previews)

ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
RES = os.path.join(ROOT, "assets", "Resources")
DOLL = os.path.join(RES, "Figures", "Doll")
IMAGES = "Figures/Doll/items/"

DRAW = {
    "hair": lambda s, c0, c1: headwear.hair(s, c0),
    "eyes": headwear.eyes, "mouth": headwear.mouth, "earring": headwear.earrings,
    "dress": garments.dress, "top": garments.top, "coat": garments.coat, "bottom": garments.bottom,
    "socks": legwear.socks, "shoes": legwear.shoes,
    "headaccessory": extras.headacc, "accessory": extras.accessory, "hand": handheld.handitem,
}
# Folders whose previews differ from the worn pictures: hand items without the fist gap, earrings
# as a pair side by side rather than a head's width apart.
PREVIEW = {"hand": handheld.preview, "earring": lambda s, c0, c1: headwear.earrings(s, c0, c1, apart=22)}
KIND_OF_FOLDER = {v if k != "headaccessory" else k: k for k, v in G.ITEM_STEM.items()}
SLOT_ORDER = {n: i for i, (n, _) in enumerate(G.SLOTS)}


class Files:
    """Writes files only when they change, and removes stale .svg files from the folders it owns."""

    def __init__(self):
        self.written = set()
        self.folders = set()

    def write(self, path, text):
        self.written.add(os.path.abspath(path))
        self.folders.add(os.path.dirname(os.path.abspath(path)))
        os.makedirs(os.path.dirname(path), exist_ok=True)
        old = open(path).read() if os.path.exists(path) else None
        if old != text:
            with open(path, "w") as fh:
                fh.write(text)

    def prune(self):
        for d in self.folders:
            for f in os.listdir(d):
                p = os.path.join(d, f)
                if (f.endswith(".svg") or f.endswith(".json")) and p not in self.written:
                    os.remove(p)


def inner(part, prefix):
    """A part's shapes and gradients with ids made unique for composing."""
    svg = part.svg()
    body = svg[svg.index(">") + 1:svg.rindex("</svg>")]
    return body.replace('id="g', 'id="%sg' % prefix).replace("url(#g", "url(#%sg" % prefix)


def compose(parts, size=100, fill=0.88, pose=None, outline_px=1.8):
    """The parts drawn together at the setup pose, scaled so that what they draw fills a size x size
    picture."""
    pose = pose or G.world_pose(G.foot_rotations())
    placed = []
    xs, ys = [], []
    for (slot, att), part in parts:
        bx, by, deg = pose[G.slot_bone(slot)]
        c, s = math.cos(math.radians(deg)), math.sin(math.radians(deg))
        ix0, iy0, ix1, iy1 = part.inked_box()  # cropped to what the part draws, not its whole box
        for px, py in ((ix0, iy0), (ix1, iy0), (ix0, iy1), (ix1, iy1)):
            xs.append(bx + px * c - py * s)
            ys.append(by + px * s + py * c)
        placed.append((slot, att, part, bx, by, c, s))
    cx, cy = (min(xs) + max(xs)) / 2, (min(ys) + max(ys)) / 2
    k = size * fill / max(max(xs) - min(xs), max(ys) - min(ys))
    widen = min(3.0, max(0.6, outline_px / (3.0 * k)))
    out = []
    for i, (slot, att, part, bx, by, c, s) in enumerate(sorted(placed, key=lambda t: SLOT_ORDER[t[0]])):
        e = k * (bx + c * part.x0 - s * part.y1 - cx) + size / 2
        f = k * (cy - by - s * part.x0 - c * part.y1) + size / 2
        body = inner(part, "p%d" % i)
        body = re.sub(r'stroke-width="([\d.]+)"', lambda m: 'stroke-width="%.1f"' % (float(m.group(1)) * widen), body)
        out.append('<g transform="matrix(%.4f %.4f %.4f %.4f %.2f %.2f)">%s</g>' % (k * c, -k * s, k * s, k * c, e, f,
                                                                                 body))
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">%s</svg>\n'
            % (size, size, size, size, "".join(out)))


# The empty-slot tile: a crossed ring over a faint dashed tile, the same in every category.
NONE_PREVIEW = (
    '<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100" viewBox="0 0 100 100">'
    '<rect x="10" y="10" width="80" height="80" rx="18" fill="#FFF8F0" fill-opacity="0.9" stroke="#C3B1E1" '
    'stroke-width="3" stroke-dasharray="8 6"/>'
    '<circle cx="50" cy="50" r="24" fill="none" stroke="#FF8FB1" stroke-width="8"/>'
    '<path d="M33 67 L67 33" stroke="#FF8FB1" stroke-width="8" stroke-linecap="round"/>'
    '<circle cx="50" cy="50" r="29" fill="none" stroke="#4A3B52" stroke-width="2.5"/>'
    '</svg>\n')


def is_empty_slot(name):
    """Names that the skin rules read as the slot's empty item: the figure carries their skins."""
    return name.endswith("00") or name.endswith("none")


def colours(item):
    hexes = item.get("hex") or ["#FF8FB1"]
    return hexes[0].upper(), (hexes[1] if len(hexes) > 1 else shade(hexes[0], 0.3)).upper()


def build_items(files, manifest):
    packs = {}
    counts = {}
    for item in manifest["items"]:
        folder, name = item["folder"], item["name"]
        counts[folder] = counts.get(folder, 0) + 1
        if folder == "skin":
            t = {"#FBE3D3": "porcelain", "#E8B98F": "honey", "#C98E63": "tan", "#7B4B32": "deep"}[item["hex"][0].upper()]
            body = doll_art.body(t)
            keep = ["body_head", "body_neck", "body_torso", "body_upperarm_L", "body_upperarm_R", "body_forearm_L",
                    "body_forearm_R", "body_hand_L", "body_hand_R"]
            parts = [(k, v) for k, v in body.items() if k[0] in keep]
            files.write(os.path.join(RES, "ItemData", folder, name + ".svg"), compose(parts))
            continue
        if is_empty_slot(name):
            files.write(os.path.join(RES, "ItemData", folder, name + ".svg"), NONE_PREVIEW)
            continue
        kind = KIND_OF_FOLDER[folder]
        c0, c1 = colours(item)
        drawn = DRAW[folder](DESIGNS[name], c0, c1)
        names = dict(G.item_attachments(kind) and [(a, s) for s, a in G.item_attachments(kind)])
        for (slot, att) in drawn:
            assert names.get(att) == slot, (name, slot, att)
        skin = {}
        for slot, att in G.item_attachments(kind):
            part = drawn.get((slot, att))
            if part is None:
                entry = {"sprite": ""}
            else:
                sprite = "%s/%s_%s" % (folder, name, att)
                files.write(os.path.join(DOLL, "items", sprite + ".svg"), part.svg())
                entry = {"sprite": sprite}
                entry.update(part.attachment)
            skin.setdefault(slot, {})[att] = entry
        packs.setdefault(folder, {})[item["skinLink"]] = skin
        if folder in PREVIEW:
            drawn = PREVIEW[folder](DESIGNS[name], c0, c1)
        shown = [(k, v) for k, v in drawn.items() if k[1] != "eyes_closed"]
        files.write(os.path.join(RES, "ItemData", folder, name + ".svg"), compose(shown))
    for folder, skins in packs.items():
        text = json.dumps({"images": IMAGES, "skins": skins}, indent=1, sort_keys=True) + "\n"
        files.write(os.path.join(DOLL, "DollSkins", folder + ".json"), text)
    return counts


def main():
    manifest = json.load(open(os.path.join(RES, "DefaultData", "ItemManifest.json")))
    files = Files()
    counts = build_items(files, manifest)
    extra = scenes.build(files, RES)
    files.prune()
    print(", ".join("%s %d" % kv for kv in counts.items()), "|", extra)


if __name__ == "__main__":
    main()
