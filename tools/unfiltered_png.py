#!/usr/bin/env python3
"""Writes 8-bit RGBA PNGs whose rows are stored unfiltered, and rewrites PNGs in that form.

The game's large pictures are flat colours, soft gradients and repeated rows. Stored unfiltered,
deflate finds each row in the one above and libpng has nothing to undo, so they decode about three
times faster than with the adaptive filters image tools choose (720 x 1280: 6.6 to 2.1 ms) and are
mostly smaller too. The pixels are the same.

    tools/unfiltered_png.py FILE.png...     rewrites each in place (read through SDL_image)
"""
import ctypes
import ctypes.util
import struct
import sys
import zlib

_SDL_PIXELFORMAT_RGBA32 = 0x16762004  # bytes R, G, B, A in memory on a little-endian machine


def write(path, width, height, rgba, pitch=None):
    """Writes `rgba` (rows of width * 4 bytes, `pitch` bytes apart) to `path`."""
    pitch = pitch or width * 4
    row = width * 4
    raw = b"".join(b"\0" + rgba[y * pitch:y * pitch + row] for y in range(height))

    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF)

    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n")
        f.write(chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)))
        f.write(chunk(b"IDAT", zlib.compress(raw, 9)))
        f.write(chunk(b"IEND", b""))


class _Surface(ctypes.Structure):
    _fields_ = [("flags", ctypes.c_uint32), ("format", ctypes.c_void_p), ("w", ctypes.c_int),
                ("h", ctypes.c_int), ("pitch", ctypes.c_int), ("pixels", ctypes.c_void_p)]


def sdl_libraries():
    """SDL2 and SDL2_image through ctypes, with the signatures the generators use."""
    sdl = ctypes.CDLL(ctypes.util.find_library("SDL2-2.0") or "libSDL2-2.0.so.0")
    img = ctypes.CDLL(ctypes.util.find_library("SDL2_image-2.0") or "libSDL2_image-2.0.so.0")
    sdl.SDL_RWFromFile.restype = ctypes.c_void_p
    sdl.SDL_RWFromFile.argtypes = [ctypes.c_char_p, ctypes.c_char_p]
    sdl.SDL_RWclose.argtypes = [ctypes.c_void_p]
    sdl.SDL_FreeSurface.argtypes = [ctypes.c_void_p]
    sdl.SDL_GetError.restype = ctypes.c_char_p
    sdl.SDL_ConvertSurfaceFormat.restype = ctypes.c_void_p
    sdl.SDL_ConvertSurfaceFormat.argtypes = [ctypes.c_void_p, ctypes.c_uint32, ctypes.c_uint32]
    img.IMG_Load.restype = ctypes.c_void_p
    img.IMG_Load.argtypes = [ctypes.c_char_p]
    img.IMG_LoadSizedSVG_RW.restype = ctypes.c_void_p
    img.IMG_LoadSizedSVG_RW.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int]
    return sdl, img


def write_surface(sdl, surface, path):
    """Writes an SDL_Surface (any format SDL can convert from) to `path`; False when it cannot."""
    rgba = sdl.SDL_ConvertSurfaceFormat(surface, _SDL_PIXELFORMAT_RGBA32, 0)
    if not rgba:
        return False
    s = _Surface.from_address(rgba)
    write(path, s.w, s.h, ctypes.string_at(s.pixels, s.pitch * s.h), s.pitch)
    sdl.SDL_FreeSurface(rgba)
    return True


def main(files):
    if not files:
        sys.exit(__doc__.strip().splitlines()[-1].strip())
    sdl, img = sdl_libraries()
    for path in files:
        surface = img.IMG_Load(path.encode())
        if not surface:
            sys.exit("%s: cannot read: %s" % (path, sdl.SDL_GetError().decode()))
        ok = write_surface(sdl, surface, path)
        sdl.SDL_FreeSurface(surface)
        if not ok:
            sys.exit("%s: cannot convert: %s" % (path, sdl.SDL_GetError().decode()))
        print("rewrote %s unfiltered" % path)


if __name__ == "__main__":
    main(sys.argv[1:])
