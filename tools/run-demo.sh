#!/bin/sh
# Set-up, the build of what the main job runs (the host, the modules, the
# launcher and the staged application folder; no test or benchmark) and the
# main job: the host with the modules on the sample project. The demo places
# devices, which records their last use in the project database, so it runs
# in a copy of the application folder (build/demo/app) and the staged one
# stays as the build made it; the furnished plan and its picture go to
# build/demo/. tools/run-tests.sh builds the rest.
set -e
cd "$(dirname "$0")/.."
./tools/setup-debian.sh
WCS_BUILD_TESTS=OFF WCS_BUILD_BENCH=OFF ./tools/build.sh application
BUILD_DIR=${BUILD_DIR:-build}
mkdir -p "$BUILD_DIR/demo"
rm -rf "$BUILD_DIR/demo/app"
cp -a "$BUILD_DIR/app" "$BUILD_DIR/demo/app"
# The plan is furnished anew each run: a save onto a file that is not the
# drawing's own asks first, which a script cannot answer.
rm -f "$BUILD_DIR/demo/demo.dxf"
cd "$BUILD_DIR/demo/app/Sys18"
./cadhost --script "$OLDPWD/samples/demo.scr" --save "$OLDPWD/$BUILD_DIR/demo/demo.dxf" \
  --render "$OLDPWD/$BUILD_DIR/demo/demo.png"
