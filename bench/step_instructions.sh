#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Korvalen developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Instructions the interface thread runs per ball step of a hard round without music, counted by
# callgrind, so the figure does not depend on the machine's load. Plays FEW and MANY hard rounds
# (bench_music --rounds) and divides the difference by the steps between them (161 a round),
# which leaves out start-up and what the first round pays once (its pictures decoded).
# Usage: bench/step_instructions.sh BUILD_DIR [offscreen|xcb]...  (default: both)
# Needs valgrind; xcb starts its own Xvfb (1024x768) with openbox where installed.
set -euo pipefail
. "$(dirname "$0")/../tools/err-trap.sh"
build=$(cd "${1:?usage: $0 BUILD_DIR [offscreen|xcb]...}" && pwd)
shift
platforms=("$@")
[ ${#platforms[@]} -gt 0 ] || platforms=(offscreen xcb)
few=${STEP_FEW:-2}
many=${STEP_MANY:-8}
command -v valgrind >/dev/null || { echo "$0: valgrind is missing (apt-get install valgrind)" >&2; exit 1; }

out=$(mktemp -d /tmp/korvalen-steps.XXXXXX)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  rm -rf "$out"
}
trap cleanup EXIT

start_display() {
  local n=90
  while [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ]; do n=$((n + 1)); done
  Xvfb ":$n" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
  pids+=($!)
  for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X$n" ] && break; sleep 0.1; done
  [ -e "/tmp/.X11-unix/X$n" ] || { echo "$0: Xvfb :$n did not start" >&2; exit 1; }
  if command -v openbox >/dev/null; then
    DISPLAY=":$n" openbox >/dev/null 2>&1 &
    pids+=($!)
    sleep 0.5
  fi
  export DISPLAY=":$n"
}

# The instructions of the rounds alone, every thread of the process.
count() {
  local platform=$1 rounds=$2 file=$out/$1.$2
  (cd "$build" && QT_QPA_PLATFORM=$platform QT_LOGGING_RULES='qt.qpa.*=false' \
    valgrind --tool=callgrind --collect-atstart=no '--toggle-collect=TForm1::BitBtn1Click()' \
    --callgrind-out-file="$file" bench/bench_music --rounds "$rounds" >/dev/null 2>&1)
  awk '/^summary:/ { print $2 }' "$file"
}

echo "| Platform | instructions per ball step |"
echo "|---|---|"
for platform in "${platforms[@]}"; do
  if [ "$platform" = xcb ]; then
    start_display
  fi
  a=$(count "$platform" "$few")
  b=$(count "$platform" "$many")
  echo "| $platform | $(((b - a) / ((many - few) * 161))) |"
done
