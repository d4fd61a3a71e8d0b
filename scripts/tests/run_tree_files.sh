#!/usr/bin/env bash
# The run tree's KELVANE.INI and HELP.TXT are the user's to edit: a build lays out the shipped
# version only while the file is still the one it laid out last, and otherwise keeps it and
# warns. Usage: run_tree_files.sh CMAKE DOS_TEXT_SCRIPT
set -uo pipefail
cmake="$1" script="$2"
dir="$(mktemp -d)"
trap 'rm -rf "$dir"' EXIT
lay() { "$cmake" -DIN="$dir/src.ini" -DOUT="$dir/RUN.INI" -DSHIPPED="$dir/shipped" -P "$script" 2>&1; }
fail=0
check() { if [ "$2" != "$3" ]; then echo "$1: got [$2], expected [$3]"; fail=1; fi; }
crlf() { printf '%s\r\n' "$@"; }

printf 'a=1\n' >"$dir/src.ini"
out="$(lay)"
check "a fresh run tree gets the shipped file" "$(cat "$dir/RUN.INI")" "$(crlf a=1)"
check "quietly" "$out" ""

printf 'a=2\n' >"$dir/src.ini"
lay >/dev/null
check "an unedited file follows the shipped one" "$(cat "$dir/RUN.INI")" "$(crlf a=2)"

crlf 'a=mine' >"$dir/RUN.INI"
out="$(lay)"
check "an edit survives a build" "$(cat "$dir/RUN.INI")" "$(crlf a=mine)"
check "without a word while nothing new was shipped" "$out" ""
printf 'a=3\n' >"$dir/src.ini"
out="$(lay)"
check "an edit survives a new shipped version" "$(cat "$dir/RUN.INI")" "$(crlf a=mine)"
grep -q "Keeping your edited" <<<"$out" || { echo "no warning in: $out"; fail=1; }

rm "$dir/RUN.INI"
lay >/dev/null
check "a deleted file comes back as shipped" "$(cat "$dir/RUN.INI")" "$(crlf a=3)"

rm "$dir/shipped"
crlf 'a=old' >"$dir/RUN.INI"
out="$(lay)"
check "a file laid out before the record is kept" "$(cat "$dir/RUN.INI")" "$(crlf a=old)"
grep -q "may hold your edits" <<<"$out" || { echo "no warning in: $out"; fail=1; }
exit $fail
