#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Korvalen developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# The platform's conformance suite over the Win32 backend, run under Wine on Xvfb with openbox,
# in a Wine prefix of its own. Builds the Windows program itself (tools/build-windows.sh); skips
# (status 0, with a message) only when Wine cannot be installed at all.
# Usage: tests/conformance_wine.sh [doctest options]
set -euo pipefail
. "$(dirname "$0")/../tools/err-trap.sh"
cd "$(dirname "$0")/.."
root=$PWD

. tools/wine-loader.sh
export KORVALEN_WINEPREFIX=${KORVALEN_WINEPREFIX:-/var/cache/korvalen-conformance-$WINE_ARCH}
status=0
wine_setup=$(tools/install-wine.sh) || status=$?
if [ "$status" -eq 3 ]; then
  echo "SKIP: Wine cannot be installed here; the Win32 conformance suite did not run"
  exit 0
fi
[ "$status" -eq 0 ] || exit "$status"
. tools/wine-loader.sh # the loader install-wine.sh chose
export WINEPREFIX=$(sed -n 2p <<<"$wine_setup") WINEDEBUG=-all
if [ "$WINE_ARCH" = win32 ]; then
  tools/build-windows.sh >/dev/null
  exe=$root/build-windows/tests/conformance/conformance_win32.exe
else
  echo "This kernel runs no 32-bit processes: the suite built for x86-64 under wine64"
  tools/build-windows.sh --x86-64 >/dev/null
  exe=$root/build-windows64/tests/conformance/conformance_win32.exe
fi

# A display number Xvfb picks itself: a number guessed here could be one another run holds.
number=$(mktemp)
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$number" >/dev/null 2>&1 &
xvfb=$!
cleanup() {
  [ -n "${pid:-}" ] && kill "$pid" 2>/dev/null || true
  wineserver -k 2>/dev/null || true
  kill ${wm:-} "$xvfb" 2>/dev/null || true
  rm -f "$number"
}
trap cleanup EXIT
for _ in $(seq 300); do
  [ -s "$number" ] && break
  kill -0 "$xvfb" 2>/dev/null || { echo "Xvfb did not start" >&2; exit 1; }
  sleep 0.1
done
[ -s "$number" ] || { echo "Xvfb gave no display number within 30 s" >&2; exit 1; }
export DISPLAY=:$(cat "$number")
openbox >/dev/null 2>&1 &
wm=$!
sleep 1

# The pictures are resources of the .exe; the suite needs no files beside it.
timeout 600 "$WINE_LOADER" "$exe" "$@" &
pid=$!
wait "$pid"
