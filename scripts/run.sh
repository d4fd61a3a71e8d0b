#!/usr/bin/env bash
# Builds the programs and runs the sprite editor (or another program of the run tree, by name,
# with its arguments):  scripts/run.sh [PROGRAM [ARGS...]]
# A program of tool/ starts in the directory you call this from, as a DOS program starts in the
# current directory: the editor's DOS shell opens there, dorvick reads and writes there.
# The demonstration programs (scripts/run.sh boxdemo, boxdemo2, mgrdemo) start in the run
# tree's demos/ folder, since they read kelvane.ini, data\standard.pal and ..\tool\SMALTHIN.FNT
# from the current directory.
# design reads quennet.ini there for the directory of its graphics driver; where there is none,
# it starts in its own folder of the run tree, beside the driver EGAVGA.BGI.
# Only the programs and their files are built (no tests), in build/app; the build says nothing
# when everything is up to date, and shows its output when it had work to do or failed.
set -euo pipefail
here="$PWD"
cd "$(dirname "$0")/.."
root="$PWD"
scripts/setup-debian.sh run
log="$(mktemp)"
trap 'rm -f "$log"' EXIT
if ! { cmake --preset app && cmake --build --preset app; } >"$log" 2>&1; then
  cat "$log" >&2
  echo "The build failed." >&2
  exit 1
fi
# Make's own bookkeeping lines are all it prints when nothing was to be done.
if grep -vqE '^(\[ *[0-9]+%\] Built target |--|Preset CMake variables:|  [A-Z_]+=|$|gmake|make)' "$log"; then
  cat "$log" >&2
fi
prog="${1:-kelvane}"
if [ $# -gt 0 ]; then shift; fi
exe="$root/build/app/run/tool/$prog"
start="$here"
if [ ! -x "$exe" ]; then
  exe="$root/build/app/run/demos/$prog"
  start="$root/build/app/run/demos"
fi
if [ ! -x "$exe" ]; then
  echo "$prog is not a program of the run tree (build/app/run/tool or demos)." >&2
  exit 1
fi
cd "$start"
if [ "$prog" = design ] && ! compgen -G "[qQ][uU][eE][nN][nN][eE][tT].[iI][nN][iI]" >/dev/null; then
  cd "$(dirname "$exe")"
fi
exec "$exe" "$@"
