#!/usr/bin/env bash
# Reference runs: headless scenarios that visit every screen and show, the
# media, S2, clocks, frames, drawn marks and a stretch of the demonstration,
# leaving state dumps and captures in a folder. A change that must not alter
# behaviour is checked by running them before and after and comparing the
# two folders byte for byte:
#   tools/reference_runs.sh BINARY OUT_DIR
#   diff -r before/ after/
set -euo pipefail
binary=$(realpath "$1")
out=$2
mkdir -p "$out"
cd "$out"

run() {  # name, options, script
  printf '%s' "$3" > "$1.txt"
  "$binary" --headless $2 --script "$1.txt"
  rm "$1.txt"
}

# Every show of every screen, in both languages, a few turns into each.
for lang in fr en; do
  script=""
  for f in F1 F2 F3 F4 F5; do
    script+="key $f
"
    for show in 1 2 3 4 5 6 7; do
      script+="turns 17
capture $lang-$f-$show.bmp
state $lang-$f-$show.json
key L
"
    done
  done
  run "shows-$lang" "--skip-demo --lang $lang" "$script"
done

# Motions, S2, clocks, frames, the dispersive medium and colours on F4 and F5.
run motions "--skip-demo --lang fr" "key L x2
key T
key Q
key Up x40
key q
key Right x25
key K x2
key J x12
key c
turns 40
capture motions-a.bmp
state motions-a.json
key *
key ( x3
key F5
key g
turns 40
capture motions-b.bmp
state motions-b.json
key I
key z
key Up x30
key i
key o
turns 40
capture motions-c.bmp
state motions-c.json
"

# The demonstration, seen every minute for ten minutes, then stopped.
script=""
for i in $(seq 1 10); do
  script+="wait 60
capture demo-$i.bmp
state demo-$i.json
"
done
script+="key Space
turns 600
state demo-stopped.json
capture demo-stopped.bmp
"
run demo "--turn-rate 5 --lang fr" "$script"
echo "reference runs written to $out"
