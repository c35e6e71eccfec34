#!/bin/sh
# Installs the Debian packages that building, playing and testing need. Safe to run again.
set -eu
packages="build-essential cmake ninja-build pkg-config libsdl2-dev libsdl2-image-dev libsdl2-mixer-dev
libsdl2-ttf-dev nlohmann-json3-dev libgtest-dev libgmock-dev libbenchmark-dev fonts-comfortaa
libjpeg-dev libgl1-mesa-dri libegl-mesa0 clang clang-format libclang-rt-14-dev valgrind xvfb xauth imagemagick
desktop-file-utils appstream jq time emscripten node-acorn chromium python3-websocket"
missing=""
for p in $packages; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
if [ -z "$missing" ]; then
  echo "setup: all packages present"
  exit 0
fi
if [ "$(id -u)" -ne 0 ]; then
  if command -v sudo >/dev/null 2>&1; then
    SUDO=sudo
  else
    echo "setup: missing packages:$missing"
    echo "setup: run as root: apt-get update && apt-get install -y$missing"
    exit 1
  fi
else
  SUDO=""
fi
echo "setup: installing$missing"
$SUDO apt-get update
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y --no-install-recommends $missing
