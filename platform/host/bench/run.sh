#!/usr/bin/env bash
# Builds and runs the window benchmark on a private X server (a 1280x1024 screen, so the
# window opens at 960x720 as on the reference set-up):
#   platform/host/bench/run.sh [PROGRAM [ARGS...]]      (default: the host's probe)
# BUILD_DIR picks the build tree (default build/release, configured if missing).
set -euo pipefail
cd "$(dirname "$0")/../../.."
build="${BUILD_DIR:-build/release}"
[ -f "$build/CMakeCache.txt" ] || cmake --preset release -B "$build" >/dev/null
cmake --build "$build" -j4 --target bench_idle hostprobe >/dev/null
exec xvfb-run -a -s "-screen 0 1280x1024x24" "$build/platform/host/bench/bench_idle" "$@"
