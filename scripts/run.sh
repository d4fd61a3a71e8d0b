#!/usr/bin/env bash
# Builds the suite and runs the sprite editor (or another program of the run tree, by name)
# from the run tree in a window:  scripts/run.sh [PROGRAM [ARGS...]]
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup-debian.sh
cmake --preset release >/dev/null
cmake --build --preset release
prog="${1:-kelvane}"
if [ $# -gt 0 ]; then shift; fi
exe="build/release/run/tool/$prog"
[ -x "$exe" ] || exe="build/release/run/demos/$prog"
if [ ! -x "$exe" ]; then
  echo "$prog is not a program of the run tree (build/release/run/tool or demos)." >&2
  exit 1
fi
cd "$(dirname "$exe")"
exec "./$(basename "$exe")" "$@"
