#!/bin/sh
# Renders the title lettering to assets/Resources/UI/Common/logo.png (committed; rerun after a
# change), 8 bits a channel with unfiltered rows, which the game decodes fastest. Needs imagemagick,
# fonts-comfortaa and libsdl2-image.
set -eu
cd "$(dirname "$0")/.."
font=/usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf
out=assets/Resources/UI/Common/logo.png
convert -size 1040x600 xc:none -font "$font" -pointsize 200 -gravity center \
  -fill '#FF8FB1' -stroke '#FF8FB1' -strokewidth 34 -annotate +8+14 'Pomelle' \
  -fill '#FFF8F0' -stroke '#FFF8F0' -strokewidth 30 -annotate +0+0 'Pomelle' \
  -fill '#4A3B52' -stroke '#4A3B52' -strokewidth 2 -annotate +0+0 'Pomelle' \
  -trim +repage -bordercolor none -border 12 -depth 8 "$out"
python3 tools/unfiltered_png.py "$out" >/dev/null
echo "wrote $out"
