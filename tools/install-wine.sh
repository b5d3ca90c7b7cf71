#!/usr/bin/env bash
# Installs 32-bit Wine and the X tools the Windows end-to-end test needs, then
# prepares a Wine prefix once and caches it. Prints the prefix on success.
# Usage: tools/install-wine.sh            (exit 3 when Wine cannot be installed)
set -euo pipefail

prefix=${KORVALEN_WINEPREFIX:-/var/cache/korvalen-wine}
sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)

installed() { dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q "ok installed"; }

packages=(wine wine32:i386 fonts-wine xvfb xauth openbox xdotool imagemagick)
missing=()
for package in "${packages[@]}"; do installed "$package" || missing+=("$package"); done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}" >&2
  if ! dpkg --print-foreign-architectures | grep -qx i386; then
    "${sudo[@]}" dpkg --add-architecture i386
  fi
  if ! { "${sudo[@]}" apt-get update -q >&2 &&
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -q --no-install-recommends \
      "${missing[@]}" >&2; }; then
    echo "Wine could not be installed" >&2
    exit 3
  fi
fi

# wineboot needs no display when the desktop is not shown; mscoree/mshtml installers are skipped.
if [ ! -f "$prefix/system.reg" ]; then
  "${sudo[@]}" mkdir -p "$prefix"
  WINEPREFIX=$prefix WINEARCH=win32 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" \
    DISPLAY= wineboot -i >&2
  WINEPREFIX=$prefix wineserver -w
fi
echo "$prefix"
