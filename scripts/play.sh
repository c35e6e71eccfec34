#!/bin/sh
# Sets up, builds and starts the game. Extra arguments go to the game (see --help).
set -eu
cd "$(dirname "$0")/.."
./scripts/setup.sh
cmake --preset release >/dev/null
cmake --build --preset release --target pomelle
exec ./build/release/pomelle "$@"
