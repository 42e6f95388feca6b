#!/bin/sh
# Regenerates the approved screenshots in tests/fixtures/screens from the
# current display code, and writes PNG copies to build/screens/ for viewing.
# Look at every changed picture before committing it.
set -e
BUILD=${1:-build}
cmake --build "$BUILD" -j 2 --target brindlemoor_tests
BRINDLEMOOR_UPDATE_SCREENS=1 SDL_VIDEODRIVER=offscreen "$BUILD/brindlemoor_tests" --gtest_filter='Display/Screens.*'
mkdir -p "$BUILD/screens"
for f in tests/fixtures/screens/*.bmp; do
  python3 scripts/bmp_to_png.py "$f" "$BUILD/screens/$(basename "${f%.bmp}").png"
done
echo "PNG copies in $BUILD/screens/"
