#!/usr/bin/env bash
# Builds and runs the demos' benchmark on a private X server:  demos/bench/run.sh [PROGRAM...]
# BUILD_DIR picks the build tree (default build/release, configured if missing).
set -euo pipefail
cd "$(dirname "$0")/../.."
build="${BUILD_DIR:-build/release}"
[ -f "$build/CMakeCache.txt" ] || cmake --preset release -B "$build" >/dev/null
cmake --build "$build" -j8 --target demos_bench >/dev/null
exec xvfb-run -a -s "-screen 0 1024x768x24" "$build/demos/bench/demos_bench" "$@"
