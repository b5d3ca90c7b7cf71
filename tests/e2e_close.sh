#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Korvalen developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# The window manager's close request (Alt+F4 under openbox) ends the real program with
# status 0 on the game screen, idle and during a round, and on the tutorial screen.
# Usage: e2e_close.sh path/to/korvalen source-dir
set -euo pipefail
program=$(realpath "$1")
sources=$(realpath "$2")

. "$(dirname "$0")/e2e_lib.sh"
e2e_work
e2e_x_display
e2e_window_manager
e2e_at_exit '[ -z "${pid:-}" ] || kill "$pid"'
e2e_tunes

# Whether the music check box shows its check (a yellow mark on black).
music_checked() {
  [ "$(xwd -root -silent | convert xwd:- -crop 9x9+203+436 +repage -fx '(r>0.8 && g>0.8 && b<0.3)' \
    -format '%[fx:int(mean*w*h)]' info:)" -gt 0 ]
}

# Turns the music off, so no error box for a missing sound server takes the Alt+F4. The menu may
# still be on its way to the screen on a loaded machine: click until the check has gone.
music_off() {
  for _ in $(seq 20); do
    music_checked || return 0
    xdotool mousemove 206 440 click 1
    sleep 0.5
  done
  echo "the music check box did not turn off" >&2
  return 1
}

# case-name, then the clicks that lead to the screen to close
try_case() {
  local name=$1
  shift
  cd "$work"
  "$program" &
  pid=$!
  e2e_wait_window 10 --onlyvisible --name Korvalen
  sleep 0.5
  music_off
  for point in "$@"; do
    # shellcheck disable=SC2086
    xdotool mousemove ${point/,/ } click 1
    sleep 0.5
  done
  xdotool key alt+F4
  local status=timeout
  e2e_wait_exit "$pid" 10 && status=$e2e_exit_status
  if [ "$status" != 0 ]; then
    echo "$name: Alt+F4 left the program running or failing (status $status)" >&2
    kill "$pid" 2>/dev/null || true
    return 1
  fi
  echo "$name: the program ended with status 0"
}

try_case "game screen" 562,356
try_case "game screen during a round" 562,356 130,500
try_case "tutorial screen" 562,396
