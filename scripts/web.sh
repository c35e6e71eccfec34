#!/usr/bin/env bash
# The WebAssembly build: the SDL2 family from ../shared/deps (built once, again only when an
# archive changes), then the game into build/web/. No download: Debian's emscripten and the local
# archives only.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"
deps_src="${POMELLE_WEB_DEPS:-$root/../shared/deps}"
jobs="${JOBS:-6}"
out="$root/build/web-deps"

need=()
command -v emcc >/dev/null || need+=(emscripten)
[ -d /usr/share/nodejs/acorn ] || need+=(node-acorn)
if [ ${#need[@]} -gt 0 ]; then
  if [ "$(id -u)" -ne 0 ]; then echo "web.sh: install ${need[*]} (apt-get install -y ${need[*]})" >&2; exit 1; fi
  apt-get install -y "${need[@]}"
fi

# Debian's cache is read-only; the linker writes generated system libraries into its copy.
export EM_CACHE="$out/em-cache" NODE_PATH=/usr/share/nodejs
if [ ! -d "$EM_CACHE" ]; then mkdir -p "$out" && cp -r /usr/share/emscripten/cache "$EM_CACHE"; fi

prefix="$out/prefix"
common=(-G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=OFF "-DCMAKE_INSTALL_PREFIX=$prefix"
        "-DCMAKE_PREFIX_PATH=$prefix" "-DCMAKE_FIND_ROOT_PATH=$prefix")
declare -A flags=(
  [SDL2]="-DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF"
  [SDL2_image]="-DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_SVG=ON -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_SAMPLES=OFF"
  [SDL2_ttf]="-DSDL2TTF_VENDORED=ON -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_SAMPLES=OFF"
  [SDL2_mixer]="-DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_VORBIS=STB -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_SAMPLES=OFF"
)
rebuilt=0
for lib in SDL2 SDL2_image SDL2_ttf SDL2_mixer; do
  archive="$(ls "$deps_src/$lib"-[0-9]*.tar.gz)"
  sum="$(sha256sum "$archive" | cut -d' ' -f1)"
  stamp="$out/$lib.stamp"
  # SDL2 changing rebuilds the libraries built against it.
  if [ $rebuilt -eq 0 ] && [ -f "$stamp" ] && [ "$(cat "$stamp")" = "$sum" ]; then continue; fi
  echo "web.sh: building $lib from $(basename "$archive")"
  rm -rf "$out/src/$lib" "$out/obj/$lib"
  mkdir -p "$out/src/$lib" "$out/obj"
  tar -xzf "$archive" -C "$out/src/$lib" --strip-components=1
  # shellcheck disable=SC2086
  emcmake cmake -S "$out/src/$lib" -B "$out/obj/$lib" "${common[@]}" ${flags[$lib]} >"$out/$lib.log" 2>&1 ||
    { tail -30 "$out/$lib.log"; exit 1; }
  { cmake --build "$out/obj/$lib" -j "$jobs" && cmake --install "$out/obj/$lib"; } >>"$out/$lib.log" 2>&1 ||
    { tail -30 "$out/$lib.log"; exit 1; }
  echo "$sum" >"$stamp"
  rebuilt=1
done

[ "${1:-}" = "--deps-only" ] && exit 0
cmake --preset web >/dev/null
cmake --build --preset web -j "$jobs"
echo "web.sh: the page is in build/web (serve it: python3 -m http.server -d build/web)"
