#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Korvalen developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# The browser build in Chromium and Firefox ESR beside the Linux build, in the same run,
# measured from outside (bench/web_bench.mjs): start of load to the painted menu (first visit,
# repeat visit with the server stopped, median of 5), key to the frame that shows it, the
# processor share of six hard rounds (one missed letter each) without and with music beside
# the floor (a page that only moves a ball on a 10 ms timer) in the same browser, and the
# page's weight. Prints a table, then the canvas calls a step makes.
# Usage: bench/web.sh [linux program]   (default build/korvalen)
set -euo pipefail
. "$(dirname "$0")/../tools/err-trap.sh"
cd "$(dirname "$0")/.."
linux=$(realpath "${1:-build/korvalen}")
weight=$(tools/build-web.sh | sed -n 's/^Page weight: //p')
# Firefox plays its sound to a PulseAudio server: a null sink of our own, if none is running.
if ! pactl info >/dev/null 2>&1; then
  export PULSE_RUNTIME_PATH=$(mktemp -d)
  HOME=$PULSE_RUNTIME_PATH pulseaudio -n --daemonize=no --exit-idle-time=-1 --disable-shm=yes \
    --load="module-null-sink sink_name=korvalen" \
    --load="module-native-protocol-unix socket=$PULSE_RUNTIME_PATH/native auth-anonymous=1" >/dev/null 2>&1 &
  pulse=$!
  export PULSE_SERVER=unix:$PULSE_RUNTIME_PATH/native
  for _ in $(seq 100); do pactl info >/dev/null 2>&1 && break; sleep 0.1; done
fi
chromium=$(KORVALEN_BROWSER=chromium NODE_PATH= node bench/web_bench.mjs build-web/site)
firefox=$(KORVALEN_BROWSER=firefox NODE_PATH= node bench/web_bench.mjs build-web/site)
[ -z "${pulse:-}" ] || kill "$pulse"
field() { sed -n "s/.*\"$2\":\([0-9.]*\).*/\1/p" <<<"${!1}"; }
one() { awk -v v="$1" 'BEGIN { printf "%.1f", v }'; }
ratio() { awk -v a="$(field "$1" withoutMusic)" -v b="$(field "$1" floor)" 'BEGIN { printf "%.2f", a / b }'; }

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

row() { printf '| %-58s | %-14s | %-14s | %-14s | %-9s |\n' "$@"; }
row Figure Chromium Firefox Linux Goal
row "start of load to painted menu, first visit / window shown" "$(field chromium firstVisitMs) ms" "$(field firefox firstVisitMs) ms" "$linux_start ms" "< 1000 ms"
row "the same, repeat visit, server stopped (offline)" "$(field chromium offlineVisitMs) ms" "$(field firefox offlineVisitMs) ms" "" "< 1000 ms"
row "the same, server up, median of 5" "$(field chromium loadMedianMs) ms" "$(field firefox loadMedianMs) ms" "" ""
row "key to the frame that shows it, median / most of 20" "$(one "$(field chromium keyToFrameMedianMs)") / $(one "$(field chromium keyToFrameMaxMs)") ms" \
  "$(one "$(field firefox keyToFrameMedianMs)") / $(one "$(field firefox keyToFrameMaxMs)") ms" "" "< 1 frame"
row "the display's frame" "$(one "$(field chromium framePeriodMs)") ms" "$(one "$(field firefox framePeriodMs)") ms" "" ""
row "processor share, 6 hard rounds, no music" "$(one "$(field chromium withoutMusic)") %" "$(one "$(field firefox withoutMusic)") %" "$linux_share %" ""
row "processor share, 6 hard rounds, music" "$(one "$(field chromium withMusic)") %" "$(one "$(field firefox withMusic)") %" "see bench_music" ""
row "floor: a page moving a ball on a 10 ms timer, nothing else" "$(one "$(field chromium floor)") %" "$(one "$(field firefox floor)") %" "" ""
row "hard round (no music) / floor" "$(ratio chromium)" "$(ratio firefox)" "" "<= 0.8"
row "the floor page's 10 ms timer alone, no drawing" "$(one "$(field chromium timerOnly)") %" "$(one "$(field firefox timerOnly)") %" "" ""
row "the browser with a blank page" "$(one "$(field chromium idle)") %" "$(one "$(field firefox idle)") %" "" ""
printf '| %-58s | %-50s |\n' "page weight" "$weight"
# What a step of the hard round asks of the page: its canvas calls, counted a timer (a wait).
for browser in chromium firefox; do
  sed -n "s/.*\"canvasCallsPerStep\":\({[^}]*}\).*\"timersPerStep\":\([0-9.]*\).*/$browser: canvas calls a step (a timer): \1 over \2 timers/p" <<<"${!browser}"
done
