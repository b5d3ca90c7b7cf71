#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Korvalen developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Builds Korvalen and runs the whole test suite headless.
set -euo pipefail
. "$(dirname "$0")/tools/err-trap.sh"
cd "$(dirname "$0")"

# Each step's name and time; a failing step says which it was.
run_step() { # name command...
  local name=$1 start=$SECONDS status=0
  shift
  step "$name"
  echo "==== $name"
  "$@" || status=$?
  if [ "$status" -ne 0 ]; then
    echo "==== FAILED: $name (status $status after $((SECONDS - start)) s)" >&2
    exit "$status"
  fi
  echo "==== $name: $((SECONDS - start)) s"
}

run_step "dependencies" tools/install-deps.sh test
run_step "configure" cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo --log-level=WARNING
run_step "build" cmake --build build -j"$(nproc)"
run_step "CTest" ctest --test-dir build --output-on-failure -j2
# The Windows build under Wine, its screens compared with this build's.
run_step "Windows build under Wine" tests/e2e_wine.sh "$PWD/build/korvalen"
# The platform's conformance suite over the Win32 backend, under Wine.
run_step "conformance suite under Wine" tests/conformance_wine.sh
# The Windows installer: install, play with the ball's step measured, uninstall.
run_step "Windows installer under Wine" tests/e2e_wine_install.sh
# What a Windows screen reader hears: WinEvents and IAccessible names, read by a client of ours.
run_step "screen reader events under Wine" tests/a11y_wine.sh
run_step "sanitizers" tools/test-sanitized.sh
run_step "fuzzers" tools/fuzz.sh
# The browser build: Emscripten, Chromium and the page, then the page played in headless
# Chromium with its screens compared with this build's.
run_step "browser dependencies" tools/install-deps.sh web
run_step "browser build" tools/build-web.sh
run_step "browser tests" tests/web/e2e_web.sh "$PWD/build/korvalen"
run_step "conformance suite in the browser" tests/conformance_web.sh
run_step "screen reader's live region in the browser" tests/web/a11y_web.sh
run_step "Debian package" tools/check-package.sh build
echo "==== all steps passed in $SECONDS s"
