#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Korvalen developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Builds the program and its tests with AddressSanitizer and UndefinedBehaviorSanitizer
# (gcc) in build-asan and runs the whole suite there. A sanitizer report ends the test
# that made it with a failure, and so fails this script.
set -euo pipefail
. "$(dirname "$0")/err-trap.sh"
cd "$(dirname "$0")/.."

export ASAN_OPTIONS=detect_leaks=1:detect_stack_use_after_return=1:strict_init_order=1
# Leaks inside third-party libraries' own global state only; never our code.
export LSAN_OPTIONS=suppressions=$PWD/tools/lsan.supp:print_suppressions=0
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1

cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DKORVALEN_SANITIZE=ON -DKORVALEN_BENCH=OFF >/dev/null
cmake --build build-asan -j"$(nproc)"
# The end-to-end test is left out: it paces the real program with fixed sleeps,
# which the instrumented build is too slow to keep. So is the build without Qt, which builds
# beside this one without the sanitizers.
ctest --test-dir build-asan --output-on-failure -j2 -E '^(e2e_|null_without_qt$)'
