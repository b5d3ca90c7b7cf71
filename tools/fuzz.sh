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
cmake --build "$build" -j2

export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
export ASAN_OPTIONS=detect_leaks=1
options=(-timeout=10 -rss_limit_mb=2048 -print_final_stats=0)

for target in intconv midifile jpeg; do
  fuzzer="$build/fuzz_$target"
  # Known crashers first: each must now run clean.
  shopt -s nullglob
  regressions=(fuzz/regressions/"$target"/*)
  shopt -u nullglob
  if [ ${#regressions[@]} -gt 0 ]; then
    echo "== $target: replaying ${#regressions[@]} regression input(s)"
    "$fuzzer" "${options[@]}" -timeout=5 "${regressions[@]}"
  fi

  # New finds go to a scratch corpus; the committed seeds stay as they are.
  work="$build/corpus/$target"
  artifacts="$build/artifacts/$target/"
  mkdir -p "$work" "$artifacts"
  echo "== $target: fuzzing for ${seconds}s"
  if ! "$fuzzer" "${options[@]}" -max_total_time="$seconds" -artifact_prefix="$artifacts" \
      "$work" "fuzz/corpus/$target" 2>"$build/$target.log"; then
    tail -n 60 "$build/$target.log" >&2
    echo "fuzz_$target failed; the input is in $artifacts" >&2
    exit 1
  fi
  grep -E '^(#[0-9]+ *DONE|Done [0-9]+ runs)' "$build/$target.log" || tail -n 1 "$build/$target.log"
done
