#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Korvalen developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# tools/wine-loader.sh with stand-in loaders: on a kernel that runs no 32-bit processes every
# Wine tool goes through the 64-bit loader, on one that does through the 32-bit one, and never
# through Debian's wrappers on the PATH (they start the 32-bit loader whenever it is installed).
# Then every script that runs a Wine tool takes them from tools/wine-loader.sh.
# Usage: tests/wine_loader.sh [source-dir]
set -euo pipefail
. "$(dirname "$0")/../tools/err-trap.sh"
. "$(dirname "$0")/../tools/script-check.sh"

# Stand-ins that log how they were called; the wrappers on the PATH fail as on such a kernel.
stand_in() { # file status
  mkdir -p "$(dirname "$1")"
  printf '#!/bin/sh\necho "%s $*" >>"%s"\nexit %s\n' "$(basename "$1")" "$work/calls" "$2" >"$1"
  chmod +x "$1"
}
mkdir -p "$work/path"
for tool in wine winepath msiexec reg wineserver wineboot; do
  printf '#!/bin/sh\necho "wrapper %s $*" >>"%s"\necho "%s: Exec format error" >&2\nexit 126\n' \
    "$tool" "$work/calls" "$tool" >"$work/path/$tool"
  chmod +x "$work/path/$tool"
done

calls() { # kernel(32|64) -> the calls made by one use of each tool
  local lib=$work/lib$1
  stand_in "$lib/wine" "$([ "$1" = 32 ] && echo 0 || echo 126)"
  stand_in "$lib/wine64" 0
  stand_in "$lib/wineserver32" 0
  stand_in "$lib/wineserver64" 0
  : >"$work/calls"
  env -u WINE_LOADER -u WINE_ARCH -u WINELOADER PATH="$work/path:$PATH" WINE_LIBDIR="$lib" bash -c '
    set -euo pipefail
    . "$0/tools/wine-loader.sh"
    echo "arch $WINE_ARCH" >>"'"$work/calls"'"
    wine prog.exe
    winepath -w /tmp/x.msi
    msiexec /i "C:\\x.msi" /qn
    reg query HKLM
    wineboot -i
    wineserver -w
    bash -c "echo \"child \$WINE_LOADER \$WINELOADER\"" >>"'"$work/calls"'"' "$sources" ||
    echo "status $?" >>"$work/calls"
  grep -v -- '--version' "$work/calls"
}

expected64='arch win64
wine64 prog.exe
wine64 winepath -w /tmp/x.msi
wine64 msiexec /i C:\x.msi /qn
wine64 reg query HKLM
wine64 wineboot -i
wineserver64 -p0 -w
child LIB/wine64 LIB/wine64'
expected32='arch win32
wine prog.exe
wine winepath -w /tmp/x.msi
wine msiexec /i C:\x.msi /qn
wine reg query HKLM
wine wineboot -i
wineserver64 -p0 -w
child LIB/wine LIB/wine'
for kernel in 64 32; do
  seen=$(calls "$kernel" | sed "s|$work/lib$kernel|LIB|g")
  expected=expected$kernel
  [ "$seen" = "${!expected}" ] ||
    fail "the $kernel-bit loader's kernel: the tools ran as"$'\n'"$seen"$'\n'"not as"$'\n'"${!expected}"
done

# The scripts: each one that calls a Wine tool sources tools/wine-loader.sh, itself or through
# e2e_wine of tests/e2e_lib.sh, and none names a loader or a wrapper by its path.
cd "$sources"
sed -n '/^e2e_wine() {/,/^}/p' tests/e2e_lib.sh | grep -qE '^ *\. .*wine-loader\.sh' ||
  fail "e2e_wine in tests/e2e_lib.sh does not source tools/wine-loader.sh"
for script in tools/*.sh tests/*.sh; do
  [ "$script" = tools/wine-loader.sh ] || [ "$script" = tests/wine_loader.sh ] && continue
  code=$(sed 's/#.*//; s/echo .*//' "$script")
  if grep -qE '(^|[;&|({ ]|\$\()(wine|winepath|msiexec|reg|wineserver|wineboot) ' <<<"$code" ||
    grep -q 'WINE_LOADER' <<<"$code"; then
    grep -qE '^\. .*wine-loader\.sh' "$script" ||
      { grep -qE '^\. .*e2e_lib\.sh' "$script" && grep -qE '^ *e2e_wine ' "$script"; } ||
      fail "$script runs a Wine tool without sourcing tools/wine-loader.sh"
  fi
  ! grep -qE '/usr/(lib|bin)/wine' <<<"$code" || fail "$script names a Wine loader or wrapper by its path"
done

finish "every Wine tool runs through the one loader chosen for this kernel"
