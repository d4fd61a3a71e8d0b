#!/usr/bin/env bash
# Builds and runs kelvane's benchmark on a private X server:  editor/bench/run.sh
# BUILD_DIR picks the build tree (default build/release, configured if missing).
set -euo pipefail
cd "$(dirname "$0")/../.."
build="${BUILD_DIR:-build/release}"
[ -f "$build/CMakeCache.txt" ] || cmake --preset release -B "$build" >/dev/null
cmake --build "$build" -j8 --target kelvane_bench kelvane editor_data >/dev/null
exec xvfb-run -a -s "-screen 0 1280x1024x24" "$build/editor/bench/kelvane_bench" "$@"
