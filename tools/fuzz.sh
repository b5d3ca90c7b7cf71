#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Korvalen developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Builds the libFuzzer targets in fuzz/ with clang, replays every committed
# regression input, then fuzzes each target for a bounded time from its seed corpus.
# Fails on any crash, leak, sanitizer report or timeout.
# Usage: tools/fuzz.sh [seconds per target, default 60]
set -euo pipefail
. "$(dirname "$0")/err-trap.sh"
cd "$(dirname "$0")/.."
seconds=${1:-60}
build=build-fuzz

cmake -S fuzz -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ >/dev/null
cmake --build "$build" -j"$(nproc)"

export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
export ASAN_OPTIONS=detect_leaks=1
options=(-timeout=10 -rss_limit_mb=2048 -print_final_stats=0)

targets=(intconv midifile jpeg)
# Known crashers first: each must now run clean.
for target in "${targets[@]}"; do
  shopt -s nullglob
  regressions=(fuzz/regressions/"$target"/*)
  shopt -u nullglob
  if [ ${#regressions[@]} -gt 0 ]; then
    echo "== $target: replaying ${#regressions[@]} regression input(s)"
    "$build/fuzz_$target" "${options[@]}" -timeout=5 "${regressions[@]}"
  fi
done

# Each target fuzzes for the whole time on a core of its own: as many side by side as there are
# cores. New finds go to a scratch corpus; the committed seeds stay as they are.
fuzz() { # target
  local work="$build/corpus/$1" artifacts="$build/artifacts/$1/"
  mkdir -p "$work" "$artifacts"
  if ! "$build/fuzz_$1" "${options[@]}" -max_total_time="$seconds" -artifact_prefix="$artifacts" \
    "$work" "fuzz/corpus/$1" 2>"$build/$1.log"; then
    tail -n 60 "$build/$1.log" >&2
    echo "fuzz_$1 failed; the input is in $artifacts" >&2
    return 1
  fi
  echo "== $1: $(grep -E '^(#[0-9]+ *DONE|Done [0-9]+ runs)' "$build/$1.log" || tail -n 1 "$build/$1.log")"
}
cores=$(nproc)
running=0 failed=0
for target in "${targets[@]}"; do
  if [ "$running" -ge "$cores" ]; then
    wait -n || failed=1
    running=$((running - 1))
  fi
  echo "== $target: fuzzing for ${seconds}s"
  fuzz "$target" &
  running=$((running + 1))
done
while [ "$running" -gt 0 ]; do
  wait -n || failed=1
  running=$((running - 1))
done
[ "$failed" -eq 0 ] || { echo "a fuzz target failed" >&2; exit 1; }
