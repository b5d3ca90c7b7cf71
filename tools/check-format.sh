#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Korvalen developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Fails when a C++ file of the tree differs from what clang-format makes of it (.clang-format).
# Usage: tools/check-format.sh [source-dir]     check
#        tools/check-format.sh --fix            format the tree in place
set -euo pipefail
. "$(dirname "$0")/err-trap.sh"
fix=false
if [ "${1:-}" = --fix ]; then
  fix=true
  shift
fi
cd "${1:-$(dirname "$0")/..}"
format=$(command -v clang-format || command -v clang-format-14 || true)
[ -n "$format" ] || { echo "clang-format is missing: tools/install-deps.sh test installs it" >&2; exit 1; }
mapfile -t files < <(git ls-files '*.cpp' '*.h')
if $fix; then
  "$format" -i "${files[@]}"
else
  "$format" --dry-run --Werror "${files[@]}"
  echo "${#files[@]} files formatted as .clang-format says"
fi
