#!/usr/bin/env bash
# Builds the suite and runs the sprite editor (or another program of the run tree, by name,
# with its arguments):  scripts/run.sh [PROGRAM [ARGS...]]
# The program starts in the directory you call this from, as a DOS program starts in the
# current directory: the editor's DOS shell opens there, dorvick reads and writes there.
# design reads quennet.ini there for the directory of its graphics driver; where there is none,
# it starts in its own folder of the run tree, beside the driver EGAVGA.BGI.
set -euo pipefail
here="$PWD"
cd "$(dirname "$0")/.."
root="$PWD"
scripts/setup-debian.sh
cmake --preset release >/dev/null
cmake --build --preset release
prog="${1:-kelvane}"
if [ $# -gt 0 ]; then shift; fi
exe="$root/build/release/run/tool/$prog"
[ -x "$exe" ] || exe="$root/build/release/run/demos/$prog"
if [ ! -x "$exe" ]; then
  echo "$prog is not a program of the run tree (build/release/run/tool or demos)." >&2
  exit 1
fi
cd "$here"
if [ "$prog" = design ] && ! compgen -G "[qQ][uU][eE][nN][nN][eE][tT].[iI][nN][iI]" >/dev/null; then
  cd "$(dirname "$exe")"
fi
exec "$exe" "$@"
