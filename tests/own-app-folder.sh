#!/bin/sh
# Runs one test of a suite whose code finds its application folder two
# levels above a file it is made of, in an application folder of the test's
# own, so the settings, block files, reports and databases one test writes
# meet no other test running beside it.
#
#   own-app-folder.sh PROGRAM ARGS...
#     The library is built into the program: the program is linked (or
#     copied) into <suite folder>/runs/<test>/Sys/ and started from there.
#   own-app-folder.sh --release RELEASE PROGRAM ARGS...
#     The program loads modules of the staged release folder RELEASE, which
#     find their application folder above their own files: the test gets
#     <folder of PROGRAM>/runs/<program>/<test>/app/ with the program and
#     links to the release folder's libraries in app/Sys18 (found first,
#     through LD_LIBRARY_PATH), copies of the staged application folder's
#     files (links to its programs) and links to its folders, for reading;
#     WCS_APP_DIR names it.
#
# The folder, with the test's temporary folder (TMPDIR) inside it, starts
# empty every run and goes after a passing run; a failing run leaves it for
# a look. Listing the tests runs the program in place.
set -e
release=
if [ "$1" = --release ]; then
  release=$2
  shift 2
fi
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
name=$(printf '%s' "$test" | tr -c 'A-Za-z0-9_.-' '_')
link() { ln -f "$1" "$2" 2>/dev/null || cp -p "$1" "$2"; }
if [ -n "$release" ]; then
  run=$(dirname "$program")/runs/$(basename "$program")/$name
  rm -rf "$run"
  sys=$run/app/$(basename "$release")
  mkdir -p "$sys"
  staged=$(dirname "$release")
  for entry in "$staged"/*; do
    if [ "$entry" = "$release" ]; then
      continue
    elif [ -d "$entry" ]; then
      ln -s "$entry" "$run/app/"
    elif [ -x "$entry" ]; then
      link "$entry" "$run/app/"
    else
      cp -p "$entry" "$run/app/"
    fi
  done
  for library in "$release"/*.so; do
    link "$library" "$sys/"
  done
  LD_LIBRARY_PATH=$sys${LD_LIBRARY_PATH:+:$LD_LIBRARY_PATH}
  WCS_APP_DIR=$run/app
  export LD_LIBRARY_PATH WCS_APP_DIR
else
  run=$(dirname "$(dirname "$program")")/runs/$name
  rm -rf "$run"
  sys=$run/Sys
  mkdir -p "$sys"
fi
link "$program" "$sys/"
# Its temporary files too, so that they go with the folder.
TMPDIR=$run/tmp
mkdir -p "$TMPDIR"
export TMPDIR
status=0
"$sys/$(basename "$program")" "$@" || status=$?
[ "$status" -ne 0 ] || rm -rf "$run"
exit "$status"
