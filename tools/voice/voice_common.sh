# Shared by the voice scripts: render VOICE PITCH NAME LENGTH TEXT writes
# assets/Resources/Sounds/Voice/NAME.wav, spoken by espeak-ng voice VOICE and shifted by PITCH
# cents, fitted to exactly LENGTH seconds. Needs espeak-ng and sox.
set -eu
out="$(cd "$(dirname "$0")/../.." && pwd)/assets/Resources/Sounds/Voice"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
mkdir -p "$out"

render() {
  voice=$1; pitch=$2; name=$3; length=$4; text=$5
  espeak-ng -v "$voice" -p 70 -s 185 -a 120 -w "$tmp/raw.wav" "$text"
  # Cut the silence espeak leaves around the words.
  sox "$tmp/raw.wav" "$tmp/trim.wav" silence 1 0.02 1% reverse silence 1 0.02 1% reverse
  spoken=$(awk "BEGIN { print $length - 0.25 }")
  have=$(soxi -D "$tmp/trim.wav")
  factor=$(awk "BEGIN { printf \"%.4f\", $have / $spoken }")
  # A little higher and rounder than the synthesiser: playful, not robotic.
  sox "$tmp/trim.wav" -r 22050 -c 1 -b 16 "$tmp/shaped.wav" \
    gain -4 tempo -s "$factor" pitch "$pitch" lowpass 5200 highpass 140 bass +3 \
    reverb 18 50 40 fade t 0.03 reverse fade t 0.12 reverse norm -3
  # Exactly the set length: the scenes' timing leans on it.
  sox "$tmp/shaped.wav" "$tmp/padded.wav" pad 0.04 1
  sox "$tmp/padded.wav" "$out/$name.wav" trim 0 "$length"
  echo "$name.wav: $(soxi -D "$out/$name.wav") s"
}
