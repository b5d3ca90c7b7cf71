# SPDX-FileCopyrightText: 2026 The Korvalen developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Sourced by every end-to-end script, Linux and Wine: failures reported (tools/err-trap.sh),
# the work folder, a display server on a free display, the window manager, and one cleanup.
#
#   e2e_work                 makes the work folder $work
#   e2e_at_exit COMMAND...   runs COMMAND at exit, before what was registered earlier
#   e2e_x_display [WxHxD]    Xvfb on a display number it picks itself (-displayfd), DISPLAY
#                            exported once it accepts clients (default 1024x768x24)
#   e2e_window_manager       openbox on $DISPLAY, once it manages windows
#   e2e_fail MESSAGE         FAIL: MESSAGE, the tail of $e2e_log if it is set, status 1; with
#                            E2E_KEEP=folder, the screenshots and the screen at the failure kept
#   e2e_tunes                copies the tunes (7.mid, 12.mid) from $sources/assets into $work,
#                            the folder the program is started in
#   e2e_wait_window SECONDS SEARCH...  status 0 once `xdotool search SEARCH...` finds a window;
#                            "no window: SEARCH..." and status 1 if none shows within SECONDS
#   e2e_wait_exit PID SECONDS  status 0 once PID has ended, 1 if it still runs after SECONDS;
#                            e2e_exit_status then holds its exit status (127 for a process this
#                            shell did not start, whose status it cannot learn)
#   e2e_wine WHAT            Wine installed and its loader chosen (tools/install-wine.sh, then
#                            tools/wine-loader.sh sourced), WINEPREFIX exported as the prefix it
#                            prepared (KORVALEN_WINEPREFIX, if set) and WINEDEBUG=-all; where Wine
#                            cannot be installed, "SKIP: Wine cannot be installed here; WHAT did
#                            not run" and status 0
#
# The cleanup kills what the script registered (its program, the window manager, the server)
# and removes the work folder, whatever way the script ends.
. "$(dirname "${BASH_SOURCE[0]}")/../tools/err-trap.sh"
e2e_tools=$(cd "$(dirname "${BASH_SOURCE[0]}")/../tools" && pwd)

e2e_exit_commands=()
e2e_at_exit() { e2e_exit_commands=("$*" "${e2e_exit_commands[@]}"); }
e2e_cleanup() {
  local status=$? command
  trap - ERR
  for command in "${e2e_exit_commands[@]}"; do eval "$command" >/dev/null 2>&1 || true; done
  exit "$status"
}
trap e2e_cleanup EXIT
# An interrupted or killed test (ctest's timeout) cleans up too.
trap 'exit 130' INT
trap 'exit 143' TERM

e2e_work() {
  work=$(mktemp -d)
  e2e_at_exit rm -rf "'$work'"
}

e2e_tunes() { cp "$sources/assets/7.mid" "$sources/assets/12.mid" "$work/"; }

e2e_wait_window() { # seconds search-arguments...
  local seconds=$1
  shift
  for _ in $(seq $((seconds * 10))); do
    xdotool search "$@" >/dev/null 2>&1 && return 0
    sleep 0.1
  done
  echo "no window: $*" >&2
  return 1
}

e2e_fail() {
  echo "FAIL: $*" >&2
  if [ -n "${e2e_log:-}" ] && [ -s "$e2e_log" ]; then tail -n 20 "$e2e_log" >&2; fi
  # E2E_KEEP=folder keeps the screenshots taken so far and the screen as the test failed.
  if [ -n "${E2E_KEEP:-}" ] && [ -n "${work:-}" ]; then
    cp "$work"/*.png "$E2E_KEEP/" 2>/dev/null || true
    [ -z "${DISPLAY:-}" ] || import -window root "$E2E_KEEP/at-failure.png" 2>/dev/null || true
    echo "screenshots kept in $E2E_KEEP" >&2
  fi
  exit 1
}

e2e_x_display() { # [WxHxD]
  [ -n "${work:-}" ] || e2e_work
  local number=$work/.display
  # No reset when the last client goes: a test's clients come and go between its steps.
  Xvfb -displayfd 3 -screen 0 "${1:-1024x768x24}" -nolisten tcp -noreset 3>"$number" >"$work/.xvfb.log" 2>&1 &
  e2e_xvfb=$!
  e2e_at_exit kill "$e2e_xvfb"
  # Xvfb writes the number once it accepts clients.
  for _ in $(seq 300); do
    [ -s "$number" ] && break
    kill -0 "$e2e_xvfb" 2>/dev/null || { cat "$work/.xvfb.log" >&2; e2e_fail "Xvfb did not start"; }
    sleep 0.1
  done
  [ -s "$number" ] || e2e_fail "Xvfb gave no display number within 30 s"
  DISPLAY=:$(cat "$number")
  export DISPLAY
  unset WAYLAND_DISPLAY
}

e2e_window_manager() {
  openbox >/dev/null 2>&1 &
  e2e_wm=$!
  e2e_at_exit kill "$e2e_wm"
  # openbox announces itself on the root window once it manages windows.
  for _ in $(seq 300); do
    [[ $(xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null) == *"window id"* ]] && return 0
    kill -0 "$e2e_wm" 2>/dev/null || e2e_fail "openbox ended at its start"
    sleep 0.1
  done
  e2e_fail "openbox did not take over the display within 30 s"
}

e2e_wait_exit() { # pid seconds
  local _
  e2e_exit_status=
  for _ in $(seq $(($2 * 10))); do
    kill -0 "$1" 2>/dev/null || break
    sleep 0.1
  done
  kill -0 "$1" 2>/dev/null && return 1
  e2e_exit_status=0
  wait "$1" 2>/dev/null || e2e_exit_status=$?
}

e2e_wine() { # what
  local status=0 setup
  setup=$("$e2e_tools/install-wine.sh") || status=$?
  if [ "$status" -eq 3 ]; then
    echo "SKIP: Wine cannot be installed here; $1 did not run"
    exit 0
  fi
  [ "$status" -eq 0 ] || exit "$status"
  . "$e2e_tools/wine-loader.sh" # the loader install-wine.sh chose, and the Wine tools through it
  WINEPREFIX=$(sed -n 2p <<<"$setup")
  export WINEPREFIX WINEDEBUG=-all
}

# E2E_TRACE=1 traces the script.
[ -z "${E2E_TRACE:-}" ] || set -x
