#!/usr/bin/env bash
# The set-up as a user without root and without sudo, on a machine where nothing is installed:
# it must name the missing packages and the command that installs them, and fail with 1.
set -uo pipefail
setup="$(cd "$(dirname "$0")/.." && pwd)/setup-debian.sh"
bin="$(mktemp -d)"
trap 'rm -rf "$bin"' EXIT
printf '#!/bin/sh\necho 1000\n' >"$bin/id"              # not root
printf '#!/bin/sh\nexit 1\n' >"$bin/dpkg-query"         # nothing is installed
ln -s "$(command -v grep)" "$bin/grep"
chmod +x "$bin/id" "$bin/dpkg-query"
err="$(PATH="$bin" "$BASH" "$setup" run 2>&1 >/dev/null)"
code=$?
fail=0
[ "$code" -eq 1 ] || { echo "exit code $code, expected 1"; fail=1; }
grep -q "Missing packages: cmake g++ make pkg-config libsdl2-dev libpng-dev zlib1g-dev" <<<"$err" ||
  { echo "no list of missing packages in: $err"; fail=1; }
grep -q "apt-get install cmake" <<<"$err" || { echo "no install command in: $err"; fail=1; }
exit $fail
