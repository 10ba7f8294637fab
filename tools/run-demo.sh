#!/bin/sh
# Set-up, build and the main job: the host with the modules on the sample project.
set -e
cd "$(dirname "$0")/.."
./tools/setup-debian.sh
./tools/build.sh
BUILD_DIR=${BUILD_DIR:-build}
if [ -x "$BUILD_DIR/app/Sys18/cadhost" ] && [ -f samples/demo.scr ]; then
  mkdir -p "$BUILD_DIR/demo"
  cd "$BUILD_DIR/app/Sys18"
  ./cadhost --script "$OLDPWD/samples/demo.scr" --save "$OLDPWD/$BUILD_DIR/demo/demo.dxf" \
    --render "$OLDPWD/$BUILD_DIR/demo/demo.png"
else
  "$BUILD_DIR/bench/host_demo"
fi
