#!/bin/sh
# Runs a test with a temporary folder of its own (TMPDIR), which goes after
# a passing or skipped run (CTest's skip code here, 77); a failing run
# leaves it for a look. The scratch folders a
# test makes with the usual temporary-file calls, and those of the programs
# it starts, land there, so a suite run leaves nothing behind in the
# machine's temporary folder however many times it runs. The host's
# registry (CADHOST_REGISTRY) is kept there too: copies of one test run side
# by side never share it, and no run sees what an earlier one recorded. Every
# test of the suite goes through it: the scripts, and each case of the
# GoogleTest suites (cmake/WcsModule.cmake), whose work in the temporary
# folder (the automatic-save folder among it) is then never the user's.
#
#   own-temp-folder.sh NAME PROGRAM ARGS...
#
# The output guard (tools/output-guard.py) gives a TMPDIR of its own to
# collect what the tests wrote, with WCS_STABLE_TEMP_NAMES set: that one is
# kept as it is.
set -e
name=$1
shift
[ -z "$WCS_STABLE_TEMP_NAMES" ] || exec "$@"
TMPDIR=$(mktemp -d "${TMPDIR:-/tmp}/wcs-$name.XXXXXX")
# Other users pass through it, as through the machine's temporary folder, but
# may not look inside: tests that act as another user reach their folders.
chmod 711 "$TMPDIR"
CADHOST_REGISTRY=$TMPDIR/registry
export TMPDIR CADHOST_REGISTRY
status=0
"$@" || status=$?
[ "$status" -ne 0 ] && [ "$status" -ne 77 ] || rm -rf "$TMPDIR"
exit "$status"
