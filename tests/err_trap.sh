#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Korvalen developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# No script under set -e ends silently: tools/err-trap.sh reports the script, the line, the
# step and the command that failed, stays quiet for failures that end nothing, and every such
# script in the tree sources it (directly or through tests/e2e_lib.sh).
# Usage: tests/err_trap.sh [source-dir]
set -euo pipefail
. "$(dirname "$0")/../tools/err-trap.sh"
. "$(dirname "$0")/../tools/script-check.sh"

cat >"$work/fixture.sh" <<FIXTURE
set -euo pipefail
. "$sources/tools/err-trap.sh"
found=\$(grep -c nothing /dev/null) || true
if ! grep -q nothing /dev/null; then :; fi
menu=\$(false) && [ -n "\$menu" ] || true
step "read the list"
read_list() { local lines; lines=\$(cat "\$1"); cat "\$1" | sort >/dev/null; echo "\$lines"; }
read_list /nonexistent/list
echo "not reached"
FIXTURE
status=0
bash "$work/fixture.sh" >"$work/out" 2>&1 || status=$?
[ "$status" -ne 0 ] || fail "the fixture did not fail"
grep -q "not reached" "$work/out" && fail "the fixture went on after the failure"
report=$(grep FAILED "$work/out" || true)
[ "$(wc -l <<<"$report")" -eq 1 ] || fail "not one report line:"$'\n'"$(cat "$work/out")"
for part in "$work/fixture.sh" "line 7" 'step "read the list"' "in read_list < main" \
  'cat "$1"' "status 1"; do
  grep -qF -- "$part" <<<"$report" || fail "the report lacks '$part': $report"
done

# Every script under set -e sources the trap.
cd "$sources"
for script in $(git ls-files '*.sh' .ci/run 2>/dev/null || find . -name '*.sh' -not -path './build*'); do
  grep -qE '^set -[a-z]*e' "$script" || continue
  grep -qE '^\. .*(tools/err-trap|err-trap|e2e_lib)\.sh' "$script" || fail "$script is under set -e without tools/err-trap.sh"
done

finish "a failing command is reported with its script, line, step and command"
