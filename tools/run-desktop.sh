#!/bin/sh
# Set-up, build, and the host in its desktop window on the sample project's
# plan (samples/demo.scr saved as build/demo/demo.dxf). Without a display the
# window opens in a virtual X server and a screenshot of it is written to
# build/demo/desktop.png.
set -e
cd "$(dirname "$0")/.."
./tools/setup-debian.sh
./tools/build.sh
BUILD_DIR=${BUILD_DIR:-build}
ROOT=$(pwd)
PLAN="$ROOT/$BUILD_DIR/demo/demo.dxf"
mkdir -p "$ROOT/$BUILD_DIR/demo"
cd "$BUILD_DIR/app/Sys18"
./cadhost --script "$ROOT/samples/demo.scr" --save "$PLAN" >/dev/null
if [ -n "$DISPLAY" ] || [ -n "$WAYLAND_DISPLAY" ]; then
  exec ./cadhost --gui "$PLAN"
fi
echo "No display: the window opens in a virtual X server; its screenshot goes to $BUILD_DIR/demo/desktop.png"
exec xvfb-run -a -s "-screen 0 1600x1000x24" ./cadhost --gui --screenshot "$ROOT/$BUILD_DIR/demo/desktop.png" "$PLAN"
