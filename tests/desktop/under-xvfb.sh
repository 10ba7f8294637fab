#!/bin/sh
# Runs a desktop test in a virtual X server. Listing the tests needs no
# display; without xvfb-run (Debian's xvfb) and without a display the test
# is skipped (exit 77, which CTest counts as skipped) with a clear message.
case "$*" in
  *--gtest_list_tests*) exec "$@" ;;
esac
if command -v xvfb-run >/dev/null 2>&1; then
  exec xvfb-run -a -s "-screen 0 1600x1000x24" "$@"
fi
if [ -n "$DISPLAY" ]; then
  exec "$@"
fi
echo "desktop test skipped: xvfb-run is missing (apt-get install xvfb xauth) and no DISPLAY is set" >&2
exit 77
