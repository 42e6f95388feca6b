#!/bin/sh
# A short run of every fuzzer (scripts/fuzz-targets: name and run count) over
# its seed corpus, which holds the regression cases, in a clang build of its
# own (build-fuzz/).
set -e
. "$(dirname "$0")/fuzz-build.sh"
fuzz_targets | while read -r name runs; do
  build_fuzzer "$name"
  work=$(mktemp -d)
  cp "$ROOT/tests/fuzz/corpus/$name/"* "$work/"
  echo "== fuzz_$name ($runs runs)"
  if ! "$BUILD/fuzz_$name" -runs="$runs" -max_len=70000 -close_fd_mask=2 "$work" >"$work.log" 2>&1; then
    cat "$work.log"; rm -rf "$work" "$work.log"; exit 1
  fi
  tail -n 1 "$work.log"
  rm -rf "$work" "$work.log"
done
