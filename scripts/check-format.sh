#!/bin/sh
# Fails, naming each file and line, where the project's sources differ from .clang-format
# (Debian's clang-format). Fix a file with `clang-format -i FILE`.
set -eu
cd "$(dirname "$0")/.."
command -v clang-format >/dev/null 2>&1 || { echo "check-format: clang-format missing (scripts/setup.sh)"; exit 1; }
find engine services game apps tests bench tools \( -name '*.cpp' -o -name '*.h' \) -print0 |
  xargs -0 clang-format --dry-run -Werror
echo "check-format: clean"
