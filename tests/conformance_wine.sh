#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Korvalen developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# The platform's conformance suite over the Win32 backend, run under Wine on Xvfb with openbox,
# in a Wine prefix of its own. Builds the Windows program itself (tools/build-windows.sh); skips
# (status 0, with a message) only when Wine cannot be installed at all.
# Usage: tests/conformance_wine.sh [doctest options]
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
. tests/e2e_lib.sh

. tools/wine-loader.sh
export KORVALEN_WINEPREFIX=${KORVALEN_WINEPREFIX:-/var/cache/korvalen-conformance-$WINE_ARCH}
step "install Wine"
e2e_wine "the Win32 conformance suite"
step "build the suite"
if [ "$WINE_ARCH" = win32 ]; then
  tools/build-windows.sh >/dev/null
  exe=$root/build-windows/tests/conformance/conformance_win32.exe
else
  echo "This kernel runs no 32-bit processes: the suite built for x86-64 under wine64"
  tools/build-windows.sh --x86-64 >/dev/null
  exe=$root/build-windows64/tests/conformance/conformance_win32.exe
fi

step "run the suite on Xvfb"
e2e_x_display
e2e_window_manager
e2e_at_exit '[ -z "${pid:-}" ] || kill "$pid"; wineserver -k'
# The pictures are resources of the .exe; the suite needs no files beside it.
timeout 600 "$WINE_LOADER" "$exe" "$@" &
pid=$!
wait "$pid"
