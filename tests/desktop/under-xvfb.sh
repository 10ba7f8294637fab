#!/bin/sh
# Runs a desktop test in a virtual X server of its own. Listing the tests
# needs no display; without Xvfb (Debian's xvfb) and without a display the
# test is skipped (exit 77, which CTest counts as skipped) with a clear
# message.
#
# The server picks a free display number itself and says which
# (-displayfd): xvfb-run -a looks for a free number first and starts the
# server after, so two tests starting at once could take one number, and
# one of them then met the other's server and its cookie. The server does
# not reset when its last client goes (-noreset): a test that ends a
# session's window and starts the next one connects again at once.
case "$*" in
  *--gtest_list_tests*) exec "$@" ;;
esac
if command -v Xvfb >/dev/null 2>&1; then
  work=$(mktemp -d "${TMPDIR:-/tmp}/under-xvfb.XXXXXX") || exit 1
  mkfifo "$work/display"
  Xvfb -displayfd 3 -screen 0 1600x1000x24 -nolisten tcp -noreset 3>"$work/display" 2>"$work/server.log" &
  server=$!
  read -r number <"$work/display"
  if [ -z "$number" ]; then
    cat "$work/server.log" >&2
    rm -rf "$work"
    echo "desktop test: the virtual X server did not start" >&2
    exit 1
  fi
  DISPLAY=":$number" "$@"
  status=$?
  kill "$server" 2>/dev/null
  wait "$server" 2>/dev/null
  rm -rf "$work"
  exit $status
fi
if [ -n "$DISPLAY" ]; then
  exec "$@"
fi
echo "desktop test skipped: Xvfb is missing (apt-get install xvfb) and no DISPLAY is set" >&2
exit 77
