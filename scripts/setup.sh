#!/bin/sh
# Installs the Debian packages the build, the tests and the peers need,
# only when something is missing.
set -e
PACKAGES="cmake ninja-build g++ clang libclang-rt-14-dev libgtest-dev libbenchmark-dev \
libsdl2-dev libsdl2-ttf-dev fonts-wine fonts-dejavu-core fonts-droid-fallback \
zip unzip arj 7zip libarchive-tools libdeflate-tools xvfb xdotool openbox desktop-file-utils man-db python3 hyperfine time"
missing=""
for p in $PACKAGES; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
if [ -n "$missing" ]; then
  echo "installing:$missing"
  SUDO=""; [ "$(id -u)" = 0 ] || SUDO=sudo
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq $missing >/dev/null
fi
