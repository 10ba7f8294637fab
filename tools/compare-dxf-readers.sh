#!/bin/sh
# Loads the drawing of bench/bench_dxf (100,000 mixed entities, about 16 MB)
# with the host's reader, with the whole cadhost program (the staged modules
# loaded; one load a process), with dxflib's parse-only reader and with
# ezdxf, side by side:
# RUNS rounds (default 3), each starting the readers in turn, each reader in
# a process that loads the drawing once and in one that loads it LOADS times
# (default 3). Prints per reader the median seconds (elapsed and of processor
# time) of the first load of a process and of the loads after it, the median
# peak memory of a process that loads once, and the ratios to dxflib. See
# docs/dxf.md ("Reading speed").
#
#   tools/compare-dxf-readers.sh [BUILD_DIR]
#
# dxflib comes from Debian's libdxflib-dev (pkg-config dxflib); the script
# compiles tools/dxf-readers/dxflib_parse.cpp against it. ezdxf is Debian's
# python3-ezdxf. A reader that is not installed is left out.
set -e
cd "$(dirname "$0")/.."
BUILD_DIR=${1:-build}
RUNS=${RUNS:-3}
LOADS=${LOADS:-3}
BENCH=$BUILD_DIR/bench/bench_dxf
if [ ! -x "$BENCH" ]; then
  echo "no $BENCH: build the benchmarks first" >&2
  exit 2
fi
WORK=$(mktemp -d "${TMPDIR:-/tmp}/dxf-readers.XXXXXX")
trap 'rm -rf "$WORK"' EXIT

DRAWING=$WORK/drawing.dxf
"$BENCH" --write-drawing="$DRAWING"
SIZE=$(stat -c %s "$DRAWING")

READERS=host
# The whole program opening the drawing with the staged modules, in a copy
# of the application folder (it writes its settings there).
if [ -x "$BUILD_DIR/app/Sys18/cadhost" ]; then
  cp -r "$BUILD_DIR/app" "$WORK/app"
  : > "$WORK/app/Sys18/empty.scr"
  READERS="$READERS cadhost"
fi
if pkg-config --exists dxflib 2>/dev/null; then
  c++ -O2 -std=c++17 tools/dxf-readers/dxflib_parse.cpp $(pkg-config --cflags --libs dxflib) -o "$WORK/dxflib_parse"
  READERS="$READERS dxflib"
else
  echo "dxflib left out: install libdxflib-dev" >&2
fi
if /usr/bin/python3 -c 'import ezdxf' 2>/dev/null; then
  READERS="$READERS ezdxf"
else
  echo "ezdxf left out: install python3-ezdxf" >&2
fi

cat > "$WORK/ezdxf_load.py" <<'PY'
import sys, time, ezdxf
for _ in range(int(sys.argv[2])):
    t, c = time.perf_counter(), time.process_time()
    ezdxf.readfile(sys.argv[1])
    print("%.6f %.6f" % (time.perf_counter() - t, time.process_time() - c))
PY

# A process of a reader loading the drawing $2 times: a line "elapsed
# processor" per load. The peak memory (KiB) of processes that load once is
# kept in $WORK/<reader>.rss.
load() {
  case $1 in
  cadhost)
    ( cd "$WORK/app/Sys18" && /usr/bin/time -f '%e %U %S %M' -o "$WORK/cadhost.time" \
        ./cadhost --script empty.scr "$DRAWING" > /dev/null 2>&1 )
    awk '{ printf "%.6f %.6f\n", $1, $2 + $3 }' "$WORK/cadhost.time"
    awk '{ print $4 }' "$WORK/cadhost.time" > "$WORK/rss"
    return ;;
  host) set -- "$BENCH" --load="$DRAWING" --loads="$2" ;;
  dxflib) set -- "$WORK/dxflib_parse" "$DRAWING" "$2" ;;
  ezdxf) set -- /usr/bin/python3 "$WORK/ezdxf_load.py" "$DRAWING" "$2" ;;
  esac
  /usr/bin/time -f %M -o "$WORK/rss" "$@" 2>/dev/null
}

run=1
while [ "$run" -le "$RUNS" ]; do
  for reader in $READERS; do
    load "$reader" 1 >> "$WORK/$reader.first"
    cat "$WORK/rss" >> "$WORK/$reader.rss"
    if [ "$LOADS" -gt 1 ] && [ "$reader" != cadhost ]; then
      load "$reader" "$LOADS" | awk -v first="$WORK/$reader.first" -v later="$WORK/$reader.later" \
        'NR == 1 { print >> first } NR > 1 { print >> later }'
    fi
  done
  run=$((run + 1))
done

median() { sort -n | awk '{ v[NR] = $1 } END { if (NR) printf "%.3f\n", v[int((NR + 1) / 2)]; else print "-" }'; }
column() { [ -f "$2" ] && awk -v c="$1" '{ print $c }' "$2" | median || echo -; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (a + 0 > 0 && b + 0 > 0) printf "%.2f", a / b; else printf "-" }'; }

for reader in $READERS; do
  for part in first later; do
    eval "${reader}_${part}=$(column 1 "$WORK/$reader.$part") ${reader}_${part}_cpu=$(column 2 "$WORK/$reader.$part")"
  done
  eval "${reader}_rss=$(median < "$WORK/$reader.rss")"
done

value() { eval "echo \${$1:-0}"; }
echo "drawing: $SIZE bytes; $RUNS rounds, $LOADS loads in a process; medians, seconds"
echo "(first: a process's first load; later: the loads after it; x dxflib: elapsed, processor)"
printf '%-7s %16s %16s %8s %7s %16s %16s\n' reader "first (cpu)" "later (cpu)" peak-MiB x-file \
  "first x dxflib" "later x dxflib"
for reader in $READERS; do
  rss=$(value "${reader}_rss")
  printf '%-7s %16s %16s %8s %7s %16s %16s\n' "$reader" \
    "$(value "${reader}_first") ($(value "${reader}_first_cpu"))" \
    "$(value "${reader}_later") ($(value "${reader}_later_cpu"))" \
    "$(awk -v k="$rss" 'BEGIN { printf "%.1f", k / 1024 }')" "$(ratio "$(awk -v k="$rss" 'BEGIN { print k * 1024 }')" "$SIZE")" \
    "$(ratio "$(value "${reader}_first")" "$(value dxflib_first)") $(ratio "$(value "${reader}_first_cpu")" "$(value dxflib_first_cpu)")" \
    "$(ratio "$(value "${reader}_later")" "$(value dxflib_later)") $(ratio "$(value "${reader}_later_cpu")" "$(value dxflib_later_cpu)")"
done
