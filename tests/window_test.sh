#!/usr/bin/env bash
# The real window under a virtual X server of 2560 x 1600: the program
# starts on F4, takes keys typed into its window (Insert saves the screen),
# draws a wave profile with a mouse moved by hand, shows the screen at
# exactly twice its size in full screen (F11) and comes back to its window,
# and ends with Escape and y with exit status 0. Then, on 1920 x 1080, it
# starts full screen and fills the display with the picture. No window
# manager runs: full screen is the program's own doing.
set -euo pipefail
bin=$(realpath "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
# Under the sanitizers, leaks of the system's X and D-Bus libraries are not
# ours to fix; the headless tests check the program's own memory.
export ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0"

# Every failure shows what the program and the X server wrote on stderr.
fail() {
  echo "$*"
  local f
  for f in app-stderr.txt xvfb-stderr.txt; do
    if [[ -s $f ]]; then
      echo "--- $f:"
      cat "$f"
    fi
  done
  exit 1
}

# What both sessions under the X server share: starting the program and
# waiting for its window, waiting for the window to take a width, and ending
# the program.
cat > common.sh <<'INNER'
start() {
  "$@" 2> app-stderr.txt &
  app=$!
  # A first start on a fresh machine can be slow (caches being built, other
  # work beside it): the window has up to 60 s to appear.
  wid=
  for _ in $(seq 600); do
    wid=$(xdotool search --name '^relwaves' 2>/dev/null | head -1) && [[ -n $wid ]] && break
    kill -0 $app 2>/dev/null || { echo "the program ended before its window appeared"; exit 3; }
    sleep 0.1
  done
  [[ -n $wid ]] || { echo "no window appeared within 60 s"; kill $app; exit 3; }
}
waitForWidth() {
  for _ in $(seq 50); do
    [[ $(xdotool getwindowgeometry --shell "$wid" | grep '^WIDTH=') == "WIDTH=$1" ]] && return
    sleep 0.1
  done
}
finish() {
  for _ in $(seq 100); do kill -0 $app 2>/dev/null || break; sleep 0.1; done
  if kill -0 $app 2>/dev/null; then echo "the program did not end"; kill $app; exit 4; fi
  wait $app
}
INNER

cat > drive.sh <<'INNER'
set -u
source ./common.sh
start "$1" --skip-demo --scale 1 --scaling integer --dump-state state.json
# No window manager runs: the keyboard goes to the window under the pointer.
xdotool mousemove --window "$wid" 500 200
sleep 0.5
xdotool key --delay 100 Insert
for _ in $(seq 100); do [[ -s save0.bmp ]] && break; sleep 0.1; done

# The drawing mode (f), main profile (y): the pen starts on the axis. The
# button held, the hand moves the mouse 60 px up in 1-px steps, each from
# where the pointer stands, as a real mouse moves; then the button is
# released, a key ends the drawing and e leaves the mode.
xdotool key --delay 200 f y
sleep 0.5
xdotool mousedown 1
for _ in $(seq 60); do xdotool mousemove_relative -- 0 -1; sleep 0.01; done
xdotool mouseup 1
sleep 0.3
xdotool key --delay 200 q e
sleep 0.3

# Full screen and back. No window manager runs, so the program itself must
# give the window the whole screen, and on leaving its old place and size.
geometry() { xdotool getwindowgeometry --shell "$wid" | grep -E '^(X|Y|WIDTH|HEIGHT)=' | tr '\n' ' '; }
geometry > windowed-before.txt
xdotool key F11
waitForWidth 2560
sleep 1.5
import -window root shot.png
xdotool key F11
waitForWidth 1024
geometry > windowed-after.txt

xdotool key --delay 200 Escape y
finish
INNER

# Started full screen, with the picture filling the display (the default
# scaling) on 1920 x 1080; then F11 back to a window.
cat > fill.sh <<'INNER'
set -u
source ./common.sh
start "$1" --skip-demo --fullscreen
xdotool mousemove 960 540
waitForWidth 1920
sleep 1.5
import -window root fill.png
xdotool key F11
waitForWidth 1024
xdotool getwindowgeometry --shell "$wid" | grep -E '^(WIDTH|HEIGHT)=' | tr '\n' ' ' > fill-left.txt
xdotool key --delay 200 Escape y
finish
INNER

status=0
xvfb-run -a -e xvfb-stderr.txt -s "-screen 0 2560x1600x24" bash drive.sh "$bin" || status=$?
[[ $status -eq 0 ]] || fail "exit status $status"

# The capture is the F4 screen: 1024 x 767 stored, 786 486 bytes.
size=$(stat -c %s save0.bmp)
[[ $size -eq 786486 ]] || fail "capture size $size"

byte() { od -An -tu1 -j "$1" -N1 save0.bmp | tr -d ' '; }
# The status band under the animation (screen row 400) has the screen
# colour (0, 0, 60); the animation window (row 100) the dark blue (0, 0, 140).
check_rgb() {
  local x=$1 y=$2 r=$3 g=$4 b=$5
  local index; index=$(byte $((1078 + (767 - y) * 1024 + x)))
  local at=$((54 + 4 * index))
  local got="$(byte $((at + 2))) $(byte $((at + 1))) $(byte $at)"
  [[ $got == "$r $g $b" ]] || fail "pixel ($x, $y) is $got, expected $r $g $b"
}
check_rgb 600 400 0 0 60
check_rgb 600 100 0 0 140

# The drawn profile: its samples are heights in units of 25 pixels times the
# screen's amplitude scale; the hand went 60 px up, so the profile must span
# most of that (45 px leaves room for moves made while the pen steps to its
# next column, which any warp of the pointer races with).
height=$(jq '.screen.amplitudeScale[1] as $s
             | [.drawnWave.drawnSamples[] | select(length > 0)] | first
             | (max - min) * 25 * $s' state.json)
awk -v h="$height" 'BEGIN { exit !(h >= 45) }' || fail "drawn profile $height px high, expected 45 or more"

# Full screen in whole multiples (--scaling integer) on 2560 x 1600 holds the
# 1024 x 768 screen twice (2048 x 1536),
# centred: black borders of 256 columns left and right and 32 rows above and
# below. Every screen pixel is a uniform 2 x 2 square: the picture taken at
# half size and blown up again is the same picture.
black() {
  local max; max=$(convert "$1" -crop "$2" +repage -format '%[fx:maxima]' info:)
  [[ $max == 0 ]] || fail "$1: border $2 is not black"
}
# The F4 screen's edges are drawn: its first and last rows and columns are
# not all black, wherever the picture of it reaches.
reaches() {
  local image=$1 edge
  shift
  for edge in "$@"; do
    local max; max=$(convert "$image" -crop "$edge" +repage -format '%[fx:maxima]' info:)
    [[ $max != 0 ]] || fail "$image: the screen does not reach the edge $edge"
  done
}
black shot.png 256x1600+0+0
black shot.png 256x1600+2304+0
black shot.png 2048x32+256+0
black shot.png 2048x32+256+1568
convert shot.png -crop 2048x1536+256+32 +repage picture.png
convert picture.png -sample 50% -sample 200% blown.png
differ=$(compare -metric AE picture.png blown.png null: 2>&1 || true)
[[ $differ == 0 ]] || fail "the full-screen picture is not the screen at 2x ($differ pixels differ)"
reaches shot.png 2x1536+256+32 2x1536+2302+32 2048x2+256+32 2048x2+256+1566
# Leaving full screen gave the window back its place and size.
[[ $(cat windowed-after.txt) == "$(cat windowed-before.txt)" ]] ||
  fail "window after full screen: $(cat windowed-after.txt); before: $(cat windowed-before.txt)"

status=0
xvfb-run -a -e xvfb-stderr.txt -s "-screen 0 1920x1080x24" bash fill.sh "$bin" || status=$?
[[ $status -eq 0 ]] || fail "exit status $status with --fullscreen"
# 1024 x 768 filling 1920 x 1080 with its proportions kept is 1440 x 1080,
# centred between black bands of 240 columns; nothing else is black all
# along the picture's first and last columns and rows.
black fill.png 240x1080+0+0
black fill.png 240x1080+1680+0
reaches fill.png 1x1080+240+0 1x1080+1679+0 1440x1+240+0 1440x1+240+1079
# Screen pixel (x, y) is drawn around window pixel (240 + (x + 1/2) * 1440
# / 1024, (y + 1/2) * 1080 / 768): the two screen colours checked in the
# capture, each inside a wide area of its own, at (600, 400) -> (1084, 563)
# and (600, 100) -> (1084, 141).
rgb() {
  convert fill.png -format "%[fx:round(255*p{$1,$2}.r)] %[fx:round(255*p{$1,$2}.g)] %[fx:round(255*p{$1,$2}.b)]" info:
}
for check in "1084 563 0 0 60" "1084 141 0 0 140"; do
  read -r x y r g b <<< "$check"
  got=$(rgb "$x" "$y")
  [[ $got == "$r $g $b" ]] || fail "full-screen pixel ($x, $y) is $got, expected $r $g $b"
done
# Started full screen, the window it leaves to is the mode once over (the
# largest whole multiple that fits 1920 x 1080).
[[ $(cat fill-left.txt) == "WIDTH=1024 HEIGHT=768 " ]] ||
  fail "window after full screen: $(cat fill-left.txt), expected 1024 x 768"
echo "window test passed"
