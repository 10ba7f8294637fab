#!/bin/sh
# Builds the station plan of make_station.py at scales 1 and 4 and times
# each step in cadhost as processor time (user + system) on one pinned
# core: every step runs on the drawing the step before it saved, and its
# time is the median of RUNS runs (default 5) less the median of as many
# runs that only load that drawing and save it. The load of the whole plan
# is timed against a process that opens no drawing, its save against a
# load alone.
# Prints one table row per step: seconds at 1 and at 4 and their ratio.
#
#   bench/station/time_steps.sh [APP_DIR] [CORE]
#
# APP_DIR is the staged application folder (default build/app); the runs
# work in a copy of it. CORE is the processor to pin to (default 0).
set -e
HERE=$(cd "$(dirname "$0")" && pwd)
APP=$(cd "${1:-$HERE/../../build/app}" && pwd)
CORE=${2:-0}
RUNS=${RUNS:-5}
[ -x "$APP/Sys18/cadhost" ] || { echo "no $APP/Sys18/cadhost: build the application first" >&2; exit 2; }
WORK=$(mktemp -d "${TMPDIR:-/tmp}/station.XXXXXX")
trap 'rm -rf "$WORK"' EXIT
cp -r "$APP" "$WORK/app"
RELEASE=$WORK/app/Sys18
: > "$RELEASE/empty.scr"

# The median processor seconds of RUNS runs of cadhost with these arguments
# (in the release folder); a run that fails stops the script.
cpu() {
  i=0
  while [ "$i" -lt "$RUNS" ]; do
    ( cd "$RELEASE" && taskset -c "$CORE" /usr/bin/time -f '%U %S' -o "$WORK/time" ./cadhost "$@" \
        > "$WORK/out" 2> "$WORK/err" ) || { echo "cadhost $* failed:" >&2; tail -5 "$WORK/err" >&2; exit 1; }
    awk '{ printf "%.3f\n", $1 + $2 }' "$WORK/time"
    i=$((i + 1))
  done | sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'
}
minus() { awk -v a="$1" -v b="$2" 'BEGIN { d = a - b; printf "%.2f", d < 0 ? 0 : d }'; }

STEPS=
for scale in 1 4; do
  STEPS=$(python3 "$HERE/make_station.py" "$scale" "$WORK/s$scale")
  # The trays are drawn into a new drawing; every other step opens the last.
  cpu --script "$WORK/s$scale/trays.scr" --save "$WORK/s$scale/trays.dxf" > /dev/null
  drawing=$WORK/s$scale/trays.dxf
  for step in $STEPS; do
    [ "$step" = trays ] && continue
    baseline=$(cpu --script empty.scr --save "$WORK/s$scale/again.dxf" "$drawing")
    worked=$(cpu --script "$WORK/s$scale/$step.scr" --save "$WORK/s$scale/$step.dxf" "$drawing")
    echo "$step $(minus "$worked" "$baseline")" >> "$WORK/times$scale"
    drawing=$WORK/s$scale/$step.dxf
  done
  # The whole plan's load and save.
  bare=$(cpu --script empty.scr)
  loaded=$(cpu --script empty.scr "$drawing")
  saved=$(cpu --script empty.scr --save "$WORK/s$scale/again.dxf" "$drawing")
  echo "load $(minus "$loaded" "$bare")" >> "$WORK/times$scale"
  echo "save $(minus "$saved" "$loaded")" >> "$WORK/times$scale"
  echo "scale $scale: $(wc -c < "$drawing") bytes, $(grep -c OSTRELRDDEVICE "$drawing" || true) device entity lines" >&2
done

echo "| step | 1x (s) | 4x (s) | growth |"
echo "|---|---:|---:|---:|"
paste -d' ' "$WORK/times1" "$WORK/times4" |
  awk '{ printf "| %s | %s | %s | %s |\n", $1, $2, $4, $2 > 0 ? sprintf("%.1f", $4 / $2) : "-" }'
