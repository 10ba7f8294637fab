#!/bin/sh
# Configures and builds into build/ (or $BUILD_DIR): everything, tests and
# benchmarks included, or only the targets given (tools/run-demo.sh builds
# `application`: the host, the modules, the launcher and the staged
# application folder). With ccache installed, objects are kept between clean
# builds (the cache in $HOME).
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
cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=${BUILD_TYPE:-Release} -DWCS_WERROR=ON $LAUNCHER >/dev/null
TARGETS=
for target in "$@"; do
  TARGETS="$TARGETS --target $target"
done
# shellcheck disable=SC2086 # one word per target
cmake --build "$BUILD_DIR" -j "$(nproc)" $TARGETS
