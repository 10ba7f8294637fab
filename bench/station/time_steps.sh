#!/bin/sh
# Builds the station plan of make_station.py at scales 1 and 4 and times
# each step in cadhost as processor time (user + system) on one pinned
# core: every step runs on the drawing the step before it saved (a side
# step's drawing goes no further), and its time is the median over RUNS
# rounds (default 5) of its run less a run in the same round that only loads
# that drawing and saves it. The chain of steps runs once at each scale
# first; then each step is timed round by round, the scales in turn within a
# round and the step right after its baseline run, so that both scales, and
# a step and its baseline, meet the machine in the same state. The load of
# the whole plan is timed against a process that opens no drawing, its save
# against a load alone. A timed run saves into a folder made for it and
# removed after it with all that is in it: a save under another name takes
# along the files kept beside the drawing, and fails on those an earlier
# run left there. A run that fails, or whose script the host could not
# follow (a "ui: error" line), stops the script. The load average is
# printed to standard error at the start and the end of the timing.
# Prints one table row per step: seconds at each scale and their ratio,
# then the wall-clock seconds of the step's runs (the BIM export writes to
# a SQLite file in TMPDIR, on whatever disk that is).
# The BIM export's database is the script's own, whatever the folder's
# settings name: the copy's settings name it in place of theirs, standard
# error names it at the start, and the script stops when the chain's export
# left it without a row.
#
#   bench/station/time_steps.sh [APP_DIR] [CORE]
#
# APP_DIR is the staged application folder (default build/app); the runs
# work in a copy of it. CORE is the processor to pin to (default 0).
# SCALES (default "1 4") chooses the scales; the growth column needs 1 and 4.
# KEEP=1 leaves the work folder with every step's drawing (to profile a step).
# ONLY="STEP ..." times only those steps (every step still runs once).
set -e
HERE=$(cd "$(dirname "$0")" && pwd)
APP=$(cd "${1:-$HERE/../../build/app}" && pwd)
CORE=${2:-0}
RUNS=${RUNS:-5}
SCALES=${SCALES:-1 4}
[ -x "$APP/Sys18/cadhost" ] || { echo "no $APP/Sys18/cadhost: build the application first" >&2; exit 2; }
WORK=$(mktemp -d "${TMPDIR:-/tmp}/station.XXXXXX")
if [ -n "$KEEP" ]; then
  echo "the drawings stay in $WORK" >&2
else
  trap 'rm -rf "$WORK"' EXIT
fi
cp -r "$APP" "$WORK/app"
RELEASE=$WORK/app/Sys18
: > "$RELEASE/empty.scr"

