#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Korvalen developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# A click on ДАЛЬШЕ or УЧЕБНИК sent the moment the menu's window appears finds its screen
# ready: the program shows a window of it (on the game screen without a sound server, the
# music's error box) and keeps running. E2E_DELAY=SECONDS waits before the click.
# Usage: e2e_early_click.sh path/to/korvalen source-dir
set -euo pipefail
program=$(realpath "$1")
sources=$(realpath "$2")

. "$(dirname "$0")/e2e_lib.sh"
e2e_work
e2e_x_display
e2e_at_exit '[ -z "${pid:-}" ] || kill "$pid"'
e2e_tunes
cd "$work"

# case-name, the button's centre
try_case() {
  local name=$1 point=$2 menu="" shown=""
  "$program" &
  pid=$!
  for _ in $(seq 1000); do
    menu=$(xdotool search --onlyvisible --name Korvalen 2>/dev/null | head -1) && [ -n "$menu" ] && break
    sleep 0.01
  done
  [ -n "$menu" ] || { echo "$name: no window appeared" >&2; return 1; }
  # shellcheck disable=SC2086
  sleep "${E2E_DELAY:-0}"
  xdotool mousemove ${point/,/ } click 1
  # Up to 20 s: a loaded machine (CI, two cores) can take seconds to show the window.
  for _ in $(seq 400); do
    shown=$(xdotool search --onlyvisible --name Korvalen 2>/dev/null | grep -vx "$menu" | head -1) || true
    [ -n "$shown" ] && break
    sleep 0.05
  done
  if ! kill -0 "$pid" 2>/dev/null; then
    echo "$name: the program ended after the click" >&2
    return 1
  fi
  if [ -z "$shown" ]; then
    echo "$name: the click did not open its screen" >&2
    return 1
  fi
  kill "$pid"
  wait "$pid" 2>/dev/null || true
  echo "$name: its screen was shown"
}

try_case "ДАЛЬШЕ" 562,356
try_case "УЧЕБНИК" 562,396
