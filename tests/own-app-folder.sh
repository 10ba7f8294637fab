#!/bin/sh
# Runs one test of a suite whose code finds its application folder two
# levels above the program's file (CAppDirectoryUtil) in an application
# folder of the test's own: the program is linked (or copied) into
# <suite folder>/runs/<test>/Sys/ and started from there, so the settings,
# block files, reports and databases one test writes meet no other test
# running beside it. The folder starts empty every run and goes after a
# passing run; a failing run leaves it for a look. Listing the tests runs the
# program in place.
set -e
program=$1
shift
case "$*" in
  *--gtest_list_tests*) exec "$program" "$@" ;;
esac
test=
for arg in "$@"; do
  case "$arg" in
    --gtest_filter=*) test=${arg#--gtest_filter=} ;;
  esac
done
[ -n "$test" ] || exec "$program" "$@"
suite=$(dirname "$(dirname "$program")")
app=$suite/runs/$(printf '%s' "$test" | tr -c 'A-Za-z0-9_.-' '_')
rm -rf "$app"
mkdir -p "$app/Sys"
ln -f "$program" "$app/Sys/" 2>/dev/null || cp -p "$program" "$app/Sys/"
status=0
"$app/Sys/$(basename "$program")" "$@" || status=$?
[ "$status" -ne 0 ] || rm -rf "$app"
exit "$status"
