#!/bin/sh
# ARJ extraction speed and memory against the peer extractors.
#
# Inputs (built once into $DATA):
#   text.txt   ~20 MB of text
#   binary.bin ~20 MB of mixed binary data (structured records, incompressible
#              runs, sparse regions, text)
# each archived with ARJ method 1 (text_m1.arj, binary_m1.arj) and method 4
# (text_m4.arj, binary_m4.arj).
#
# First the decoders alone: arj_time (built beside the program) decodes each
# archive check-only (CRC taken, nothing written) against the peers
# extracting it to a pipe (`arj p`, `7zz x -so`).  Then the whole program:
# each archive is extracted by `brindlemoor -g -e -o -m0`, `arj x` and
# `7zz x` into a directory.  For both, the mean wall time of each tool and the
# ratio of ours to the fastest peer's are printed, and for the second every
# tool's peak resident memory.  Every tool's output is first compared with
# brindlemoor's, so a wrong extraction cannot pass for a fast one.
# Environment: RUNS (default 5), BENCH_OUT (scratch directory).
set -e
: "${ROOT:?run through bench/run.sh}"
: "${BRINDLEMOOR:?}" "${DATA:?}"
RUNS=${RUNS:-5}
OUT=${BENCH_OUT:-/tmp/brindlemoor-bench}/arj

for tool in hyperfine arj 7zz python3 diff; do
  command -v "$tool" >/dev/null || { echo "arj: $tool is missing (make setup)"; exit 1; }
done
[ -x "$BRINDLEMOOR" ] || { echo "arj: build first ($BRINDLEMOOR)"; exit 1; }
TIMER="$(dirname "$BRINDLEMOOR")/arj_time"
[ -x "$TIMER" ] || { echo "arj: build first ($TIMER)"; exit 1; }

# --- inputs -------------------------------------------------------------------
ARCHIVES="text_m1.arj binary_m1.arj text_m4.arj binary_m4.arj"
make_inputs() {
  python3 "$ROOT/bench/inputs.py" pair "$DATA/arjsrc"
  for m in 1 4; do
    (cd "$DATA/arjsrc" && arj a -m$m -e -y "../text_m$m.arj" text.txt >/dev/null \
      && arj a -m$m -e -y "../binary_m$m.arj" binary.bin >/dev/null)
  done
  rm -rf "$DATA/arjsrc"
}
for a in $ARCHIVES; do
  if [ ! -f "$DATA/$a" ]; then
    echo "building inputs in $DATA"
    make_inputs
    break
  fi
done

# One hyperfine run of "$@" (name command pairs); prints the means and the
# ratio of the first command's time to the fastest of the others.
compare() {
  json="$OUT/compare.json"
  hyperfine -N --style none --warmup 1 --runs "$RUNS" --export-json "$json" "$@" >/dev/null
  python3 - "$json" <<'PY'
import json, sys
results = json.load(open(sys.argv[1]))['results']
ours = results[0]['command']
r = {x['command']: x['mean'] for x in results}
best = min(v for k, v in r.items() if k != ours)
fastest = [k for k, v in r.items() if v == best][0]
for k, v in r.items():
    print('  %-12s %8.3f s' % (k, v))
print('  ratio %s / fastest peer (%s): %.2f' % (ours, fastest, r[ours] / best))
PY
}

# --- the decoders alone ---------------------------------------------------------
mkdir -p "$OUT"
echo "decoders alone (check-only) against the peers extracting to a pipe"
for input in $ARCHIVES; do
  echo "--- $input"
  compare -n arj_time "$TIMER -n $DATA/$input" \
    -n arj "sh -c 'arj p -y $DATA/$input >/dev/null'" \
    -n 7zz "sh -c '7zz x -so $DATA/$input >/dev/null 2>&1'"
done

# --- the whole program ----------------------------------------------------------
echo "the whole program against the peers, extracting to a directory"
mkdir -p "$OUT/windir"
rm -rf "$OUT/x"

# One small script per tool, taking the archive's name as $1; each extracts
# into $OUT/x.  Brindlemoor sees the data as drive d: and extracts into c:\
# (which is $OUT/x), never yielding (-m0).
{
  printf '%s\n' "BRINDLEMOOR_HEADLESS=1 BRINDLEMOOR_WINDIR='$OUT/windir' BRINDLEMOOR_DRIVES='c=$OUT/x;d=$DATA' \\"
  printf '%s\n' "  exec '$BRINDLEMOOR' -g -e -o -m0 '-pc:\\' \"d:\\\\\$1\" </dev/null 2>/dev/null"
} > "$OUT/brindlemoor.sh"
echo "cd '$OUT/x' && exec arj x -y '$DATA/'\"\$1\" >/dev/null" > "$OUT/arj.sh"
echo "exec 7zz x -y -bd -bso0 -bsp0 '-o$OUT/x' '$DATA/'\"\$1\"" > "$OUT/7zz.sh"
TOOLS="brindlemoor arj 7zz"

peak_rss() {  # tool input -> peak resident set in KB
  rm -rf "$OUT/x" && mkdir -p "$OUT/x"
  /usr/bin/time -f %M sh "$OUT/$1.sh" "$2" 2>&1 >/dev/null | tail -1
}

. "$ROOT/bench/same_outputs.sh"
same_outputs "$TOOLS" $ARCHIVES

for input in $ARCHIVES; do
  echo "--- $input ($(du -k "$DATA/$input" | cut -f1) KB)"
  set --
  for tool in $TOOLS; do set -- "$@" -n "$tool" "sh $OUT/$tool.sh $input"; done
  compare --prepare "sh -c 'rm -rf $OUT/x && mkdir -p $OUT/x'" "$@"
  line="  peak RSS KB:"
  for tool in $TOOLS; do line="$line $tool $(peak_rss "$tool" "$input")"; done
  echo "$line"
done
rm -rf "$OUT/x"
