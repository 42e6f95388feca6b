# Sourced by the fuzz scripts: the clang build of the fuzzers (build-fuzz/)
# and a function that builds one of them.
ROOT=$(cd "$(dirname "$0")/.." && pwd)
BUILD="$ROOT/build-fuzz"
cmake -S "$ROOT" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_COMPILER=clang++ -DBRINDLEMOOR_FUZZ=ON -DBRINDLEMOOR_TESTS=OFF >/dev/null
build_fuzzer() {
  # Only the fuzzer itself: other targets of this instrumented build are not
  # meant to link against it.
  if ! cmake --build "$BUILD" -j "$(nproc)" --target "fuzz_$1" >"$BUILD/fuzz_$1.build.log" 2>&1; then
    cat "$BUILD/fuzz_$1.build.log"; exit 1
  fi
}
fuzz_targets() { grep -v '^#' "$ROOT/scripts/fuzz-targets"; }
