#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Korvalen developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Plays one short round of the real program under Xvfb, driven by xdotool:
# Latin letters, hard level, one letter, music off; typing A..Y one per step must hit.
# Usage: e2e_round.sh path/to/korvalen source-dir
set -euo pipefail
program=$(realpath "$1")
sources=$(realpath "$2")

. "$(dirname "$0")/e2e_lib.sh"
e2e_work
e2e_x_display
e2e_at_exit '[ -z "${pid:-}" ] || kill "$pid"'
e2e_tunes

pixel() { # x y -> "r g b" of the screen
  xwd -root -silent | convert xwd:- -format "%[fx:int(255*p{$1,$2}.r)] %[fx:int(255*p{$1,$2}.g)] %[fx:int(255*p{$1,$2}.b)]\n" info:
}

run() {
  cd "$work"
  "$program" 2>"$work/stderr.log" &
  pid=$!
  e2e_wait_window 10 --name Korvalen
  sleep 0.5
  # The letter count field has the focus with "30" selected: the first digit replaces it.
  xdotool type --delay 50 1
  xdotool mousemove 174 368 click 1   # Трудно
  xdotool mousemove 302 368 click 1   # Латиница
  xdotool mousemove 206 440 click 1   # Использовать музыку: off
  xdotool mousemove 562 356 click 1   # ДАЛЬШЕ
  sleep 0.5
  xdotool mousemove 130 500 click 1   # НАЧАТЬ
  sleep 0.1
  xdotool type --delay 40 abcdefghijklmnopqrstuvwxy
  # The round is over when the Start button is back: up to 5 s on a loaded machine.
  for _ in $(seq 50); do
    read -r r g b < <(pixel 130 500)
    [ $((r + g + b)) -gt 30 ] && break
    sleep 0.1
  done
  [ $((r + g + b)) -gt 30 ] || { echo "Start button not shown" >&2; return 1; }
  read -r r g b < <(pixel 620 400)
  echo "planet pixel after the round: $r $g $b"
  # A miss would have left a black disk over the planet here.
  [ $((r + g + b)) -gt 30 ] || { echo "the round was missed" >&2; return 1; }
  # The letter box shows the letter that was asked for.
  letter=$(xwd -root -silent | convert xwd:- -crop 49x33+375+72 +repage -colorspace gray -format "%[fx:int(255*maxima)]\n" info:)
  [ "$letter" -gt 200 ] || { echo "no letter was shown" >&2; return 1; }
  echo "round hit"
  # Qt takes the first thread that touches it for its main thread; a helper thread
  # started too early steals the role, and timers and events then misbehave.
  if grep -i "main() thread" "$work/stderr.log" >&2; then
    echo "the program's own thread is not Qt's main thread" >&2
    return 1
  fi
}

run
