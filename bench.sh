#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Korvalen developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Builds the benchmark programs in build-bench and prints every figure table.
# Starts its own X servers (a 1024x768 one, a 3840x2160 one) and a PulseAudio server
# with a null sink, and stops them again on exit.
# BENCH_SOAK=SECONDS (600 for the ten-minute run) also plays hard rounds back to back
# with music for that long and counts the underruns the sound server reports.
set -euo pipefail
. "$(dirname "$0")/tools/err-trap.sh"
cd "$(dirname "$0")"
tools/install-deps.sh bench
for tool in Xvfb pulseaudio pactl; do
  command -v "$tool" >/dev/null || { echo "bench.sh: $tool is missing (apt-get install xvfb pulseaudio pulseaudio-utils)" >&2; exit 1; }
done
cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKORVALEN_BENCH=ON >/dev/null
cmake --build build-bench -j2

pids=()
runtime=$(mktemp -d /tmp/korvalen-bench.XXXXXX)
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  XDG_RUNTIME_DIR=$runtime pulseaudio --kill 2>/dev/null || true
  rm -rf "$runtime"
}
trap cleanup EXIT

free_display() {
  local n=90
  while [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ]; do n=$((n + 1)); done
  echo ":$n"
}
start_xvfb() {
  local display=$1 size=$2
  Xvfb "$display" -screen 0 "${size}x24" -nolisten tcp >/dev/null 2>&1 &
  pids+=($!)
  for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X${display#:}" ] && return; sleep 0.1; done
  echo "bench.sh: Xvfb $display did not start" >&2; exit 1
}
small=$(free_display); start_xvfb "$small" 1024x768
large=$(free_display); start_xvfb "$large" 3840x2160
# A window manager on the small display, as a player has: it maps and focuses the windows.
if command -v openbox >/dev/null; then
  DISPLAY=$small openbox >/dev/null 2>&1 &
  pids+=($!)
  sleep 0.5
fi

# PulseAudio warns when run as root, but runs as a per-user server in its own runtime folder.
chmod 700 "$runtime"
export XDG_RUNTIME_DIR=$runtime
# Its debug log is where it reports each underrun of a client's stream.
pulselog=$runtime/pulse.log
pulseaudio --daemonize=yes --exit-idle-time=-1 --system=false -n \
  -L module-null-sink -L module-native-protocol-unix --log-target="file:$pulselog" --log-level=debug 2>/dev/null || true
for _ in $(seq 50); do pactl info >/dev/null 2>&1 && break; sleep 0.1; done

unset QT_QPA_PLATFORM
export QT_LOGGING_RULES='qt.qpa.*=false'
cd build-bench # the tunes are read from the working folder
echo "Machine: $(nproc) cores, $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2- | xargs), load $(cut -d' ' -f1-3 /proc/loadavg)"
DISPLAY=$small bench/bench_delay 2>/dev/null
QT_QPA_PLATFORM=offscreen bench/bench_delay 2>/dev/null
DISPLAY=$large bench/bench_paint 2>/dev/null
QT_QPA_PLATFORM=offscreen bench/bench_paint 2>/dev/null
DISPLAY=$small bench/bench_startup 2>/dev/null
DISPLAY=$small bench/bench_launch ./korvalen bench/bench_qtfloor 2>/dev/null
DISPLAY=$small bench/bench_laser 2>/dev/null
DISPLAY=$small bench/bench_switch 2>/dev/null
DISPLAY=$small bench/bench_music 2>/dev/null
if [ -n "${BENCH_SOAK:-}" ]; then
  before=$(grep -c "underrun of 'FluidSynth output'" "$pulselog" || true)
  DISPLAY=$small bench/bench_music --soak "$BENCH_SOAK" 2>/dev/null
  after=$(grep -c "underrun of 'FluidSynth output'" "$pulselog" || true)
  echo
  echo "### Music soak"
  echo
  echo "| Figure | Measured | Target | Met |"
  echo "|---|---|---|---|"
  echo "| underruns reported by the sound server in ${BENCH_SOAK} s of hard rounds with music | $((after - before)) | 0 | $([ $((after - before)) -eq 0 ] && echo yes || echo '**no**') |"
fi
echo "Load at the end: $(cut -d' ' -f1-3 /proc/loadavg)"
