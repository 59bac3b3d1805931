#!/usr/bin/env bash
# CPU cost of the real window, in % of one core, for a few typical screens at
# the default pace with nothing touched. Each case runs the program under a
# virtual X server (Xvfb: no GPU, so the cost of showing the picture is all
# on the CPU), lets it settle, and reads the process's user + system time
# from /proc/<pid>/stat before and after SECONDS of running.
#
#   bench/window_cpu.sh path/to/relwaves [SECONDS]
#
# It reports; it does not fail on a high number. Other work on the machine
# (builds) inflates the figures: the load average is printed with them.
set -euo pipefail
bin=$(realpath "${1:?usage: window_cpu.sh path/to/relwaves [seconds]}")
seconds=${2:-20}
command -v xvfb-run >/dev/null || { echo "xvfb-run is needed (package xvfb)"; exit 2; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# One scenario per case: keys played into the live window, then left alone.
printf '' > "$work/show1.txt"
printf 'key L x2\n' > "$work/show3.txt"
printf 'key L x6\nkey T\n' > "$work/show7.txt"
printf 'key p\n' > "$work/paused.txt"

cat > "$work/measure.sh" <<'INNER'
set -u
bin=$1 seconds=$2 work=$3
hz=$(getconf CLK_TCK)
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }
run_case() {
  local name=$1; shift
  "$bin" --scale 1 "$@" 2> "$work/$name.stderr" &
  local app=$!
  sleep 3  # start-up, the scenario's keys, the window's first pictures
  if ! kill -0 $app 2>/dev/null; then
    printf '%-36s ended early (see below)\n' "$name"; cat "$work/$name.stderr"; return
  fi
  local before; before=$(cpu_ticks $app)
  sleep "$seconds"
  local after; after=$(cpu_ticks $app)
  kill $app 2>/dev/null; wait $app 2>/dev/null
  awk -v n="$name" -v t=$((after - before)) -v hz="$hz" -v s="$seconds" \
    'BEGIN { printf "%-36s %6.1f %% of a core\n", n, 100 * t / hz / s }'
}
run_case "show 1"                     --skip-demo --script "$work/show1.txt"
run_case "show 3"                     --skip-demo --script "$work/show3.txt"
run_case "show 7, three systems"      --skip-demo --script "$work/show7.txt"
run_case "demonstration"
run_case "show 1 paused (p)"          --skip-demo --script "$work/paused.txt"
INNER

echo "load average before: $(cut -d' ' -f1-3 /proc/loadavg)  (${seconds} s per case)"
xvfb-run -a -s "-screen 0 1280x1024x24" bash "$work/measure.sh" "$bin" "$seconds" "$work"
echo "load average after:  $(cut -d' ' -f1-3 /proc/loadavg)"
