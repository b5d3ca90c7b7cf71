#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Korvalen developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# The browser build beside the Linux build, in the same run, measured from outside: start of
# load to the painted menu, the processor share of six hard rounds (one missed letter each)
# without and with music, beside the floor (a page that only moves a ball on a 10 ms timer) and
# Chromium idle, and the page's weight. Prints a table, then the canvas calls a step makes.
# Usage: bench/web.sh [linux program]   (default build/korvalen)
set -euo pipefail
. "$(dirname "$0")/../tools/err-trap.sh"
cd "$(dirname "$0")/.."
linux=$(realpath "${1:-build/korvalen}")
weight=$(tools/build-web.sh | sed -n 's/^Page weight: //p')
web=$(NODE_PATH= node bench/web_bench.mjs build-web/site)
field() { sed -n "s/.*\"$1\":\([0-9.]*\).*/\1/p" <<<"$web"; }

# Linux: the same rounds under Xvfb, driven by xdotool; processor time from /proc.
work=$(mktemp -d)
display=:$((100 + RANDOM % 400))
Xvfb "$display" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill "${pid:-}" "$xvfb" 2>/dev/null; rm -rf "$work"' EXIT
export DISPLAY=$display
for _ in $(seq 100); do xdotool getdisplaygeometry >/dev/null 2>&1 && break; sleep 0.1; done
cp assets/7.mid assets/12.mid "$work/"
start=$(date +%s%N)
(cd "$work" && exec "$linux") >"$work/log" 2>&1 &
pid=$!
for _ in $(seq 300); do xdotool search --onlyvisible --name Korvalen >/dev/null 2>&1 && break; sleep 0.01; done
linux_start=$((($(date +%s%N) - start) / 1000000))
sleep 1
ticks() { awk '{ print $14 + $15 }' "/proc/$pid/stat" 2>/dev/null || echo -1; }
xdotool mousemove 316 410 click 1 key End BackSpace BackSpace BackSpace BackSpace BackSpace type 1
for point in "174 368" "302 368" "206 440" "562 356"; do xdotool mousemove $point click 1; sleep 0.3; done
sleep 1
xdotool mousemove 1010 750
t0=$(date +%s%N) c0=$(ticks)
for _ in 1 2 3 4 5 6; do xdotool mousemove 130 500 click 1 mousemove 1010 750; sleep 1.9; done
c1=$(ticks)
if [ "$c0" -ge 0 ] && [ "$c1" -ge 0 ]; then
  linux_share=$(awk -v c="$((c1 - c0))" -v w="$(( $(date +%s%N) - t0 ))" 'BEGIN { printf "%.1f", c / 100 / (w / 1e9) * 100 }')
else
  linux_share="n/a (ended: $(tail -1 "$work/log"))"
fi

printf '| %-58s | %-14s | %-14s | %-8s |\n' Figure Browser Linux Goal
printf '| %-58s | %-14s | %-14s | %-8s |\n' "start of load to painted menu (median of 5) / window shown" "$(field loadMedianMs) ms" "$linux_start ms" "< 1000 ms"
printf '| %-58s | %-14s | %-14s | %-8s |\n' "processor share, 6 hard rounds, no music" "$(field withoutMusic | xargs printf '%.1f') %" "$linux_share %" "<= 1.5x"
printf '| %-58s | %-14s | %-14s | %-8s |\n' "processor share, 6 hard rounds, music" "$(field withMusic | xargs printf '%.1f') %" "see bench_music" "<= 1.5x"
printf '| %-58s | %-14s | %-14s | %-8s |\n' "floor: a page moving a ball on a 10 ms timer, nothing else" "$(field floor | xargs printf '%.1f') %" "" ""
printf '| %-58s | %-14s | %-14s | %-8s |\n' "the same page's 10 ms timer alone, no drawing" "$(field timerOnly | xargs printf '%.1f') %" "" ""
printf '| %-58s | %-14s | %-14s | %-8s |\n' "Chromium with a blank page" "$(field idle | xargs printf '%.1f') %" "" ""
printf '| %-58s | %-31s | %-8s |\n' "page weight" "$weight" ""
# What a step of the hard round asks of the page: its canvas calls, counted a timer (a wait).
sed -n 's/.*"canvasCallsPerStep":\({[^}]*}\).*"timersPerStep":\([0-9.]*\).*/canvas calls a step (a timer): \1 over \2 timers/p' <<<"$web"
