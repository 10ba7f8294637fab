#!/bin/sh
# Set-up, the build of what the main job runs (tools/run-demo.sh), and the
# host in its desktop window on the sample project:
# the demo (samples/demo.scr) opens the project's plan and furnishes it while
# the window shows it, then the person has the window. As with run-demo.sh
# it runs in a copy of the application folder (build/demo/app). Without a
# display the window opens in a virtual X server and a screenshot of it at
# the demo's end is written to build/demo/desktop.png.
set -e
cd "$(dirname "$0")/.."
./tools/setup-debian.sh
WCS_BUILD_TESTS=OFF WCS_BUILD_BENCH=OFF ./tools/build.sh application
BUILD_DIR=${BUILD_DIR:-build}
ROOT=$(pwd)
mkdir -p "$BUILD_DIR/demo"
rm -rf "$BUILD_DIR/demo/app"
cp -a "$BUILD_DIR/app" "$BUILD_DIR/demo/app"
cd "$BUILD_DIR/demo/app/Sys18"
if [ -n "$DISPLAY" ] || [ -n "$WAYLAND_DISPLAY" ]; then
  exec ./cadhost --gui --script "$ROOT/samples/demo.scr"
fi
echo "No display: the window opens in a virtual X server; its screenshot goes to $BUILD_DIR/demo/desktop.png"
exec xvfb-run -a -s "-screen 0 1600x1000x24" ./cadhost --gui --script "$ROOT/samples/demo.scr" \
  --screenshot "$ROOT/$BUILD_DIR/demo/desktop.png"
