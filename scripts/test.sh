#!/usr/bin/env bash
# Builds the whole suite with warnings as errors and runs every test, the window tests under
# their own Xvfb:  scripts/test.sh [PRESET]   (default ci; asan for the sanitizers)
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup-debian.sh test
preset="${1:-ci}"
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset"
ctest --preset "$preset"
