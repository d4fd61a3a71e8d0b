#!/usr/bin/env bash
# The check that what a run loaded comes from the set-up's packages: it passes on a real
# recorded run, fails naming the package when a list lacks one (libXtst for the window tests,
# checked against the tests' list; for a program of the run tree, against the programs' list),
# and fails when nothing was recorded.
set -uo pipefail
scripts="$(cd "$(dirname "$0")/.." && pwd)"
root="$(dirname "$scripts")"  # the tree's own files are not looked up
check="$scripts/check-runtime-packages.sh"
dir="$(mktemp -d)"
trap 'rm -rf "$dir"' EXIT
fail=0
out=""  # the last check's output, kept for a further look at it
expect() {  # expect NAME CODE PATTERN -- ARGS...: the check's exit code and a line of its output
  local name="$1" code="$2" pattern="$3" got
  shift 4
  out="$("$check" "$@" 2>&1)"
  got=$?
  [ "$got" -eq "$code" ] || { echo "$name: exit code $got, expected $code; output: $out"; fail=1; }
  grep -qE -- "$pattern" <<<"$out" || { echo "$name: no line matching [$pattern] in: $out"; fail=1; }
}

# A real run, as the dynamic loader records it: bash and env come with every Debian system.
mkdir "$dir/real"
LD_DEBUG=libs,files LD_DEBUG_OUTPUT="$dir/real/ld" bash -c 'exec env true'
expect "a real run" 0 "the [1-9][0-9]* programs and libraries that the run used all come" \
  -- "$dir/real"

# A test program that opens libXtst (the loader's lines as it writes them), with the lists as
# shipped and with libxtst6 left out.
xtst="$(dpkg-query -L libxtst6 2>/dev/null | grep -m1 '/libXtst\.so\.6$')"
if [ -z "$xtst" ]; then
  echo "libxtst6 is not installed: run scripts/setup-debian.sh test"
  exit 1
fi
log() {  # log FILE PROGRAM: PROGRAM, having started, opens libXtst by name
  printf '%s\n' "     7:	initialize program: $2" "     7:	transferring control: $2" \
    "     7:	file=libXtst.so.6 [0];  dynamically loaded by $2 [0]" \
    "     7:	  trying file=$xtst" "     7:	file=libXtst.so.6 [0];  generating link map" >"$1"
}
mkdir "$dir/test" "$dir/run"
log "$dir/test/ld.7" "$root"/build/ci/editor/tests/kelvane_window_tests
sed 's/ libxtst6//' "$scripts/setup-debian.sh" >"$dir/setup.sh"
chmod +x "$dir/setup.sh"
expect "libXtst with the shipped lists" 0 "all come from packages" -- "$dir/test"
expect "libXtst without libxtst6" 1 \
  "^Add libxtst6 to the test list of .*$xtst \(used by kelvane_window_tests\)" \
  -- "$dir/test" "$dir/setup.sh"

# The same file needed by a program of the run tree, which the programs' list must bring, here
# started as scripts/run.sh starts it: bash execs it, and the loader goes on in the same log.
kelvane="$root"/build/app/run/tool/kelvane
printf '%s\n' "     7:	initialize program: /bin/bash" "     7:	transferring control: /bin/bash" \
  "     7:	file=libXtst.so.6 [0];  needed by $kelvane [0]" "     7:	  trying file=$xtst" \
  "     7:	file=libXtst.so.6 [0];  generating link map" "     7:	initialize program: $kelvane" \
  >"$dir/run/ld.7"
expect "libXtst for a program" 1 "^Add libxtst6 to the run list .*\(used by kelvane\)" -- "$dir/run"

# ar opens whatever lies in binutils' plugin folder: such a plugin and what only it needs are
# not held to a list (neither file below belongs to any package), a library it opens otherwise
# still is.
mkdir "$dir/plugin"
plugins=/usr/bin/../lib/bfd-plugins
printf '%s\n' "     9:	initialize program: ar" "     9:	transferring control: ar" \
  "     9:	file=$plugins/libsuite-probe.so [0];  dynamically loaded by /usr/lib/libbfd.so [0]" \
  "     9:	file=$plugins/libsuite-probe.so [0];  generating link map" \
  "     9:	file=libsuite-probe-dep.so.1 [0];  needed by $plugins/libsuite-probe.so [0]" \
  "     9:	  trying file=/usr/lib/libsuite-probe-dep.so.1" \
  "     9:	file=libsuite-probe-dep.so.1 [0];  generating link map" >"$dir/plugin/ld.9"
expect "a bfd plugin" 0 "all come from packages" -- "$dir/plugin"
printf '%s\n' "     9:	file=libsuite-probe-other.so.1 [0];  dynamically loaded by ar [0]" \
  "     9:	  trying file=/usr/lib/libsuite-probe-other.so.1" \
  "     9:	file=libsuite-probe-other.so.1 [0];  generating link map" >>"$dir/plugin/ld.9"
expect "a library beside a bfd plugin" 1 \
  "^/usr/lib/libsuite-probe-other.so.1 \(used by ar\) belongs to no Debian package" -- "$dir/plugin"
if grep -q "libsuite-probe\(-dep\)\?\.so" <<<"$out"; then
  echo "a bfd plugin: the plugin or what it needs was held to a list"
  fail=1
fi

mkdir "$dir/none"
expect "nothing recorded" 1 "nothing was recorded" -- "$dir/none"
exit $fail
