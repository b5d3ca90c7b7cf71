#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Korvalen developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# The menu keeps its focus through a music error box: started from a folder without the
# tunes, the real program under Xvfb and openbox shows the error box on the way to the game
# screen; back on the menu a typed digit must replace the count field's selected number.
# Usage: e2e_focus.sh path/to/korvalen source-dir [tries]
set -euo pipefail
program=$(realpath "$1")
sources=$(realpath "$2")
tries=${3:-4}

. "$(dirname "$0")/e2e_lib.sh"
e2e_work
e2e_x_display
e2e_window_manager
e2e_at_exit '[ -z "${pid:-}" ] || kill "$pid"'

# The count field's pixels, as a checksum.
field() { xwd -root -silent | convert xwd:- -crop 41x22+304+400 +repage -format "%#" info:; }

try() {
  cd "$work" # no 7.mid here: opening the music fails
  "$program" 2>/dev/null &
  pid=$!
  e2e_wait_window 10 --onlyvisible --name Korvalen
  sleep 0.5
  xdotool mousemove 320 410 click 1   # the count field
  xdotool key ctrl+a
  xdotool type --delay 50 30
  xdotool mousemove 562 356 click 1   # ДАЛЬШЕ
  sleep 1
  xdotool key Return                  # the error box
  sleep 1
  xdotool mousemove 130 527 click 1   # НАЗАД
  sleep 1
  local before after
  before=$(field)
  xdotool type --delay 50 0
  sleep 0.3
  after=$(field)
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  if [ "$before" = "$after" ]; then
    echo "try $1: the typed 0 did not reach the count field" >&2
    return 1
  fi
  echo "try $1: the count field took the typed 0"
}

for i in $(seq "$tries"); do try "$i"; done
