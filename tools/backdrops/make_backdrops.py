#!/usr/bin/env python3
"""Rasterises the full-screen pictures listed in pictures.txt to PNGs under assets/Resources
(committed; rerun after changing an SVG here). Rasterising a 720 x 1280 SVG on every start cost
tens of milliseconds of the first frame, so the game loads these as PNGs instead.

It draws them with the same SDL_image the game uses for its other SVGs, so a PNG shows exactly
what the game would have drawn from the SVG at that size. They stay RGBA even when opaque: the
game takes RGBA as it comes, where RGB would cost a conversion larger than the inflate it saves.
Their rows are stored unfiltered, which decodes about three times faster (see unfiltered_png.py).
Needs libsdl2-image (a build dependency).
"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
RESOURCES = os.path.join(HERE, "..", "..", "assets", "Resources")
sys.path.insert(0, os.path.join(HERE, ".."))
import unfiltered_png  # noqa: E402


def pictures():
    with open(os.path.join(HERE, "pictures.txt")) as f:
        for line in f:
            line = line.strip()
            if line and not line.startswith("#"):
                svg, png = line.split()
                yield svg, png


def svg_size(path):
    import re
    with open(path) as f:
        head = f.read(1000)
    m = re.search(r'<svg[^>]*\swidth="(\d+)"[^>]*\sheight="(\d+)"', head)
    if not m:
        sys.exit("%s: no width and height on the <svg> element" % path)
    return int(m.group(1)), int(m.group(2))


def main():
    sdl, img = unfiltered_png.sdl_libraries()
    for svg, png in pictures():
        src = os.path.join(HERE, svg)
        out = os.path.normpath(os.path.join(RESOURCES, png))
        w, h = svg_size(src)
        rw = sdl.SDL_RWFromFile(src.encode(), b"rb")
        surface = img.IMG_LoadSizedSVG_RW(rw, w, h) if rw else None
        if rw:
            sdl.SDL_RWclose(rw)
        if not surface:
            sys.exit("%s: cannot rasterise: %s" % (src, sdl.SDL_GetError().decode()))
        ok = unfiltered_png.write_surface(sdl, surface, out)
        sdl.SDL_FreeSurface(surface)
        if not ok:
            sys.exit("%s: cannot write: %s" % (out, sdl.SDL_GetError().decode()))
        print("wrote %s (%d x %d, %d bytes)" % (os.path.relpath(out), w, h, os.path.getsize(out)))


if __name__ == "__main__":
    main()
