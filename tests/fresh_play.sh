#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Korvalen developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# The README's first command on a brand-new Debian machine, as a newcomer meets it: ./play.sh
# run in a new root (tools/fresh-machine.sh) by an ordinary user with sudo rights whose home
# folder has mode 0700. It passes once the menu window is mapped and painted on an Xvfb display
# watched from outside the root.
# Usage: tests/fresh_play.sh [path to keep the menu's screenshot]  (as root)
set -euo pipefail
. "$(dirname "$0")/e2e_lib.sh"
sources=$(cd "$(dirname "$0")/.." && pwd)
keep=${1:-}
timeout=${KORVALEN_FRESH_PLAY_TIMEOUT:-1800}

e2e_x_display
e2e_log=$work/play.log
"$sources/tools/fresh-machine.sh" --user newcomer --x11 -- ./play.sh >"$e2e_log" 2>&1 &
machine=$!
e2e_at_exit "kill -TERM $machine; wait $machine"

step "waiting for the menu window"
window=
start=$SECONDS
while [ $((SECONDS - start)) -lt "$timeout" ]; do
  kill -0 "$machine" 2>/dev/null || e2e_fail "./play.sh ended before the menu appeared"
  window=$(xdotool search --onlyvisible --name '^Korvalen$' 2>/dev/null | head -n 1 || true)
  [ -n "$window" ] && break
  sleep 1
done
[ -n "$window" ] || e2e_fail "no menu window within $timeout s"
echo "the menu window was mapped $((SECONDS - start)) s after ./play.sh started"

# Painted: the menu's picture (800 × 600 at the top left) in its many colours, the orange frame
# of its panel among them, where an unpainted window is one colour.
step "waiting for the menu's paint"
painted=
for _ in $(seq 60); do
  import -window root "$work/menu.png" 2>/dev/null || true
  colours=$(convert "$work/menu.png" -crop 800x600+0+0 +repage -unique-colors -format '%w' info: 2>/dev/null || echo 0)
  if [ "${colours:-0}" -ge 1000 ]; then
    painted=1
    break
  fi
  sleep 1
done
[ -z "$keep" ] || cp "$work/menu.png" "$keep"
[ -n "$painted" ] || e2e_fail "the menu window was mapped but not painted (${colours:-0} colours)"
echo "the menu is painted ($colours colours)"
