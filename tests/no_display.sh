#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Korvalen developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# The real program with no display to open: a plain message and status 1, never an abort.
# Usage: no_display.sh path/to/korvalen
set -uo pipefail
program=$(realpath "$1")

expect_refusal() { # description, expected words, command...
  local what=$1 words=$2
  shift 2
  local output status
  output=$(timeout 30 "$@" 2>&1 </dev/null)
  status=$?
  if [ "$status" -ne 1 ] || ! grep -q "$words" <<<"$output"; then
    echo "$what: status $status, output:" >&2
    echo "$output" >&2
    exit 1
  fi
  echo "$what: $(grep "$words" <<<"$output")"
}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

expect_refusal "no display named" "нет графического дисплея" \
  env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$program"
# An X display that nobody serves: Qt's platform plugin gives up.
display=900
while [ -e /tmp/.X11-unix/X$display ] || [ -e /tmp/.X$display-lock ]; do display=$((display + 1)); done
expect_refusal "X display without a server" "одключиться к графическому дисплею «:$display»" \
  env -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb DISPLAY=:$display XAUTHORITY=/nonexistent "$program"
