#!/bin/sh
# Runs a test with a temporary folder of its own (TMPDIR), which goes after
# a passing run; a failing run leaves it for a look. The scratch folders a
# test makes with the usual temporary-file calls, and those of the programs
# it starts, land there, so a suite run leaves nothing behind in the
# machine's temporary folder however many times it runs. The host's
# registry (CADHOST_REGISTRY) is kept there too: copies of one test run side
# by side never share it, and no run sees what an earlier one recorded.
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
CADHOST_REGISTRY=$TMPDIR/registry
export TMPDIR CADHOST_REGISTRY
status=0
"$@" || status=$?
[ "$status" -ne 0 ] || rm -rf "$TMPDIR"
exit "$status"
