#!/usr/bin/env bash
# Builds and runs the benchmark of directories of many long names:  platform/pc/bench/run.sh [ARGS]
# BUILD_DIR picks the build tree (default build/release, configured if missing).
set -euo pipefail
cd "$(dirname "$0")/../../.."
build="${BUILD_DIR:-build/release}"
[ -f "$build/CMakeCache.txt" ] || cmake --preset release -B "$build" >/dev/null
cmake --build "$build" -j8 --target long_names_bench dorvick kelvane editor_data >/dev/null
exec "$build/platform/pc/bench/long_names_bench" "$@"
