#!/bin/sh
# ZIP extraction speed and memory against the peer extractors.
#
# Inputs (built once into $DATA):
#   mixed.zip  one ~100 MB deflated member of mixed binary data (incompressible
#              runs, structured records, text, sparse regions)
#   text.zip   one ~20 MB deflated text member
#   small.zip  1,000 small files in 10 directories
# Each input is extracted by `brindlemoor -g -e -o -d`, `unzip -o`, `bsdtar -x`
# and `7zz x`; the mean wall time of each, the ratio of brindlemoor's time to
# the fastest peer's, and every tool's peak resident memory are printed.  First
# every tool's output is compared with brindlemoor's, file by file and byte by
# byte.
# Environment: RUNS (default 5), BENCH_OUT (scratch directory).
set -e
: "${ROOT:?run through bench/run.sh}"
: "${BRINDLEMOOR:?}" "${DATA:?}"
RUNS=${RUNS:-5}
OUT=${BENCH_OUT:-/tmp/brindlemoor-bench}

for tool in hyperfine unzip bsdtar 7zz python3 zip diff; do
  command -v "$tool" >/dev/null || { echo "zip_deflate: $tool is missing (make setup)"; exit 1; }
done
[ -x "$BRINDLEMOOR" ] || { echo "zip_deflate: build first ($BRINDLEMOOR)"; exit 1; }

# --- inputs -------------------------------------------------------------------
make_inputs() {
  python3 "$ROOT/bench/inputs.py" deflate "$DATA"
  (cd "$DATA" && zip -q -6 mixed.zip mixed.bin && zip -q -6 text.zip text.txt && rm -f mixed.bin text.txt)
}
if [ ! -f "$DATA/mixed.zip" ] || [ ! -f "$DATA/text.zip" ] || [ ! -f "$DATA/small.zip" ]; then
  echo "building inputs in $DATA"
  make_inputs
fi

# --- runs ---------------------------------------------------------------------
mkdir -p "$OUT/windir"
rm -rf "$OUT/x"

# One small script per tool, taking the input's name as $1; each extracts
# into $OUT/x.  Brindlemoor sees the data as drive d: and extracts into
# c:\ (which is $OUT/x).
{
  printf '%s\n' "BRINDLEMOOR_HEADLESS=1 BRINDLEMOOR_WINDIR='$OUT/windir' BRINDLEMOOR_DRIVES='c=$OUT/x;d=$DATA' \\"
  printf '%s\n' "  exec '$BRINDLEMOOR' -g -e -o -d '-pc:\\' \"d:\\\\\$1\" </dev/null 2>/dev/null"
} > "$OUT/brindlemoor.sh"
echo "exec unzip -o -q '$DATA/'\"\$1\" -d '$OUT/x'" > "$OUT/unzip.sh"
echo "exec bsdtar -x -f '$DATA/'\"\$1\" -C '$OUT/x'" > "$OUT/bsdtar.sh"
echo "exec 7zz x -y -bd -bso0 -bsp0 '-o$OUT/x' '$DATA/'\"\$1\"" > "$OUT/7zz.sh"
TOOLS="brindlemoor unzip bsdtar 7zz"

peak_rss() {  # tool input -> peak resident set in KB
  rm -rf "$OUT/x" && mkdir -p "$OUT/x"
  /usr/bin/time -f %M sh "$OUT/$1.sh" "$2" 2>&1 >/dev/null | tail -1
}

. "$ROOT/bench/same_outputs.sh"
same_outputs "$TOOLS" mixed.zip text.zip small.zip

for input in mixed.zip text.zip small.zip; do
  echo "--- $input ($(du -k "$DATA/$input" | cut -f1) KB)"
  set --
  for tool in $TOOLS; do set -- "$@" -n "$tool" "sh $OUT/$tool.sh $input"; done
  hyperfine -N --style none --warmup 1 --runs "$RUNS" \
    --prepare "sh -c 'rm -rf $OUT/x && mkdir -p $OUT/x'" \
    --export-json "$OUT/$input.json" "$@" 2>"$OUT/hyperfine.err" >/dev/null ||
    { cat "$OUT/hyperfine.err"; exit 1; }
  grep -qi outlier "$OUT/hyperfine.err" && echo "  (timings disturbed by other load; ratios are the useful figure)"
  python3 - "$OUT/$input.json" <<'EOF'
import json, sys
r = {x['command']: x['mean'] for x in json.load(open(sys.argv[1]))['results']}
best = min(v for k, v in r.items() if k != 'brindlemoor')
fastest = [k for k, v in r.items() if v == best][0]
for k, v in r.items():
    print('  %-12s %8.3f s' % (k, v))
print('  ratio brindlemoor / fastest peer (%s): %.2f' % (fastest, r['brindlemoor'] / best))
EOF
  line="  peak RSS KB:"
  for tool in $TOOLS; do line="$line $tool $(peak_rss "$tool" "$input")"; done
  echo "$line"
done
rm -rf "$OUT/x"
