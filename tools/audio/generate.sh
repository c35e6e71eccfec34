#!/bin/sh
# Rebuilds every sound under assets/Resources/Sounds and Music from this folder's sources.
# Needs a C++20 compiler; music is stored as Ogg Vorbis when sox is installed, else as WAV.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
c++ -std=c++20 -O2 -Wall -Wextra -o "$work/pomelle_synth" "$here/main.cpp" "$here/Effects.cpp" "$here/Music.cpp"
"$work/pomelle_synth" "$root/assets/Resources/Sounds" "$work/music" "$here"/music/*.txt
mkdir -p "$root/assets/Resources/Music"
for wav in "$work"/music/*.wav; do
  name=$(basename "$wav" .wav)
  if command -v sox >/dev/null 2>&1; then
    rm -f "$root/assets/Resources/Music/$name.wav"
    sox "$wav" -C 3 "$root/assets/Resources/Music/$name.ogg"
  else
    cp "$wav" "$root/assets/Resources/Music/$name.wav"
  fi
done
# To look at them: sox FILE -n stat; sox FILE -n spectrogram -o FILE.png
