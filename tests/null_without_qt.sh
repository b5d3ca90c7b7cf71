#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Korvalen developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# The null backend with the screens' and the rules' tests builds and passes where Qt is absent:
# configured with -DKORVALEN_BACKEND=null and every find_package of Qt refused, no Qt package
# may be found, no compile or link line may name Qt, and the tests built there must pass. The
# build folder is kept, so a second run is incremental.
# Usage: null_without_qt.sh source-dir build-dir [generator]
set -euo pipefail
. "$(dirname "$0")/../tools/err-trap.sh"
sources=$(realpath "$1")
build=$2
generator=${3:-}
jobs=${KORVALEN_JOBS:-2}

configure=(cmake -S "$sources" -B "$build" -DKORVALEN_BACKEND=null -DCMAKE_EXPORT_COMPILE_COMMANDS=ON)
for package in Qt6 Qt6Core Qt6Gui Qt6Widgets Qt6Test; do
  configure+=(-DCMAKE_DISABLE_FIND_PACKAGE_$package=ON)
done
[ -z "$generator" ] || [ -f "$build/CMakeCache.txt" ] || configure+=(-G "$generator")
"${configure[@]}" >"$build.configure.log" 2>&1 || { cat "$build.configure.log"; exit 1; }
cmake --build "$build" -j"$jobs" >"$build.build.log" 2>&1 || { tail -50 "$build.build.log"; exit 1; }

if grep -E '^Qt6[A-Za-z]*_DIR:PATH=/' "$build/CMakeCache.txt"; then
  echo "The null build found Qt's CMake package" >&2
  exit 1
fi
# What the build runs: compile commands, link lines (Makefiles) or the Ninja file.
commands=("$build/compile_commands.json")
[ ! -f "$build/build.ninja" ] || commands+=("$build/build.ninja")
while IFS= read -r -d '' file; do commands+=("$file"); done < <(find "$build" -name link.txt -print0)
if grep -il 'qt6\|libQt' "${commands[@]}"; then
  echo "The null build names Qt in the files above" >&2
  exit 1
fi

tests=$(ctest --test-dir "$build" -N | sed -n 's/^ *Test *#[0-9]*: //p')
for wanted in conformance_null null_round rules_looks; do
  grep -qx "$wanted" <<<"$tests" || { echo "The null build has no test $wanted" >&2; exit 1; }
done
ctest --test-dir "$build" -j"$jobs" --output-on-failure
