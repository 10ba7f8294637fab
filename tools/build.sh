#!/bin/sh
# Configures and builds into build/ (or $BUILD_DIR): everything, tests and
# benchmarks included, or only the targets given (tools/run-demo.sh builds
# `application`: the host, the modules, the launcher and the staged
# application folder). With ccache installed, objects are kept between clean
# builds (the cache in $HOME).
#
# WCS_BUILD_TESTS=OFF / WCS_BUILD_BENCH=OFF leave the test suites and the
# benchmarks out of the configuration (what the main job does, so that it
# needs none of their packages); a later run without them brings them back.
#
# Usage: tools/build.sh [TARGET...]
set -e
cd "$(dirname "$0")/.."
BUILD_DIR=${BUILD_DIR:-build}
LAUNCHER=
if command -v ccache >/dev/null 2>&1; then
  LAUNCHER="-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache"
fi
# A warning in the project's own code fails the build (docs/build.md).
cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=${BUILD_TYPE:-Release} -DWCS_WERROR=ON \
  -DWCS_BUILD_TESTS="${WCS_BUILD_TESTS:-ON}" -DWCS_BUILD_BENCH="${WCS_BUILD_BENCH:-ON}" $LAUNCHER >/dev/null
TARGETS=
for target in "$@"; do
  TARGETS="$TARGETS --target $target"
done
# shellcheck disable=SC2086 # one word per target
cmake --build "$BUILD_DIR" -j "$(nproc)" $TARGETS
