#!/bin/sh
# The Deflate decoder alone against the peers' whole extraction to a pipe.
#
# inflate_time decodes every deflated member of an input through InputBuffer,
# the window and OutputBuffer with the CRC-32 (check-only: nothing written);
# each peer extracts the same archive to standard output, thrown away.  Uses
# the inputs of zip_deflate.sh (run that section first).  Prints the mean wall
# time of each and the ratio of the decoder's time to the fastest peer's.
# Environment: RUNS (default 5).
set -e
: "${ROOT:?run through bench/run.sh}"
: "${BRINDLEMOOR:?}" "${DATA:?}"
RUNS=${RUNS:-5}
TIMER="$(dirname "$BRINDLEMOOR")/inflate_time"
[ -x "$TIMER" ] || { echo "zip_inflate_core: build first ($TIMER)"; exit 1; }
OUT=$(mktemp -d)
for input in mixed.zip text.zip; do
  [ -f "$DATA/$input" ] || { echo "zip_inflate_core: $DATA/$input missing (run zip_deflate first)"; continue; }
  echo "--- $input"
  hyperfine -N --style none --warmup 1 --runs "$RUNS" --export-json "$OUT/r.json" \
    -n inflate "$TIMER -n $DATA/$input" \
    -n unzip "sh -c 'unzip -p $DATA/$input >/dev/null'" \
    -n bsdtar "sh -c 'bsdtar -x -O -f $DATA/$input >/dev/null'" \
    -n 7zz "sh -c '7zz x -so $DATA/$input >/dev/null 2>&1'" >/dev/null
  python3 - "$OUT/r.json" <<'PY'
import json, sys
r = {x['command']: x['mean'] for x in json.load(open(sys.argv[1]))['results']}
best = min(v for k, v in r.items() if k != 'inflate')
fastest = [k for k, v in r.items() if v == best][0]
for k, v in r.items():
    print('  %-8s %8.3f s' % (k, v))
print('  ratio inflate / fastest peer (%s): %.2f' % (fastest, r['inflate'] / best))
PY
done
rm -rf "$OUT"
