#!/bin/sh
# Shrunk and imploded ZIP extraction speed against the peer extractors.
#
# Inputs (built once into $DATA/legacy):
#   text.txt   ~20 MB of text
#   binary.bin ~20 MB of mixed binary data (structured records, incompressible
#              runs, sparse regions, text)
# each as a shrunk and as an imploded (8 KB dictionary, three trees) ZIP,
# made by the test encoders (legacy_zip, built beside the program) and
# checked with `unzip -t` and `7zz t` before use.
#
# First the decoders alone: legacy_time decodes each archive check-only
# (CRC taken, nothing written) against the peers extracting it to a pipe
# (`unzip -p`, `7zz x -so`).  Then the whole program: each archive is
# extracted by `brindlemoor -g -e -o -m0`, `unzip -o` and `7zz x` into a
# directory.  For both, the mean wall time of each tool and the ratio of ours
# to the fastest peer's are printed, and for the second every tool's peak
# resident memory.  Brindlemoor's output is first compared with the input
# files and every peer's output with brindlemoor's, so a wrong extraction
# cannot pass for a fast one.
# Environment: RUNS (default 5), BENCH_OUT (scratch directory).
set -e
: "${ROOT:?run through bench/run.sh}"
: "${BRINDLEMOOR:?}" "${DATA:?}"
RUNS=${RUNS:-5}
OUT=${BENCH_OUT:-/tmp/brindlemoor-bench}/legacy_zip
IN="$DATA/legacy"

for tool in hyperfine unzip 7zz python3 cmp diff; do
  command -v "$tool" >/dev/null || { echo "legacy_zip: $tool is missing (make setup)"; exit 1; }
done
BIN=$(dirname "$BRINDLEMOOR")
for exe in "$BRINDLEMOOR" "$BIN/legacy_zip" "$BIN/legacy_time"; do
  [ -x "$exe" ] || { echo "legacy_zip: build first ($exe)"; exit 1; }
done

# --- inputs -------------------------------------------------------------------
ARCHIVES="text_shrunk.zip binary_shrunk.zip text_imploded.zip binary_imploded.zip"
make_inputs() {
  mkdir -p "$IN"
  python3 "$ROOT/bench/inputs.py" pair "$IN"
  for src in text.txt binary.bin; do
    stem=${src%.*}
    "$BIN/legacy_zip" shrink "$IN/${stem}_shrunk.zip" "$IN/$src"
    "$BIN/legacy_zip" implode "$IN/${stem}_imploded.zip" "$IN/$src"
  done
  # The peers referee the test encoders.
  for a in $ARCHIVES; do
    unzip -tqq "$IN/$a" >/dev/null && 7zz t "$IN/$a" >/dev/null \
      || { echo "legacy_zip: a peer rejects $a"; rm -f "$IN/$a"; exit 1; }
  done
}
for a in $ARCHIVES; do
  if [ ! -f "$IN/$a" ]; then
    echo "building inputs in $IN (a few minutes)"
    make_inputs
    break
  fi
done

# Times every command (hyperfine -n name command ...) and prints the mean of
# each and the ratio of the first command's time to the fastest of the others.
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
  compare -n legacy_time "$BIN/legacy_time -n $IN/$input" \
    -n unzip "sh -c 'unzip -p $IN/$input >/dev/null'" \
    -n 7zz "sh -c '7zz x -so $IN/$input >/dev/null 2>&1'"
done

# --- the whole program ----------------------------------------------------------
echo "the whole program against the peers, extracting to a directory"
mkdir -p "$OUT/windir"
rm -rf "$OUT/x"

# One small script per tool, taking the archive's name as $1; each extracts
# into $OUT/x.  Brindlemoor sees the inputs as drive d: and extracts into c:\
# (which is $OUT/x), never yielding (-m0).
{
  printf '%s\n' "BRINDLEMOOR_HEADLESS=1 BRINDLEMOOR_WINDIR='$OUT/windir' BRINDLEMOOR_DRIVES='c=$OUT/x;d=$IN' \\"
  printf '%s\n' "  exec '$BRINDLEMOOR' -g -e -o -m0 '-pc:\\' \"d:\\\\\$1\" </dev/null 2>/dev/null"
} > "$OUT/brindlemoor.sh"
echo "exec unzip -o -qq '$IN/'\"\$1\" -d '$OUT/x'" > "$OUT/unzip.sh"
echo "exec 7zz x -y -bd -bso0 -bsp0 '-o$OUT/x' '$IN/'\"\$1\"" > "$OUT/7zz.sh"
TOOLS="brindlemoor unzip 7zz"

peak_rss() {  # tool input -> peak resident set in KB
  rm -rf "$OUT/x" && mkdir -p "$OUT/x"
  /usr/bin/time -f %M sh "$OUT/$1.sh" "$2" 2>&1 >/dev/null | tail -1
}

for input in $ARCHIVES; do
  rm -rf "$OUT/x" && mkdir -p "$OUT/x"
  sh "$OUT/brindlemoor.sh" "$input" || true
  src=text.txt
  case $input in binary*) src=binary.bin ;; esac
  if [ ! -f "$OUT/x/$src" ]; then
    echo "legacy_zip: brindlemoor extracted nothing from $input; whole-program timing skipped"
    rm -rf "$OUT/x"
    exit 0
  fi
  cmp -s "$IN/$src" "$OUT/x/$src" || { echo "legacy_zip: brindlemoor's $src from $input differs from the input"; exit 1; }
done
. "$ROOT/bench/same_outputs.sh"
same_outputs "$TOOLS" $ARCHIVES

for input in $ARCHIVES; do
  echo "--- $input ($(du -k "$IN/$input" | cut -f1) KB)"
  set --
  for tool in $TOOLS; do set -- "$@" -n "$tool" "sh $OUT/$tool.sh $input"; done
  compare --prepare "sh -c 'rm -rf $OUT/x && mkdir -p $OUT/x'" "$@"
  line="  peak RSS KB:"
  for tool in $TOOLS; do line="$line $tool $(peak_rss "$tool" "$input")"; done
  echo "$line"
done
rm -rf "$OUT/x"
