#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Korvalen developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Installs Wine and the X tools the Windows end-to-end test needs, prepares a Wine prefix once
# (cached), and prints two lines: the wine loader to use and the prefix.
# The loader is chosen in tools/wine-loader.sh. Exit status 3: Wine cannot be installed.
set -euo pipefail

sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)
installed() { dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q "ok installed"; }

packages=(wine wine64 wine32:i386 fonts-wine xvfb xauth openbox xdotool imagemagick)
missing=()
for package in "${packages[@]}"; do installed "$package" || missing+=("$package"); done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}" >&2
  if ! dpkg --print-foreign-architectures | grep -qx i386; then
    "${sudo[@]}" dpkg --add-architecture i386
  fi
  if ! { "${sudo[@]}" apt-get -o DPkg::Lock::Timeout=600 update -q >&2 &&
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get -o DPkg::Lock::Timeout=600 install -y -q --no-install-recommends \
      "${missing[@]}" >&2; }; then
    echo "Wine could not be installed" >&2
    exit 3
  fi
fi

. "$(dirname "$0")/wine-loader.sh"
prefix=${KORVALEN_WINEPREFIX:-/var/cache/korvalen-$WINE_ARCH}

if [ ! -f "$prefix/system.reg" ]; then
  "${sudo[@]}" mkdir -p "$prefix"
  export WINEPREFIX=$prefix WINEARCH=$WINE_ARCH WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
  DISPLAY= wineboot -i >&2
  # Wine-only: Wine 8's text shaping crashes on the GPOS tables of the Liberation fonts that
  # fontconfig offers for "Times New Roman" and "MS Sans Serif"; DejaVu shapes safely.
  for face in "Times New Roman:DejaVu Serif" "MS Sans Serif:DejaVu Sans" "Liberation Sans:DejaVu Sans" \
    "Liberation Serif:DejaVu Serif"; do
    reg add 'HKCU\Software\Wine\Fonts\Replacements' /v "${face%%:*}" /d "${face#*:}" /f >/dev/null 2>&1
  done
  wineserver -w
fi
echo "$WINE_LOADER"
echo "$prefix"
