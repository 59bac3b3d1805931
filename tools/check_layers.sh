#!/usr/bin/env bash
# Checks that the folders of src/ stand in bands: a file includes only
# headers of its own band and of the bands below; the folders of one band
# may include each other.
#   platform                      the screen, input, clocks and files
#   state, waves, kinematics      the program state's records and the model
#   render, ui                    drawing what the model holds; the panels
#   commands                      the dispatch table and its handlers
#   app                           the main loop, start-up and the shell
set -euo pipefail
cd "$(dirname "$0")/.."

allowed() {
  case $1 in
    platform) echo "platform" ;;
    state) echo "platform state waves kinematics" ;;
    waves | kinematics) echo "platform state waves kinematics" ;;
    render | ui) echo "platform state waves kinematics render ui" ;;
    commands) echo "platform state waves kinematics render ui commands" ;;
    app) echo "platform state waves kinematics render ui commands app" ;;
    *) echo "" ;;
  esac
}

status=0
while IFS= read -r file; do
  layer=${file#src/}
  layer=${layer%%/*}
  ok=" $(allowed "$layer") "
  while IFS= read -r target; do
    folder=${target%%/*}
    if [[ $ok != *" $folder "* ]]; then
      echo "$file includes $target: $layer may not depend on $folder"
      status=1
    fi
  done < <(sed -n 's/^#include "\([a-z_]*\/[^"]*\)".*/\1/p' "$file")
done < <(find src -name '*.cpp' -o -name '*.h' | sort)
if ((status == 0)); then echo "layers: every include goes down"; fi
exit $status
