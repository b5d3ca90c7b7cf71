#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Korvalen developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# What a Windows screen reader would hear, under Wine on Xvfb: a MinGW client of our own
# (tests/wine/a11yclient.c) follows the WinEvents NVDA, JAWS and Narrator follow, reads each
# object's name and role through IAccessible, and a player types the letters it names. Asserts
# the sequence: each letter, the hits, the round's end; then a miss.
# Usage: tests/a11y_wine.sh
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
. tests/e2e_lib.sh

. tools/wine-loader.sh
export KORVALEN_WINEPREFIX=${KORVALEN_WINEPREFIX:-/var/cache/korvalen-a11y-prefix}
e2e_wine "the Windows accessibility test"
if [ "$WINE_ARCH" = win32 ]; then
  tools/build-windows.sh >/dev/null
  build=$root/build-windows
else
  tools/build-windows.sh --x86-64 >/dev/null
  build=$root/build-windows64
fi

e2e_work
cp assets/7.mid assets/12.mid "$work/"
e2e_x_display
e2e_window_manager
e2e_at_exit 'wineserver -k'
events=$work/events.txt
e2e_log=$events

wine "$build/korvalen_a11yclient.exe" "$(winepath -w "$events")" 90 >"$work/client.log" 2>&1 &
client=$!
e2e_at_exit kill "$client"
for _ in $(seq 600); do grep -q listening "$events" 2>/dev/null && break; sleep 0.1; done
grep -q listening "$events" 2>/dev/null || e2e_fail "the client did not hook the events"

(cd "$work" && exec wine "$build/korvalen.exe") >"$work/program.log" 2>&1 &
pid=$!
e2e_at_exit kill "$pid"
for _ in $(seq 600); do xdotool search --onlyvisible --name Korvalen >/dev/null 2>&1 && break; sleep 0.1; done
sleep 2
click() { xdotool mousemove "$1" "$2" click 1; sleep "${3:-0.6}"; xdotool mousemove 1010 750; sleep 0.3; }
xdotool mousemove 316 410 click 1 # three letters a round, in the count field
sleep 0.3
xdotool key End BackSpace BackSpace BackSpace BackSpace BackSpace
xdotool type --delay 80 3
click 302 368     # Латиница
click 206 440     # Использовать музыку: off, so no error box
click 562 356 1.5 # ДАЛЬШЕ

python=/usr/bin/python3
"$python" tests/a11y/player.py "$events" game/spoken.cpp latin 60 'NAMECHANGE [0-9]+ (.*)' >"$work/player.txt" &
player=$!
e2e_at_exit kill "$player"
sleep 0.3
click 130 500 0.1 # НАЧАТЬ
wait "$player" || { cat "$work/player.txt" "$events" >&2; e2e_fail "the player who only hears the events did not clear the round"; }
cat "$work/player.txt"
[ "$(grep -c '^heard: есть, ' "$work/player.txt")" -eq 2 ] || e2e_fail "not 2 letters said after their hits"
grep -qx "heard: раунд пройден, попаданий: 3" "$work/player.txt" || e2e_fail "the round's end not said"

# A round left alone: the miss.
click 130 500 0.1 # НАЧАТЬ
for _ in $(seq 100); do [ "$(grep -c " промах, попаданий: 0$" "$events")" -ge 2 ] && break; sleep 0.1; done
grep -qxE "NAMECHANGE [0-9]+ промах, попаданий: 0" "$events" || e2e_fail "the miss was not said"
grep -qxE "LIVEREGIONCHANGED [0-9]+ промах, попаданий: 0" "$events" || e2e_fail "no live region change for the miss"
echo "events:"
cat "$events"
