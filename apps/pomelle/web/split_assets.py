#!/usr/bin/python3
"""Splits the assets for the page: what the first screen needs goes into the first download, the
rest is served as files of their own and fetched by the game on first use.

  split_assets.py ASSETS FIRST_SCREEN_LIST STAGE SERVED

STAGE/assets gets every asset the page packs; a lazy one is a stand-in holding only what the game
reads before it needs the bytes (an SVG's root tag, a PNG's header, an Ogg file's first and last
pages), so sizes
and lengths are known at once. STAGE/lazy-files.txt lists the lazy files ("/assets/<path>" TAB
bytes). SERVED/assets gets the whole lazy files, for the web server. A file whose stand-in would not
read the same as the file stays in the first download.
"""
import os, shutil, sys

# Folders (under the assets) whose pictures and music load on first use, and the kinds of file.
LAZY_FOLDERS = ('Resources/ItemData/', 'Resources/Figures/Doll/items/', 'Resources/Backgrounds/',
                'Resources/Music/')
LAZY_KINDS = ('.svg', '.png', '.ogg')
PNG_SIGNATURE = b'\x89PNG\r\n\x1a\n'
SKIPPED = ('.py', '.sh')


def svg_root_end(text):
    """End of the root <svg ...> tag, found as the game finds it; None without one."""
    start = 0
    while True:
        start = text.find(b'<svg', start)
        if start < 0:
            return None
        after = text[start + 4:start + 5]
        if after.isspace() or after == b'>':
            break
        start += 4
    quote = None
    for end in range(start, len(text)):
        c = text[end:end + 1]
        if quote:
            quote = None if c == quote else quote
        elif c in (b'"', b"'"):
            quote = c
        elif c == b'>':
            return start, end + 1
    return None


def svg_stand_in(data):
    # The game reads only the first 64 KB for the size, and needs width and height or a viewBox.
    found = svg_root_end(data[:64 * 1024])
    if not found:
        return None
    tag = data[found[0]:found[1]]
    if b'viewBox' not in tag and not (b'width' in tag and b'height' in tag):
        return None
    return data[:found[1]] + b'</svg>\n'


def png_stand_in(data):
    # The game reads the size from the IHDR chunk, which must come first; keep that whole chunk.
    head = 8 + 8 + 13 + 4
    if len(data) <= head or data[:8] != PNG_SIGNATURE or data[12:16] != b'IHDR':
        return None
    return data[:head]


def ogg_last_page(data):
    """Offset of the page whose granule the game reads as the length (see ClipInfo); None if none."""
    tail = data[-65536:]
    base = len(data) - len(tail)
    for i in range(len(tail) - 27, -1, -1):
        if tail[i:i + 4] == b'OggS' and tail[i + 4] == 0:
            granule = int.from_bytes(tail[i + 6:i + 14], 'little', signed=True)
            if granule >= 0:
                return base + i, granule
    return None


def ogg_stand_in(data):
    head = 4096
    last = ogg_last_page(data)
    if len(data) < 58 or data[:4] != b'OggS' or not last or last[0] < head:
        return None
    stub = data[:head] + data[last[0]:]
    if len(stub) > 65536 or ogg_last_page(stub) != (head, last[1]):
        return None
    return stub


def stand_in(rel, data):
    if rel.endswith('.svg'):
        return svg_stand_in(data)
    if rel.endswith('.png'):
        return png_stand_in(data)
    if rel.endswith('.ogg'):
        return ogg_stand_in(data)
    return None


def main(assets, first_screen, stage, served):
    keep = set()
    with open(first_screen) as f:
        for line in f:
            line = line.split('#')[0].strip()
            if line:
                keep.add(line)
    for folder in (stage, os.path.join(served, 'assets')):
        shutil.rmtree(folder, ignore_errors=True)
    os.makedirs(stage)
    listing = []
    first = lazy = 0
    for dirpath, dirnames, filenames in os.walk(assets):
        dirnames[:] = sorted(d for d in dirnames if d != '__pycache__')
        for name in sorted(filenames):
            if name.endswith(SKIPPED):
                continue
            src = os.path.join(dirpath, name)
            rel = os.path.relpath(src, assets).replace(os.sep, '/')
            with open(src, 'rb') as f:
                data = f.read()
            stub = None
            if rel.startswith(LAZY_FOLDERS) and rel.endswith(LAZY_KINDS) and rel not in keep:
                stub = stand_in(rel, data)
            out = os.path.join(stage, 'assets', rel)
            os.makedirs(os.path.dirname(out), exist_ok=True)
            with open(out, 'wb') as f:
                f.write(data if stub is None else stub)
            if stub is None:
                first += len(data)
                continue
            full = os.path.join(served, 'assets', rel)
            os.makedirs(os.path.dirname(full), exist_ok=True)
            shutil.copyfile(src, full)
            listing.append('/assets/%s\t%d\n' % (rel, len(data)))
            first += len(stub)
            lazy += len(data)
    missing = sorted(k for k in keep if not os.path.exists(os.path.join(assets, k)))
    if missing:
        print('split_assets: the first screen list names files that are gone: ' + ' '.join(missing))
        return 1
    with open(os.path.join(stage, 'lazy-files.txt'), 'w') as f:
        f.writelines(listing)
    print('split_assets: %d bytes in the first download, %d lazy files of %d bytes' % (first, len(listing), lazy))
    return 0


if __name__ == '__main__':
    if len(sys.argv) != 5:
        print(__doc__)
        sys.exit(2)
    sys.exit(main(*sys.argv[1:]))
