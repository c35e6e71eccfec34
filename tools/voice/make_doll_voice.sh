#!/bin/sh
# Renders the dolls' battle lines: the pre-battle lines (either doll may say one) and the
# player's victory lines. Needs espeak-ng and sox (apt-get install -y espeak-ng sox); the WAVs
# are committed, so builds and CI never run this.
#
# A pre-battle line has three seconds before the next one comes, so its clip is 2.2 s: the text
# is whole 0.9 s before the clip ends, and the voice ends before the next line starts. The
# victory line's bubble waits for its clip. Keep the texts in step with the battle template
# (assets/Resources/UI/Battle/make_battle.py).
. "$(dirname "$0")/voice_common.sh"

render en+f4 400 doll_line0 2.2 "Ready to shine? Let's go!"
render en+f4 400 doll_line1 2.2 "My look is the cutest!"
render en+f4 400 doll_line2 2.2 "Watch me sparkle!"
render en+f4 400 doll_line3 2.2 "Bring it on, sweetie!"
render en+f4 400 doll_line4 2.2 "This outfit is a winner!"
render en+f4 400 doll_win0 1.6 "Yay! We did it!"
render en+f4 400 doll_win1 1.6 "Thank you, everyone!"
