#!/bin/sh
# Lists and extracts the bundled sample archive headless, in a scratch
# directory, and shows what came out.
set -e
BUILD=${1:-build}
ROOT=$(cd "$(dirname "$0")/.." && pwd)
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
mkdir -p "$WORK/c" "$WORK/windows"
cp "$ROOT/tests/fixtures/SHRUNK.ZIP" "$WORK/c/sample.zip"
export BRINDLEMOOR_HEADLESS=1 BRINDLEMOOR_WINDIR="$WORK/windows" BRINDLEMOOR_DRIVES="c=$WORK/c"
cd "$WORK/c"
echo "== listing of sample.zip (brindlemoor -llist.txt -z -e sample.zip)"
"$ROOT/$BUILD/brindlemoor" -llist.txt -z -e sample.zip </dev/null
cat list.txt
echo "== extraction (brindlemoor -g -e -o -pc:\\\\out\\\\ sample.zip)"
"$ROOT/$BUILD/brindlemoor" -g -e -o '-pc:\out\' sample.zip </dev/null || true
ls -l out 2>/dev/null || true
