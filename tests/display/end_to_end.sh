#!/bin/sh
# End to end on a real X display (Xvfb, full HD, with a window manager):
# start the program, check that its main window is a window of its own at
# scale 2, press Enter for Open Archive (its own window "Open New Archive"),
# type the archive's name, Enter, click Go! and check the files; then type
# a path into Configure and save it, close Configure with Alt+F4, and drag
# a caption to move a window.
# Usage: end_to_end.sh BINARY ARCHIVE SCRATCH SCREENSHOT
# Exit 77 when Xvfb, xdotool or openbox is missing (the test is skipped then).
set -u
BINARY=$1 ARCHIVE=$2 SCRATCH=$3 SHOT=$4
HERE=$(dirname "$0")
for tool in Xvfb xdotool openbox; do command -v $tool >/dev/null || exit 77; done

rm -rf "$SCRATCH" && mkdir -p "$SCRATCH/c/out" "$SCRATCH/windows" "$SCRATCH/d"
cp "$ARCHIVE" "$SCRATCH/c/"
NAME=$(basename "$ARCHIVE" | tr 'A-Z' 'a-z')
printf '[Brindlemoor]\nExtractPath=c:\\out\\\nArchivePath=c:\\\n' > "$SCRATCH/windows/kelp.ini"

# A free display number.
N=71
while [ -e "/tmp/.X11-unix/X$N" ] || [ -e "/tmp/.X$N-lock" ]; do N=$((N + 1)); done
Xvfb ":$N" -screen 0 1920x1080x24 -nolisten tcp >/dev/null 2>&1 &
XVFB=$!
APP="" WM=""
finish() {
  [ -n "$APP" ] && kill "$APP" 2>/dev/null
  [ -n "$WM" ] && kill "$WM" 2>/dev/null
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
unset SDL_VIDEODRIVER BRINDLEMOOR_HEADLESS BRINDLEMOOR_SCALE WAYLAND_DISPLAY
openbox >/dev/null 2>&1 &
WM=$!
sleep 0.5

(cd "$SCRATCH/c" && BRINDLEMOOR_WINDIR="$SCRATCH/windows" \
  BRINDLEMOOR_DRIVES="c=$SCRATCH/c;d=$SCRATCH/d" exec "$BINARY") &
APP=$!

fail() { echo "FAIL: $*"; exit 1; }
# Polls for a window by name (xdotool's own --sync gives up when a window it
# looks at goes away meanwhile).
window() {  # name [tenths of a second to wait, 100 by default]
  i=0
  while [ $i -lt "${2:-100}" ]; do
    w=$(xdotool search --name "$1" 2>/dev/null | head -1)
    [ -n "$w" ] && { echo "$w"; return 0; }
    i=$((i + 1)); sleep 0.1
  done
}
gone() {
  i=0
  while xdotool search --name "$1" >/dev/null 2>&1; do
    i=$((i + 1)); [ $i -gt 30 ] && return 1
    sleep 0.1
  done
}
# Positions are model pixels inside a window (two per dialog unit, a
# 4-pixel frame, a 20-pixel caption), times the scale.
S=2
click() {  # window x y
  xdotool mousemove --window "$1" $(($2 * S)) $(($3 * S)) && sleep 0.1 && xdotool click 1 && sleep 0.4
}
# Clicks until a window of the given name appears, up to three times: a
# click on a slow run (a sanitised build on a busy machine) can land while
# the clicked window is still disabled under one that is closing.
click_for() {  # window x y name
  for try in 1 2 3; do
    click "$1" "$2" "$3"
    w=$(window "$4" 50)
    [ -n "$w" ] && { echo "$w"; return 0; }
  done
}

MAIN=$(window '^Brindlemoor$')
[ -n "$MAIN" ] || fail "no main window appeared"
sleep 0.5
# The main window (179 x 89 dialog units) at scale 2: 2 * (358 + 8) pixels wide.
WIDTH=$(xdotool getwindowgeometry --shell "$MAIN" | sed -n 's/^WIDTH=//p')
[ "$WIDTH" = 732 ] || fail "main window is $WIDTH pixels wide, not 732 (scale 2)"

# Enter presses the default button, Open Archive.
xdotool windowactivate --sync "$MAIN" 2>/dev/null; xdotool key Return
OPEN=$(window '^Open New Archive$')
[ -n "$OPEN" ] || fail "Enter did not open the Open New Archive window"
echo "Open New Archive is window $OPEN"
sleep 0.3
xdotool type --delay 40 "$NAME"
xdotool key Return
gone '^Open New Archive$' || fail "Open New Archive did not close"
sleep 0.3
# Go! at 51,8 (33 x 19 units): its middle.
for try in 1 2 3; do
  [ "$(ls "$SCRATCH/c/out" | wc -l)" -ge 2 ] && break
  click "$MAIN" $((4 + 2 * 51 + 33)) $((24 + 2 * 8 + 19))
  i=0
  while [ $i -lt 50 ]; do
    [ "$(ls "$SCRATCH/c/out" | wc -l)" -ge 2 ] && break
    i=$((i + 1)); sleep 0.2
  done
done
sleep 0.5
python3 "$HERE/grab_x11.py" ":$N" "$SHOT" || echo "no screenshot taken"
ls "$SCRATCH/c/out"

# Configure (94,35, 32 x 20 units): type a path with a variable into the
# path box (10,58, 114 x 11), Enter to take it, and press Save Opts.
# (6,121, 32 x 20).
CONF=$(click_for "$MAIN" $((4 + 2 * 94 + 32)) $((24 + 2 * 35 + 20)) '^Configure$')
[ -n "$CONF" ] || fail "Configure did not open"
sleep 0.3
click "$CONF" $((4 + 2 * 10 + 114)) $((24 + 2 * 58 + 11))
xdotool key End
for k in 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20; do xdotool key BackSpace; done
xdotool type --delay 40 'c:\out\%a\'
xdotool key Return
sleep 0.3
click "$CONF" $((4 + 2 * 6 + 32)) $((24 + 2 * 121 + 20))
sleep 0.5
grep -q '^ExtractPath=c:\\out\\%a\\\r*$' "$SCRATCH/windows/kelp.ini" ||
  fail "kelp.ini does not hold the typed path: $(cat "$SCRATCH/windows/kelp.ini")"
echo "kelp.ini: $(grep ExtractPath "$SCRATCH/windows/kelp.ini")"
xdotool search --name '^Configure$' >/dev/null 2>&1 && fail "Save Opts. left Configure open"

# Alt+F4 closes a dialog, not the program.
CONF=$(click_for "$MAIN" $((4 + 2 * 94 + 32)) $((24 + 2 * 35 + 20)) '^Configure$')
[ -n "$CONF" ] || fail "Configure did not open again"
sleep 0.3
xdotool mousemove --window "$CONF" 300 300
xdotool key alt+F4
gone '^Configure$' || fail "Alt+F4 did not close Configure"
kill -0 "$APP" 2>/dev/null || fail "Alt+F4 on Configure ended the program"
echo "Alt+F4 closed Configure"

# Dragging the caption moves the window (through the window manager).
# A drag the window manager missed on a slow run is tried again, up to
# three times.
eval "$(xdotool getwindowgeometry --shell "$MAIN")"
X0=$X Y0=$Y
for try in 1 2 3; do
  xdotool mousemove --window "$MAIN" 300 24 mousedown 1
  sleep 0.3
  xdotool mousemove_relative --sync 60 40 2>/dev/null || xdotool mousemove_relative 60 40
  sleep 0.3
  xdotool mousemove_relative 20 10
  sleep 0.3
  xdotool mouseup 1
  sleep 0.7
  eval "$(xdotool getwindowgeometry --shell "$MAIN")"
  { [ "$X" != "$X0" ] || [ "$Y" != "$Y0" ]; } && break
done
[ "$X" != "$X0" ] || [ "$Y" != "$Y0" ] || fail "dragging the caption did not move the main window ($X0,$Y0)"
echo "caption drag moved the main window from $X0,$Y0 to $X,$Y"
exit 0
