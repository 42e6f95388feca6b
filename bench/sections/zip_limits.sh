#!/bin/sh
# Extraction against the limits rather than the peers.
#
#   mixed.zip  its one ~100 MB deflated member, extracted to a file, against
#              libdeflate-gunzip decoding the very same Deflate stream
#              (wrapped here as a gzip file) to a file: the fastest Deflate
#              decoder known, with nothing of an archive around it.
#   small.zip  1,000 members in 10 directories against bsdtar.
# Prints the mean wall time and the user + system CPU time of each, and the
# ratios brindlemoor / other for both (CPU time is the steadier figure on a
# loaded machine).  Uses the inputs of zip_deflate.sh, built here when missing.
# Before the timings, each pair's outputs are compared byte by byte.
# Environment: RUNS (default 10), BENCH_OUT (scratch directory).
set -e
: "${ROOT:?run through bench/run.sh}"
: "${BRINDLEMOOR:?}" "${DATA:?}"
RUNS=${RUNS:-10}
OUT=${BENCH_OUT:-/tmp/brindlemoor-bench}

for tool in hyperfine bsdtar libdeflate-gunzip python3 zip diff; do
  command -v "$tool" >/dev/null || { echo "zip_limits: $tool is missing (make setup)"; exit 1; }
done
[ -x "$BRINDLEMOOR" ] || { echo "zip_limits: build first ($BRINDLEMOOR)"; exit 1; }

if [ ! -f "$DATA/mixed.zip" ] || [ ! -f "$DATA/small.zip" ]; then
  echo "building inputs in $DATA"
  python3 "$ROOT/bench/inputs.py" deflate "$DATA"
  (cd "$DATA" && zip -q -6 mixed.zip mixed.bin && zip -q -6 text.zip text.txt && rm -f mixed.bin text.txt)
fi

# The deflated member of mixed.zip as a gzip file: header, the member's
# compressed bytes as they stand in the archive, CRC-32 and size.
mkdir -p "$OUT/windir"
python3 - "$DATA/mixed.zip" "$OUT/mixed.gz" <<'PY'
import struct, sys, zipfile
archive, target = sys.argv[1], sys.argv[2]
info = zipfile.ZipFile(archive).infolist()[0]
assert info.compress_type == zipfile.ZIP_DEFLATED
with open(archive, 'rb') as f:
    f.seek(info.header_offset)
    local = f.read(30)
    name_length, extra_length = struct.unpack('<HH', local[26:30])
    f.seek(info.header_offset + 30 + name_length + extra_length)
    stream = f.read(info.compress_size)
with open(target, 'wb') as g:
    g.write(b'\x1f\x8b\x08\x00\x00\x00\x00\x00\x00\x03')
    g.write(stream)
    g.write(struct.pack('<II', info.CRC, info.file_size & 0xFFFFFFFF))
PY

{
  printf '%s\n' "BRINDLEMOOR_HEADLESS=1 BRINDLEMOOR_WINDIR='$OUT/windir' BRINDLEMOOR_DRIVES='c=$OUT/x;d=$DATA' \\"
  printf '%s\n' "  exec '$BRINDLEMOOR' -g -e -o -d '-pc:\\' \"d:\\\\\$1\" </dev/null 2>/dev/null"
} > "$OUT/brindlemoor.sh"
echo "exec libdeflate-gunzip -c '$OUT/mixed.gz' > '$OUT/x/mixed.bin'" > "$OUT/libdeflate.sh"
echo "exec bsdtar -x -f '$DATA/small.zip' -C '$OUT/x'" > "$OUT/bsdtar.sh"

. "$ROOT/bench/same_outputs.sh"
same_outputs "brindlemoor libdeflate" mixed.zip
same_outputs "brindlemoor bsdtar" small.zip

compare() {  # label, then pairs of name and command; the first is brindlemoor
  label=$1; shift
  echo "--- $label"
  hyperfine -N --style none --warmup 1 --runs "$RUNS" \
    --prepare "sh -c 'rm -rf $OUT/x && mkdir -p $OUT/x'" \
    --export-json "$OUT/limits.json" "$@" 2>"$OUT/hyperfine.err" >/dev/null ||
    { cat "$OUT/hyperfine.err"; exit 1; }
  python3 - "$OUT/limits.json" <<'PY'
import json, sys
results = json.load(open(sys.argv[1]))['results']
rows = [(r['command'], r['mean'], r['user'] + r['system']) for r in results]
for name, wall, cpu in rows:
    print('  %-12s %8.3f s wall  %8.3f s cpu' % (name, wall, cpu))
(_, wall0, cpu0), (other, wall1, cpu1) = rows[0], rows[1]
print('  ratio brindlemoor / %s: %.2f wall, %.2f cpu' % (other, wall0 / wall1, cpu0 / cpu1))
PY
}

compare "mixed.zip (one ~100 MB deflated member)" \
  -n brindlemoor "sh $OUT/brindlemoor.sh mixed.zip" -n libdeflate-gunzip "sh $OUT/libdeflate.sh"
compare "small.zip (1,000 members)" \
  -n brindlemoor "sh $OUT/brindlemoor.sh small.zip" -n bsdtar "sh $OUT/bsdtar.sh"
rm -rf "$OUT/x" "$OUT/mixed.gz"
