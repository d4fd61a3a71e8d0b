#!/usr/bin/env bash
# Builds and runs design's benchmark on a private X server:  design/bench/run.sh
# BUILD_DIR picks the build tree (default build/release, configured if missing).
set -euo pipefail
cd "$(dirname "$0")/../.."
build="${BUILD_DIR:-build/release}"
[ -f "$build/CMakeCache.txt" ] || cmake --preset release -B "$build" >/dev/null
cmake --build "$build" -j8 --target design_bench design bgi_driver >/dev/null
exec xvfb-run -a -s "-screen 0 1024x768x24" "$build/design/bench/design_bench" "$@"
