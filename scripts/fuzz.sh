#!/bin/sh
# Every fuzzer (scripts/fuzz-targets) for a set time each, one after another:
#   scripts/fuzz.sh [SECONDS]      (default 1200, or FUZZ_SECONDS)
# Each keeps a growing corpus in build-fuzz/corpus/<name>, started from its
# seeds in tests/fuzz/corpus/<name>.  The executions and coverage of each are
# printed; a finding is kept as build-fuzz/findings/<name>/crash-* (add it to
# the seeds once fixed) and fails the run.
set -e
. "$(dirname "$0")/fuzz-build.sh"
SECONDS_EACH=${1:-${FUZZ_SECONDS:-1200}}
status=0
for name in $(fuzz_targets | cut -d' ' -f1); do
  build_fuzzer "$name"
  corpus="$BUILD/corpus/$name"; findings="$BUILD/findings/$name"
  mkdir -p "$corpus" "$findings"
  cp -n "$ROOT/tests/fuzz/corpus/$name/"* "$corpus/" 2>/dev/null || true
  log="$BUILD/fuzz_$name.log"
  echo "== fuzz_$name ($SECONDS_EACH s)"
  if "$BUILD/fuzz_$name" -max_total_time="$SECONDS_EACH" -max_len=70000 -close_fd_mask=2 \
       -print_final_stats=1 -artifact_prefix="$findings/" "$corpus" >"$log" 2>&1; then
    grep -E '^#[0-9]+[[:space:]]+DONE' "$log" | tail -n 1
  else
    tail -n 40 "$log"; status=1
  fi
done
exit $status