# BIMOutput writes into a SQLite file of the shipped tables, named in the
# settings as a deployment names its server; every run starts from it empty.
# The folder's settings may name another database (the guide's try-out file,
# say), which the export would fill, or fail on the rows it holds.
BIM=$WORK/bim.db
SETTINGS=$WORK/app/OstrelWeakCurrent.ini
# Names ours in the copy's settings as the host reads them (CIniFile): only
# the first [BIMDatabase] section counts, and in it the first
# ConnectionString; names match ignoring case, trimmed of blanks; a line
# starting with ';' is a comment; a header needs no ']'. Ours goes at the top
# of that section, and no other ConnectionString of such a section stays; a
# file without one gets the section at its end. The names sought are ASCII,
# so the lines are matched as bytes and the others kept as they are (GBK, or
# UTF-8 after a byte-order mark; CR LF).
name_bim_database() {
  [ -e "$SETTINGS" ] || : > "$SETTINGS"
  LC_ALL=C awk -v entry="ConnectionString=Provider=Microsoft.Jet.OLEDB.4.0;Data Source=$BIM" '
    function trim(text) { gsub(/^[ \t\r\v\f]+|[ \t\r\v\f]+$/, "", text); return text }
    {
      line = $0
      if (NR == 1) sub(/^\357\273\277/, "", line)
      trimmed = trim(line)
      if (substr(trimmed, 1, 1) == "[") {
        name = substr(trimmed, 2)
        if (index(name, "]")) name = substr(name, 1, index(name, "]") - 1)
        inside = tolower(trim(name)) == "bimdatabase"
        print
        if (inside && !named) { print entry "\r"; named = 1 }
        next
      }
      equals = index(line, "=")
      if (inside && equals && substr(trimmed, 1, 1) != ";" &&
          tolower(trim(substr(line, 1, equals - 1))) == "connectionstring") next
      print
    }
    END { if (!named) printf "[BIMDatabase]\r\n%s\r\n", entry }
  ' "$SETTINGS" > "$SETTINGS.new"
  mv "$SETTINGS.new" "$SETTINGS"
}
name_bim_database
echo "BIMOutput writes into $BIM" >&2
empty_bim_database() {
  rm -f "$BIM"
  sqlite3 "$BIM" < "$WORK/app/resources/OstrelWeakCurrent_x64/BimTables-SQLite.sql"
}
# Stops the script when the export left the benchmark's database empty: it
# wrote elsewhere, and its time is not the export's.
check_bim_rows() {
  rows=0
  for table in $(sqlite3 "$BIM" "SELECT name FROM sqlite_master WHERE type = 'table'"); do
    rows=$((rows + $(sqlite3 "$BIM" "SELECT count(*) FROM [$table]")))
  done
  [ "$rows" -gt 0 ] || { echo "BIMOutput wrote no row into $BIM: see [BIMDatabase] in $SETTINGS" >&2; exit 1; }
}

# "CPU WALL" of one run of cadhost with these arguments (in the release
# folder). PREPARE, when set, is run before it.
run() {
  [ -z "$PREPARE" ] || $PREPARE
  ( cd "$RELEASE" && taskset -c "$CORE" /usr/bin/time -f '%U %S %e' -o "$WORK/time" ./cadhost "$@" \
      > "$WORK/out" 2> "$WORK/err" ) || { echo "cadhost $* failed:" >&2; tail -5 "$WORK/err" >&2; exit 1; }
  if grep -q "ui: error" "$WORK/err"; then
    echo "cadhost $* did not follow its script:" >&2; grep "ui: error" "$WORK/err" | head -5 >&2; exit 1
  fi
  awk '{ printf "%.3f %.2f\n", $1 + $2, $3 }' "$WORK/time"
}
# The line of "CPU WALL" lines with the median CPU.
median() { sort -n "$1" | awk '{ v[NR] = $0 } END { print v[int((NR + 1) / 2)] }'; }
# The median over the rounds of the CPU of file 1's run less file 2's run of
# the same round: a slow round slows both, and cancels in the difference.
paired_minus() {
  paste -d' ' "$1" "$2" | awk '{ print $1 - $3 }' | sort -n |
    awk '{ v[NR] = $0 } END { d = v[int((NR + 1) / 2)]; printf "%.2f", d < 0 ? 0 : d }'
}
load_average() { cut -d' ' -f1-3 /proc/loadavg; }

# Each scale's chain once: the drawing every step opens, and the plan's last.
PREPARE=
SIDE_STEPS=" $(python3 "$HERE/make_station.py" --side) "
for scale in $SCALES; do
  folder=$WORK/s$scale
  STEPS=$(python3 "$HERE/make_station.py" "$scale" "$folder")
  # The plan is drawn into a new drawing; every other step opens the last.
  run --script "$folder/plan.scr" --save "$folder/plan.dxf" > /dev/null
  drawing=$folder/plan.dxf
  for step in $STEPS; do
    [ "$step" = plan ] && continue
    echo "$drawing" > "$folder/$step.opens"
    [ "$step" = BIMOutput ] && PREPARE=empty_bim_database
    run --script "$folder/$step.scr" --save "$folder/$step.dxf" "$drawing" > /dev/null
    PREPARE=
    [ "$step" != BIMOutput ] || check_bim_rows
    case "$SIDE_STEPS" in *" $step "*) ;; *) drawing=$folder/$step.dxf ;; esac
  done
  echo "$drawing" > "$folder/whole.opens"
  echo "scale $scale: $(wc -c < "$drawing") bytes, $(grep -c OSTRELRDDEVICE "$drawing" || true) device entity lines" >&2
