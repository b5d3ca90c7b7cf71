#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Korvalen developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# From a letter shown to the start of Orca's speech of it: runs tests/a11y_orca.sh RUNS times
# (6 letters each) and prints the figures as a Markdown table. Goal: under 100 ms.
# Usage: bench/a11y_speech.sh path/to/korvalen [RUNS]
set -euo pipefail
program=$(realpath "$1")
runs=${2:-10}
root=$(cd "$(dirname "$0")/.." && pwd)
. "$root/tools/err-trap.sh"
times=$(mktemp)
trap 'rm -f "$times" "$times.run"' EXIT
for _ in $(seq "$runs"); do
  "$root/tests/a11y_orca.sh" "$program" "$root" "$times.run" >/dev/null
  cat "$times.run" >>"$times"
done
sort -n -k2 "$times" | awk -v runs="$runs" '
  { ms[NR] = $2 }
  END {
    n = NR
    printf "| Letters (%d runs) | Median | 95th percentile | Worst | Goal |\n|---|---|---|---|---|\n", runs
    printf "| %d | %.1f ms | %.1f ms | %.1f ms | < 100 ms |\n", n, ms[int((n + 1) / 2)], ms[int(n * 0.95 + 0.5)], ms[n]
  }'
