#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Korvalen developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Cross-builds the 32-bit Windows program with MinGW-w64 on Debian 12.
# Installs the cross-compiler, builds libjpeg for i686-w64-mingw32 from Debian's own
# libjpeg-turbo source package (cached in /var/cache/korvalen-mingw, keyed by its version),
# then writes build-windows/korvalen.exe and build-windows/korvalen-windows.zip.
# Usage: tools/build-windows.sh [--x86-64] [build folder]
#   --x86-64: a 64-bit build of the same program (build-windows64/), for running under Wine
#   where the kernel cannot run 32-bit processes.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
arch=i686
if [ "${1:-}" = --x86-64 ]; then
  arch=x86_64
  shift
fi
out=${1:-build-windows}
[ "$arch" = i686 ] || out=${1:-build-windows64}
cache=${KORVALEN_MINGW_CACHE:-/var/cache/korvalen-mingw}
triplet=$arch-w64-mingw32
toolchain=$root/cmake/mingw-$arch.cmake
jobs=${KORVALEN_JOBS:-2}

sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)
installed() { dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q "ok installed"; }

packages=(g++-mingw-w64-${arch//_/-} binutils-mingw-w64-${arch//_/-} cmake ninja-build nasm zip file dpkg-dev)
missing=()
for package in "${packages[@]}"; do installed "$package" || missing+=("$package"); done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  "${sudo[@]}" apt-get update -q
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

# libjpeg: the version Debian ships, built once per version.
version=$(apt-cache show "libjpeg62-turbo:$(dpkg --print-architecture)" | sed -n 's/^Version: //p' | head -1)
prefix=$cache/libjpeg-turbo-${version//:/_}-$triplet
if [ ! -f "$prefix/lib/libjpeg.a" ]; then
  sources=/etc/apt/sources.list.d/korvalen-deb-src.sources
  if ! grep -rqs '^Types:.*deb-src' /etc/apt/sources.list.d/ && ! grep -qs '^deb-src' /etc/apt/sources.list; then
    printf '%s\n' 'Types: deb-src' 'URIs: http://deb.debian.org/debian' 'Suites: bookworm' \
      'Components: main' 'Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg' |
      "${sudo[@]}" tee "$sources" >/dev/null
    "${sudo[@]}" apt-get update -q
  fi
  "${sudo[@]}" mkdir -p "$cache"
  work=$(mktemp -d)
  trap 'rm -rf "$work"' EXIT
  (cd "$work" && apt-get source -q --download-only "libjpeg-turbo=$version" >/dev/null &&
    dpkg-source -x ./*.dsc src >/dev/null)
  cmake -S "$work/src" -B "$work/build" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DENABLE_SHARED=OFF -DENABLE_STATIC=ON \
    -DWITH_TURBOJPEG=OFF -DWITH_JPEG8=OFF -DWITH_SIMD=ON -DCMAKE_POSITION_INDEPENDENT_CODE=OFF >/dev/null
  cmake --build "$work/build" -j"$jobs" >/dev/null
  "${sudo[@]}" cmake --install "$work/build" >/dev/null
fi

launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
KORVALEN_MINGW_PREFIX=$prefix cmake -S . -B "$out" -G Ninja \
  -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=Release \
  -DJPEG_INCLUDE_DIR="$prefix/include" -DJPEG_LIBRARY="$prefix/lib/libjpeg.a" "${launcher[@]}" >/dev/null
cmake --build "$out" -j"$jobs"

exe=$out/korvalen.exe
expected="PE32 executable (GUI) Intel 80386"
[ "$arch" = i686 ] || expected="PE32+ executable (GUI) x86-64"
file "$exe" | grep -q "$expected" || { file "$exe"; exit 1; }
# Only system DLLs: the C++ run-time and threads are linked in.
if "$triplet-objdump" -p "$exe" | sed -n 's/^\s*DLL Name: //p' | grep -viE \
  '^(kernel32|user32|gdi32|comctl32|winmm|msvcrt|advapi32|shell32|ole32|uxtheme|msimg32)\.dll$'; then
  echo "korvalen.exe needs a DLL beyond the Windows system ones (listed above)" >&2
  exit 1
fi
"$triplet-strip" "$exe"
rm -f "$out/korvalen-windows.zip"
zip -q -j "$out/korvalen-windows.zip" "$exe" assets/7.mid assets/12.mid
echo "Wrote $exe and $out/korvalen-windows.zip"