done

# Rounds of measures at every scale in turn: the arguments are pairs of a
# measure's name and the function that runs it once, appending a "CPU WALL"
# line to WORK/<name>.<scale>. A step and its baseline go in the same round,
# one right after the other, so that the difference of the two does not take
# in how the machine drifted between them.
rounds() {
  round=0
  while [ "$round" -lt "$RUNS" ]; do
    for scale in $SCALES; do
      folder=$WORK/s$scale
      name=
      for word in "$@"; do
        if [ -z "$name" ]; then
          name=$word
        else
          "$word" >> "$WORK/$name.$scale"
          name=
        fi
      done
    done
    round=$((round + 1))
  done
}
# "CPU WALL" of a run of script $1 on drawing $2 that saves it into a new
# folder, removed with all that is in it after the run: a save does not
# replace a file its run did not write, the drawing or one that follows it
# (its routes, say), and the chain's drawings, which the later steps open,
# stay as the chain left them.
saving_run() {
  saved=$(mktemp -d "$WORK/run.XXXXXX")
  run --script "$1" --save "$saved/saved.dxf" "$2"
  rm -rf "$saved"
}
step_baseline() { saving_run empty.scr "$(cat "$folder/$step.opens")"; }
step_run() {
  [ "$step" = BIMOutput ] && PREPARE=empty_bim_database
  saving_run "$folder/$step.scr" "$(cat "$folder/$step.opens")"
  PREPARE=
}
bare_run() { run --script empty.scr; }
loaded_run() { run --script empty.scr "$(cat "$folder/whole.opens")"; }
saved_run() { saving_run empty.scr "$(cat "$folder/whole.opens")"; }

echo "load average at the start of the timing: $(load_average)" >&2
for step in $STEPS; do
  [ "$step" = plan ] && continue
  [ -z "$ONLY" ] || case " $ONLY " in *" $step "*) ;; *) continue ;; esac
  rounds "$step.base" step_baseline "$step" step_run
  for scale in $SCALES; do
    worked=$(median "$WORK/$step.$scale")
    echo "$step $(paired_minus "$WORK/$step.$scale" "$WORK/$step.base.$scale") ${worked#* }" >> "$WORK/times$scale"
  done
done
rounds bare bare_run loaded loaded_run saved saved_run
for scale in $SCALES; do
  echo "load $(paired_minus "$WORK/loaded.$scale" "$WORK/bare.$scale") -" >> "$WORK/times$scale"
  echo "save $(paired_minus "$WORK/saved.$scale" "$WORK/loaded.$scale") -" >> "$WORK/times$scale"
done
echo "load average at the end of the timing: $(load_average)" >&2

# One line per step: its name, then seconds and wall seconds per scale.
set -- $SCALES
table=$WORK/times$1
shift
for scale in "$@"; do
  cut -d' ' -f2- "$WORK/times$scale" | paste -d' ' "$table" - > "$WORK/joined.$scale"
  table=$WORK/joined.$scale
done
set -- $SCALES
echo "| step |$(for s in "$@"; do printf ' %sx (s) |' "$s"; done) growth |$(for s in "$@"; do printf ' %sx wall (s) |' "$s"; done)"
echo "|---|$(for s in "$@"; do printf -- '---:|'; done)---:|$(for s in "$@"; do printf -- '---:|'; done)"
awk -v n="$#" '{
  line = "| " $1 " |"
  for (i = 0; i < n; i++) line = line " " $(2 + 2 * i) " |"
  growth = (n == 2 && $2 > 0) ? sprintf("%.1f", $4 / $2) : "-"
  line = line " " growth " |"
  for (i = 0; i < n; i++) line = line " " $(3 + 2 * i) " |"
  print line
}' "$table"
