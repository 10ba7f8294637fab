#!/bin/bash
# Measures what CI spends on the project, as on a 2-core machine: a clean
# Release configure, the build (ninja -j2) and the whole test suite (ctest -j2),
# pinned to two cores, without ccache. Prints the seconds of each step, and the
# CPU seconds (user + system) of the build, which other load on the machine
# disturbs less than the wall clock.
#
# With JOB=demo it measures the main job instead (tools/run-demo.sh): the
# build of the target `application` (no test, no benchmark) and the demo on
# the sample project in a copy of the application folder.
#
# Usage: [JOB=demo] tools/measure-build.sh [SOURCE_DIR [BUILD_DIR]]
#   SOURCE_DIR defaults to this checkout (give another worktree to compare
#   commits); BUILD_DIR defaults to /tmp/wcs-measure-<name of SOURCE_DIR> and
#   is deleted first. CORES=0,1 chooses the cores.
set -euo pipefail
SOURCE_DIR=$(cd "${1:-$(dirname "$0")/..}" && pwd)
BUILD_DIR=$(realpath -m "${2:-/tmp/wcs-measure-$(basename "$SOURCE_DIR")}")
CORES=${CORES:-0,1}
JOB=${JOB:-tests}
export CCACHE_DISABLE=1

LOG=$BUILD_DIR.log
rm -rf "$BUILD_DIR" "$LOG" "$BUILD_DIR".configure "$BUILD_DIR".build "$BUILD_DIR".run
TIMEFORMAT="%R %U %S"
# Runs a step pinned to the cores; its times (wall, user, system) go to $1.
timed() {
  local out=$1
  shift
  { time taskset -c "$CORES" "$@" >>"$LOG" 2>&1; } 2>"$BUILD_DIR.$out" ||
    { echo "failed: $* (see $LOG)"; exit 1; }
}
# The main job configures without the test suites and benchmarks.
SUITES=ON
[ "$JOB" != demo ] || SUITES=OFF
timed configure cmake -S "$SOURCE_DIR" -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DWCS_BUILD_TESTS=$SUITES -DWCS_BUILD_BENCH=$SUITES
if [ "$JOB" = demo ]; then
  timed build ninja -C "$BUILD_DIR" -j2 application
  cp -a "$BUILD_DIR/app" "$BUILD_DIR/demo-app"
  (cd "$BUILD_DIR/demo-app/Sys18" &&
    timed run ./cadhost --script "$SOURCE_DIR/samples/demo.scr" --save "$BUILD_DIR/demo.dxf")
else
  timed build ninja -C "$BUILD_DIR" -j2
  timed run ctest --test-dir "$BUILD_DIR" -j2 --output-on-failure
  grep -E "tests passed" "$LOG"
fi
cat "$BUILD_DIR.configure" "$BUILD_DIR.build" "$BUILD_DIR.run" | awk -v job="$JOB" '
  { wall[NR] = $1; cpu[NR] = $2 + $3 }
  END {
    printf "configure %5.0f s\n", wall[1]
    printf "build     %5.0f s  (CPU %.0f s)\n", wall[2], cpu[2]
    printf "%-9s %5.0f s\n", job, wall[3]
    printf "total     %5.0f s\n", wall[1] + wall[2] + wall[3]
  }'
