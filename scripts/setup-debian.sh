#!/usr/bin/env bash
# Installs the Debian packages that the programs (setup-debian.sh run) or the programs and the
# tests (setup-debian.sh test) need, only those that are missing; --list names them instead.
# The window tests open libXtst themselves (to press a button as a quick real click does), so no
# other package pulls it in. scripts/check-runtime-packages.sh holds these lists to what the
# programs and tests load.
set -euo pipefail
list=0
if [ "${1:-}" = --list ]; then
  list=1
  shift
fi
need=(cmake g++ make pkg-config libsdl2-dev libpng-dev zlib1g-dev)
if [ "${1:-test}" = test ]; then
  need+=(libgtest-dev googletest libbenchmark-dev libx11-dev libxtst6 xvfb xauth clang-format)
fi
if [ $list -eq 1 ]; then
  printf '%s\n' "${need[@]}"
  exit 0
fi
missing=()
for p in "${need[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

as_root=()
if [ "$(id -u)" -ne 0 ]; then
  if command -v sudo >/dev/null 2>&1; then
    as_root=(sudo)
  else
    echo "Missing packages: ${missing[*]}" >&2
    echo "Install them as root:  apt-get install ${missing[*]}" >&2
    exit 1
  fi
fi
echo "Installing: ${missing[*]}"
"${as_root[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y -qq "${missing[@]}" >/dev/null
