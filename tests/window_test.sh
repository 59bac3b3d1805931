#!/usr/bin/env bash
# The real window under a virtual X server of 2560 x 1600: the program
# starts on F4, takes keys typed into its window (Insert saves the screen),
# draws a wave profile with a mouse moved by hand, shows the screen at
# exactly twice its size in full screen (F11), and ends with Escape and y
# with exit status 0.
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

cat > drive.sh <<'INNER'
set -u
bin=$1
"$bin" --skip-demo --scale 1 --scaling integer --dump-state state.json 2> app-stderr.txt &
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

# Full screen. Without a window manager nothing gives the window the whole
# screen, so the test does that part: it puts the window at the corner and
# sizes it as the screen.
xdotool key F11
sleep 0.5
xdotool windowmove "$wid" 0 0 windowsize "$wid" 2560 1600
sleep 1.5
import -window root shot.png

xdotool key --delay 200 Escape y
for _ in $(seq 100); do kill -0 $app 2>/dev/null || break; sleep 0.1; done
if kill -0 $app 2>/dev/null; then echo "the program did not end"; kill $app; exit 4; fi
wait $app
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
  local max; max=$(convert shot.png -crop "$1" +repage -format '%[fx:maxima]' info:)
  [[ $max == 0 ]] || fail "border $1 is not black"
}
black 256x1600+0+0
black 256x1600+2304+0
black 2048x32+256+0
black 2048x32+256+1568
convert shot.png -crop 2048x1536+256+32 +repage picture.png
convert picture.png -sample 50% -sample 200% blown.png
differ=$(compare -metric AE picture.png blown.png null: 2>&1 || true)
[[ $differ == 0 ]] || fail "the full-screen picture is not the screen at 2x ($differ pixels differ)"
# And the screen reaches every side of that area: its first and last rows
# and columns are not all black (the F4 screen's edges are drawn).
for edge in 2x1536+256+32 2x1536+2302+32 2048x2+256+32 2048x2+256+1566; do
  max=$(convert shot.png -crop "$edge" +repage -format '%[fx:maxima]' info:)
  [[ $max != 0 ]] || fail "the screen does not reach the edge $edge"
done
echo "window test passed"
