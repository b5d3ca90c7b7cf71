# SPDX-FileCopyrightText: 2026 The Korvalen developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Sourced by every script under set -e, so that no failure ends one silently: the command that
# ends it is reported with the script, the line, the functions it was in and the step, which
# the script names with `step "what it does"` as it goes. The last lines of a red CI say why.
# Subshells stay quiet (a failure there is reported where the subshell ends the script), so
# a command substitution used as a condition prints nothing.
set -o errtrace
step() { err_trap_step=$*; }
err_trap_report() { # status line command
  [ "$BASH_SUBSHELL" -eq 0 ] || return 0
  local where=${FUNCNAME[*]:1}
  echo "FAILED: $0, line $2${err_trap_step:+, step \"$err_trap_step\"}${where:+, in ${where// / < }}: $3 (status $1)" >&2
}
trap 'err_trap_report $? "$LINENO" "$BASH_COMMAND"' ERR
