#!/bin/sh
# Regenerates the approved screenshots in tests/fixtures/screens from the
# current display code.  The display writes bitmaps; they are kept as PNG
# (a few kilobytes each instead of most of a megabyte).  Look at every
# changed picture before committing it.
set -e
BUILD=${1:-build}
FRESH="$(cd "$BUILD" && pwd)/screens/fresh"  # absolute: the tests change directory
cmake --build "$BUILD" -j 2 --target brindlemoor_tests
rm -rf "$FRESH"
BRINDLEMOOR_UPDATE_SCREENS="$FRESH" SDL_VIDEODRIVER=offscreen "$BUILD/brindlemoor_tests" --gtest_filter='Screens.*'
for f in "$FRESH"/*.bmp; do
  python3 scripts/bmp_to_png.py "$f" "tests/fixtures/screens/$(basename "${f%.bmp}").png"
done
rm -rf "$FRESH"
echo "approved pictures written to tests/fixtures/screens/"
