#!/bin/sh
# Installs the release build (already built) into a scratch prefix and checks the result: every
# file in place, icons at their sizes, desktop entry and AppStream metadata valid. Then packages it
# with CPack, unpacks the .deb into a scratch root and runs both installed games from / for a few
# seconds, checking the exit code, the assets folder they found and their screenshot.
set -eu
cd "$(dirname "$0")/.."
build=build/release
id=com.pomelle.dressup
scratch=$PWD/build/install-check
rm -rf "$scratch"
mkdir -p "$scratch"
fail() { echo "install: $*"; exit 1; }

prefix=$scratch/prefix
cmake --install $build --prefix "$prefix" >/dev/null
for f in bin/pomelle share/pomelle/assets/Resources share/applications/$id.desktop \
  share/icons/hicolor/scalable/apps/$id.svg share/metainfo/$id.metainfo.xml; do
  [ -e "$prefix/$f" ] || fail "missing $f"
done
for size in 48 64 128 256; do
  got=$(identify -format '%w %h' "$prefix/share/icons/hicolor/${size}x$size/apps/$id.png")
  [ "$got" = "$size $size" ] || fail "icon ${size}x$size is $got"
done
stray=$(find "$prefix/share/pomelle" -name '*.py' -o -name '*.sh')
[ -z "$stray" ] || fail "generator scripts installed: $stray"
[ ! -e "$prefix/bin/pomelle-tool" ] || fail "the authoring tool is installed"
desktop-file-validate "$prefix/share/applications/$id.desktop"
appstreamcli validate --no-net "$prefix/share/metainfo/$id.metainfo.xml"

cpack --config $build/CPackConfig.cmake -G DEB -B "$scratch/package" >/dev/null
deb=$(ls "$scratch"/package/pomelle_*.deb)
echo "install: $(basename "$deb"), Depends: $(dpkg-deb -f "$deb" Depends)"
dpkg-deb -f "$deb" Depends | grep -q libsdl2-mixer || fail "the package lacks the SDL2 dependencies"
dpkg -x "$deb" "$scratch/root"

# Runs an installed game from / and checks its exit code, assets folder and picture.
play() {
  name=$1 exe=$2 assets=$3
  status=0
  (cd / && env -u POMELLE_ASSETS SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy "$exe" --headless --seconds 3 \
    --data-dir "$scratch/data-$name" --screenshot "$scratch/$name.png" >"$scratch/$name.log" 2>&1) || status=$?
  [ "$status" -eq 0 ] || { cat "$scratch/$name.log"; fail "$name game exited with $status"; }
  grep -qF "assets folder: $assets" "$scratch/$name.log" || { cat "$scratch/$name.log"; fail "$name game used other assets"; }
  got=$(identify -format '%w %h %k' "$scratch/$name.png")
  set -- $got
  [ "$1 $2" = "450 800" ] && [ "$3" -gt 500 ] || fail "$name screenshot is $1x$2 with $3 colours"
  echo "install: $name game from /: exit 0, $1x$2 screenshot with $3 colours"
}
play prefix "$prefix/bin/pomelle" "$prefix/share/pomelle/assets"
play deb "$scratch/root/usr/bin/pomelle" "$scratch/root/usr/share/pomelle/assets"
