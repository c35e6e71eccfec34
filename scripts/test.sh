#!/bin/sh
# Sets up, builds the game and every test program, and runs the whole test suite (release build).
set -eu
cd "$(dirname "$0")/.."
./scripts/setup.sh
cmake --preset release >/dev/null
cmake --build --preset release --target pomelle pomelle-tool pomelle_tests
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
ctest --preset release "$@"
