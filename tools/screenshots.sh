#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Korvalen developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Regenerates docs/screenshots/ (menu.png, game.png, tutorial.png): the screenshots program
# (tests/screenshots.cpp) shows the real screens over the Qt backend on Qt's offscreen platform,
# one 1024 x 768 screen at 96 dpi, with the random generator fixed, and writes what they show.
# The screenshots test (CTest) fails when the committed pictures are no longer these.
# Usage: tools/screenshots.sh [build folder, default build/]
set -euo pipefail
. "$(dirname "$0")/err-trap.sh"
cd "$(dirname "$0")/.."
build=${1:-build}

[ -f "$build/CMakeCache.txt" ] || cmake -S . -B "$build" >/dev/null
cmake --build "$build" -j"${KORVALEN_JOBS:-2}" --target screenshots >/dev/null
"$build/tests/screenshots" docs/screenshots
echo "docs/screenshots/: menu.png, game.png and tutorial.png written"
