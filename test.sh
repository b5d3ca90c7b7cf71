#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Korvalen developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Builds Korvalen and runs the whole test suite headless.
set -euo pipefail
cd "$(dirname "$0")"
tools/install-deps.sh test
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(nproc)"
ctest --test-dir build --output-on-failure -j2
# The Windows build under Wine, its screens compared with this build's.
tests/e2e_wine.sh "$PWD/build/korvalen"
# The Windows installer: install, play with the ball's step measured, uninstall.
tests/e2e_wine_install.sh
# The browser build in headless Chromium, with its time (a fresh machine adds Emscripten's
# system libraries, built once into /var/cache/korvalen-web).
web_start=$SECONDS
tests/web/e2e_web.sh "$PWD/build/korvalen"
echo "web step: $((SECONDS - web_start)) s"
tools/test-sanitized.sh
tools/fuzz.sh
tools/check-package.sh build
