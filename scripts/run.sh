#!/usr/bin/env bash
# Builds the suite and runs the main program from the run tree in a window.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup-debian.sh
cmake --preset release >/dev/null
cmake --build --preset release
prog="${1:-kelvane}"
exe="build/release/run/tool/$prog"
[ -x "$exe" ] || exe="build/release/run/demos/$prog"
if [ ! -x "$exe" ]; then
  echo "$prog is not built yet: the sprite editor comes in a later step; the build and its tests run." >&2
  exit 1
fi
cd "$(dirname "$exe")"
exec "./$(basename "$exe")"
