#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Korvalen developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Builds Korvalen and starts it from run/, a working folder holding the two tunes.
set -euo pipefail
. "$(dirname "$0")/tools/err-trap.sh"
cd "$(dirname "$0")"
tools/install-deps.sh build
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(nproc)" --target korvalen
mkdir -p run
cp assets/7.mid assets/12.mid run/
cd run
exec ../build/korvalen "$@"
