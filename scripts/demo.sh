#!/bin/sh
# Lists, checks and extracts the bundled sample archives headless, in a
# scratch directory mapped as drive c:, and shows what came out.
set -e
BUILD=${1:-build}
ROOT=$(cd "$(dirname "$0")/.." && pwd)
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
mkdir -p "$WORK/c" "$WORK/windows"
cp "$ROOT/tests/fixtures/SHRUNK.ZIP" "$WORK/c/shrunk.zip"
cp "$ROOT/tests/fixtures/bla.arj" "$WORK/c/bla.arj"
export BRINDLEMOOR_HEADLESS=1 BRINDLEMOOR_WINDIR="$WORK/windows" BRINDLEMOOR_DRIVES="c=$WORK/c"
cd "$WORK/c"
run() {
  echo "\$ brindlemoor $*"
  "$ROOT/$BUILD/brindlemoor" "$@" </dev/null || echo "(exit status $?)"
}
echo "== listing with CRC check and sizes"
run -llist.txt -i -z -e shrunk.zip
cat list.txt
run -llist.txt -z -n, -e bla.arj
cat list.txt
echo "== extraction into c:\\out\\<archive name>\\"
run -g -e -o '-pc:\out\%a\' shrunk.zip
run -g -e -o '-pc:\out\%a\' bla.arj
ls -lR out 2>/dev/null || true
