#!/bin/sh
# A short run of every fuzzer over its seed corpus, in a clang build of its
# own (build-fuzz/).  Each `run` line below is one fuzzer and its run count.
set -e
ROOT=$(cd "$(dirname "$0")/.." && pwd)
BUILD="$ROOT/build-fuzz"
cmake -S "$ROOT" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_COMPILER=clang++ -DBRINDLEMOOR_FUZZ=ON -DBRINDLEMOOR_TESTS=OFF >/dev/null
run() {
  name=$1; runs=$2
  # Only the fuzzer itself: other targets of this instrumented build are not
  # meant to link against it.
  if ! cmake --build "$BUILD" -j "$(nproc)" --target "fuzz_$name" >"$BUILD/fuzz_$name.build.log" 2>&1; then
    cat "$BUILD/fuzz_$name.build.log"; exit 1
  fi
  work=$(mktemp -d)
  cp "$ROOT/tests/fuzz/corpus/$name/"* "$work/"
  echo "== fuzz_$name ($runs runs)"
  if ! "$BUILD/fuzz_$name" -runs="$runs" -max_len=70000 -close_fd_mask=2 "$work" >"$work.log" 2>&1; then
    cat "$work.log"; rm -rf "$work" "$work.log"; exit 1
  fi
  tail -n 1 "$work.log"
  rm -rf "$work" "$work.log"
}
run arj 3000
run inflate 4000
run unshrink 3000
run explode 3000
run zip_walk 20000
run arj_walk 20000
