#!/bin/sh
# Renders the prince's two face-wash lines to soft, bright voice clips.
# Needs espeak-ng and sox (apt-get install -y espeak-ng sox); the WAVs are committed, so builds
# and CI never run this.
#
# Each clip fits its window: the bubble types its text until 0.9 s before the clip ends. The
# second line has one second before the prince turns and walks off with the bubble, so its clip
# is one second long and its words few.
. "$(dirname "$0")/voice_common.sh"

# voice, pitch, name, length in seconds, text (keep the text in step with the face-wash template,
# assets/Resources/UI/FaceWash/FaceWash.json)
render en+m3 180 prince_line0 2.1 "Oh my! What's that smell?"
render en+m3 180 prince_line1 1.0 "Wash up first!"
