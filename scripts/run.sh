#!/usr/bin/env bash
# Builds the suite and runs the sprite editor (or another program of the run tree, by name,
# with its arguments):  scripts/run.sh [PROGRAM [ARGS...]]
# A program of tool/ starts in the directory you call this from, as a DOS program starts in the
# current directory: the editor's DOS shell opens there, dorvick reads and writes there.
# The demonstration programs (scripts/run.sh boxdemo, boxdemo2, mgrdemo) start in the run
# tree's demos/ folder, since they read kelvane.ini, data\standard.pal and ..\tool\SMALTHIN.FNT
# from the current directory.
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
start="$here"
if [ ! -x "$exe" ]; then
  exe="$root/build/release/run/demos/$prog"
  start="$root/build/release/run/demos"
fi
if [ ! -x "$exe" ]; then
  echo "$prog is not a program of the run tree (build/release/run/tool or demos)." >&2
  exit 1
fi
cd "$start"
exec "$exe" "$@"
