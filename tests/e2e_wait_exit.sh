#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Korvalen developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# e2e_wait_exit of tests/e2e_lib.sh, which every end-to-end script trusts to say whether the
# program ended and how: a child's exit status, a child still running, a process this shell
# did not start, before and after it ends.
# Usage: tests/e2e_wait_exit.sh
set -euo pipefail
. "$(dirname "$0")/e2e_lib.sh"
failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

# case: command|seconds to wait|the status and e2e_exit_status expected
for case in "exit 3|10|0 3" "exit 0|10|0 0" "sleep 0.3; exit 5|10|0 5" "sleep 30|1|1 -"; do
  IFS='|' read -r command seconds expected <<<"$case"
  bash -c "$command" &
  pid=$!
  status=0
  e2e_wait_exit "$pid" "$seconds" || status=$?
  seen="$status ${e2e_exit_status:--}"
  [ "$seen" = "$expected" ] || fail "$command: status and exit status $seen, not $expected"
  kill "$pid" 2>/dev/null || true
done

# A process of another shell (as Wine's, found by its window): seen running, then ended.
other=$(bash -c 'sleep 3 >/dev/null 2>&1 & echo $!')
status=0
e2e_wait_exit "$other" 0 || status=$?
[ "$status" -eq 1 ] || fail "another shell's running process was reported ended"
status=0
e2e_wait_exit "$other" 10 || status=$?
[ "$status $e2e_exit_status" = "0 127" ] || fail "another shell's ended process: $status $e2e_exit_status, not 0 127"

[ "$failures" -eq 0 ] || exit 1
echo "PASS: e2e_wait_exit tells an ended program, its status, and one still running"
