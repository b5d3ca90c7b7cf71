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
# The platform's conformance suite over the Win32 backend, under Wine.
tests/conformance_wine.sh
# The Windows installer: install, play with the ball's step measured, uninstall.
tests/e2e_wine_install.sh
tools/test-sanitized.sh
tools/fuzz.sh
tools/check-package.sh build
