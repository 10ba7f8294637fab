#!/bin/sh
# Set-up, build and every test. Exits non-zero on any failure.
set -e
cd "$(dirname "$0")/.."
./tools/setup-debian.sh --tests
./tools/build.sh
ctest --test-dir "${BUILD_DIR:-build}" --output-on-failure -j "$(nproc)"
