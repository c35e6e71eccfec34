#!/bin/sh
# Renders the prince's two face-wash lines to soft, bright voice clips.
# Needs espeak-ng and sox (apt-get install -y espeak-ng sox); the WAVs are committed, so builds
# and CI never run this.
#
# Each clip is fitted to a set length: the bubble types its text until 0.9 s before the clip
# ends, and the second line must finish before the prince has walked off (1.8 s after it starts).
set -eu
out="$(cd "$(dirname "$0")/../.." && pwd)/assets/Resources/Sounds/Voice"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
mkdir -p "$out"

# name, length in seconds, text (keep the text in step with PrinceDrama's lines)
render() {
  name=$1; length=$2; text=$3
  espeak-ng -v en+m3 -p 70 -s 185 -a 120 -w "$tmp/raw.wav" "$text"
  # Cut the silence espeak leaves around the words.
  sox "$tmp/raw.wav" "$tmp/trim.wav" silence 1 0.02 1% reverse silence 1 0.02 1% reverse
  spoken=$(awk "BEGIN { print $length - 0.25 }")
  have=$(soxi -D "$tmp/trim.wav")
  factor=$(awk "BEGIN { printf \"%.4f\", $have / $spoken }")
  # A little higher and rounder than the synthesiser: playful, not robotic.
  sox "$tmp/trim.wav" -r 22050 -c 1 -b 16 "$tmp/shaped.wav" \
    gain -4 tempo -s "$factor" pitch 180 lowpass 5200 highpass 140 bass +3 \
    reverb 18 50 40 fade t 0.03 reverse fade t 0.12 reverse norm -3
  # Exactly the set length: the scene's timing leans on it.
  sox "$tmp/shaped.wav" "$tmp/padded.wav" pad 0.04 1
  sox "$tmp/padded.wav" "$out/$name.wav" trim 0 "$length"
  echo "$name.wav: $(soxi -D "$out/$name.wav") s"
}

render prince_line0 2.1 "Oh my! What's that smell?"
render prince_line1 1.75 "A little wash, and then we'll talk!"
