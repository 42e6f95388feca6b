#!/bin/sh
# End to end on a real X display (Xvfb): start the program, click Open
# Archive, type the archive's name, Enter, click Go!, and check the files.
# Usage: end_to_end.sh BINARY ARCHIVE SCRATCH SCREENSHOT
# Exit 77 when Xvfb or xdotool is missing (the test is skipped then).
set -u
BINARY=$1 ARCHIVE=$2 SCRATCH=$3 SHOT=$4
HERE=$(dirname "$0")
command -v Xvfb >/dev/null && command -v xdotool >/dev/null || exit 77

rm -rf "$SCRATCH" && mkdir -p "$SCRATCH/c/out" "$SCRATCH/windows" "$SCRATCH/d"
cp "$ARCHIVE" "$SCRATCH/c/"
NAME=$(basename "$ARCHIVE" | tr 'A-Z' 'a-z')
printf '[Brindlemoor]\nExtractPath=c:\\out\\\nArchivePath=c:\\\n' > "$SCRATCH/windows/kelp.ini"

# A free display number.
N=71
while [ -e "/tmp/.X11-unix/X$N" ] || [ -e "/tmp/.X$N-lock" ]; do N=$((N + 1)); done
Xvfb ":$N" -screen 0 800x600x24 -nolisten tcp >/dev/null 2>&1 &
XVFB=$!
APP=""
finish() {
  [ -n "$APP" ] && kill "$APP" 2>/dev/null
  kill "$XVFB" 2>/dev/null
  wait 2>/dev/null
}
trap finish EXIT
i=0
while [ ! -e "/tmp/.X11-unix/X$N" ]; do
  i=$((i + 1)); [ $i -gt 50 ] && { echo "Xvfb did not start"; exit 77; }
  sleep 0.1
done
export DISPLAY=":$N"
unset SDL_VIDEODRIVER BRINDLEMOOR_HEADLESS

(cd "$SCRATCH/c" && BRINDLEMOOR_WINDIR="$SCRATCH/windows" \
  BRINDLEMOOR_DRIVES="c=$SCRATCH/c;d=$SCRATCH/d" exec "$BINARY") &
APP=$!

WID=$(timeout 10 xdotool search --sync --name '^Brindlemoor$' | head -1)
[ -n "$WID" ] || { echo "no window appeared"; exit 1; }
sleep 0.5
# Positions inside the desktop window (640 x 480).  The main window (179 x 89
# dialog units, two pixels each, plus a 4-pixel frame and a 20-pixel caption)
# opens centred: its client area starts at (141, 161).  Open Archive sits at
# 8,8 and Go! at 51,8 units, 33 x 19 units each; we click their middles.
click() {
  xdotool mousemove --window "$WID" "$1" "$2" && sleep 0.1 && xdotool click 1 && sleep 0.4
}
click 190 196
xdotool type --delay 40 "$NAME"
xdotool key Return
sleep 0.8
click 276 196

i=0
while [ $i -lt 50 ]; do
  [ "$(ls "$SCRATCH/c/out" | wc -l)" -ge 1 ] && break
  i=$((i + 1)); sleep 0.2
done
sleep 0.5
python3 "$HERE/grab_x11.py" ":$N" "$SHOT" || echo "no screenshot taken"
ls "$SCRATCH/c/out"
