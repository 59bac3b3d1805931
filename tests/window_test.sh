#!/usr/bin/env bash
# The real window under a virtual X server: the program starts on F4, takes
# keys typed into its window (Insert saves the screen, then Escape and y
# end it) and exits with status 0.
set -euo pipefail
bin=$(realpath "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
# Under the sanitizers, leaks of the system's X and D-Bus libraries are not
# ours to fix; the headless tests check the program's own memory.
export ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0"

cat > drive.sh <<'INNER'
set -u
bin=$1
"$bin" --skip-demo --scale 1 2> app-stderr.txt &
app=$!
wid=
for _ in $(seq 200); do
  wid=$(xdotool search --name '^relwaves' 2>/dev/null | head -1) && [[ -n $wid ]] && break
  sleep 0.1
done
[[ -n $wid ]] || { echo "no window appeared"; kill $app; exit 3; }
# No window manager runs: the keyboard goes to the window under the pointer.
xdotool mousemove --window "$wid" 500 200
sleep 0.5
xdotool key --delay 100 Insert
for _ in $(seq 100); do [[ -s save0.bmp ]] && break; sleep 0.1; done
xdotool key --delay 200 Escape y
for _ in $(seq 100); do kill -0 $app 2>/dev/null || break; sleep 0.1; done
if kill -0 $app 2>/dev/null; then echo "the program did not end"; kill $app; exit 4; fi
wait $app
INNER

status=0
xvfb-run -a -s "-screen 0 1280x1024x24" bash drive.sh "$bin" || status=$?
[[ $status -eq 0 ]] || { echo "exit status $status"; cat app-stderr.txt 2>/dev/null; exit 1; }

# The capture is the F4 screen: 1024 x 767 stored, 786 486 bytes.
size=$(stat -c %s save0.bmp)
[[ $size -eq 786486 ]] || { echo "capture size $size"; exit 1; }

byte() { od -An -tu1 -j "$1" -N1 save0.bmp | tr -d ' '; }
# The status band under the animation (screen row 400) has the screen
# colour (0, 0, 60); the animation window (row 100) the dark blue (0, 0, 140).
check_rgb() {
  local x=$1 y=$2 r=$3 g=$4 b=$5
  local index; index=$(byte $((1078 + (767 - y) * 1024 + x)))
  local at=$((54 + 4 * index))
  local got="$(byte $((at + 2))) $(byte $((at + 1))) $(byte $at)"
  [[ $got == "$r $g $b" ]] || { echo "pixel ($x, $y) is $got, expected $r $g $b"; exit 1; }
}
check_rgb 600 400 0 0 60
check_rgb 600 100 0 0 140
echo "window test passed"
