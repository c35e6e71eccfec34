"""What the art and template generators under UI/ share: the palette, the plum outline, the SVG
frame and its vertical gradient, and writing a text or JSON file. Imported by the make_*.py scripts
in the folders beside it (standard library only)."""
import json
import os

ROSE, BLUSH, PEACH, BUTTER = "#FF8FB1", "#FFD1DC", "#FFC9A9", "#FFE79A"
MINT, SKY, LAVENDER, PLUM, CREAM = "#A8E6CF", "#9AD0F5", "#C3B1E1", "#4A3B52", "#FFF8F0"
ROSE_DARK, SKY_DARK, LAV_DARK, MINT_DARK, BUTTER_DARK = "#E46F95", "#5FA8DC", "#9C88C4", "#6CC7A4", "#F2C14E"
LINE = 'stroke="%s" stroke-width="3" stroke-linejoin="round" stroke-linecap="round"' % PLUM


def svg(w, h, body, defs=""):
    d = "<defs>%s</defs>" % defs if defs else ""
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">%s%s</svg>\n'
            % (w, h, w, h, d, body))


def grad(gid, top, bottom):
    """Top to bottom."""
    return ('<linearGradient id="%s" x1="0%%" y1="0%%" x2="0%%" y2="100%%"><stop offset="0%%" stop-color="%s"/>'
            '<stop offset="100%%" stop-color="%s"/></linearGradient>' % (gid, top, bottom))


def write(path, text):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        f.write(text)


def write_json(path, obj):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        json.dump(obj, f, indent=1)
        f.write("\n")
