#!/bin/sh
# Installs the build into a scratch prefix and checks the tree, the desktop
# entry and the man page.  Usage: check_install.sh BUILD_DIR
# Exit 77 (skipped) when desktop-file-validate or man is missing.
set -eu
BUILD=$1
PREFIX=$(mktemp -d /tmp/brindlemoor-install-XXXXXX)
trap 'rm -rf "$PREFIX"' EXIT
cmake --install "$BUILD" --prefix "$PREFIX" >/dev/null
status=0
for f in bin/brindlemoor lib/brindlemoor/libbrindlemoor_display.so \
         share/applications/brindlemoor.desktop share/man/man1/brindlemoor.1 \
         share/icons/hicolor/16x16/apps/brindlemoor.png share/icons/hicolor/48x48/apps/brindlemoor.png \
         share/icons/hicolor/256x256/apps/brindlemoor.png; do
  [ -s "$PREFIX/$f" ] || { echo "missing: $f"; status=1; }
done
[ -x "$PREFIX/bin/brindlemoor" ] || { echo "bin/brindlemoor is not executable"; status=1; }
head -c 8 "$PREFIX/share/icons/hicolor/48x48/apps/brindlemoor.png" | od -An -tx1 | grep -q '89 50 4e 47 0d 0a 1a 0a' ||
  { echo "48x48 icon is not a PNG"; status=1; }
desktop="$PREFIX/share/applications/brindlemoor.desktop"
for mime in application/zip application/x-zip-compressed application/x-arj application/arj; do
  grep -q "^MimeType=.*$mime;" "$desktop" || { echo "desktop entry does not claim $mime"; status=1; }
done
grep -q '^Exec=brindlemoor %f$' "$desktop" || { echo "desktop entry: Exec is not 'brindlemoor %f'"; status=1; }
# The installed program finds its plugin: a display that fails says so in
# words about the display, not about a missing plugin.
out=$(cd "$PREFIX" && env -u SDL_VIDEODRIVER -u BRINDLEMOOR_HEADLESS -u WAYLAND_DISPLAY DISPLAY=:4095 \
      BRINDLEMOOR_WINDIR="$PREFIX/windows" BRINDLEMOOR_DRIVES="c=$PREFIX" \
      timeout 20 "$PREFIX/bin/brindlemoor" -e 2>&1 </dev/null || true)
case $out in
  *"no display plugin"*) echo "installed program does not find its plugin: $out"; status=1 ;;
  *"running without a display"*) ;;
  *) echo "no word on standard error about the display that cannot be used: $out"; status=1 ;;
esac
command -v desktop-file-validate >/dev/null && command -v man >/dev/null || { echo "validators missing"; exit 77; }
desktop-file-validate "$desktop" || status=1
warnings=$(man --warnings -l "$PREFIX/share/man/man1/brindlemoor.1" 2>&1 >/dev/null)
[ -z "$warnings" ] || { echo "man page warnings: $warnings"; status=1; }
exit $status
