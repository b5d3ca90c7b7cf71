#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Korvalen developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Cross-builds the 32-bit Windows program with MinGW-w64 on Debian 12.
# Installs the cross-compiler and wixl, builds libjpeg for i686-w64-mingw32 from Debian's own
# libjpeg-turbo source package (cached in /var/cache/korvalen-mingw, keyed by its version),
# then writes into the build folder korvalen.exe, the portable korvalen-windows.zip and the
# Windows Installer package korvalen-<version>-x86.msi (x64 for the 64-bit build), both
# holding the program, the tunes, a readme, the licences and the third-party notices.
# The .exe is one file: pictures, icon, manifest (Windows 7-11, asInvoker, per-monitor DPI
# aware) and version information are resources in it and the C++ run-time is linked in, so
# objdump -p lists only Windows system DLLs (checked below). The installer's source is
# packaging/windows/korvalen.wxs.
# Signing: set KORVALEN_SIGN to a command that signs the file named as its last argument in
# place (for example osslsigncode wrapped in a script with the certificate); sign() below is
# the one place it runs, on the .exe before it is packed and on each .msi.
# Usage: tools/build-windows.sh [--x86-64] [build folder]
#   --x86-64: a 64-bit build of the same program (build-windows64/), for running under Wine
#   where the kernel cannot run 32-bit processes.
set -euo pipefail
. "$(dirname "$0")/err-trap.sh"
cd "$(dirname "$0")/.."
root=$PWD
. tools/libjpeg.sh
arch=i686
if [ "${1:-}" = --x86-64 ]; then
  arch=x86_64
  shift
fi
out=${1:-build-windows}
[ "$arch" = i686 ] || out=${1:-build-windows64}
cache=${KORVALEN_MINGW_CACHE:-/var/cache/korvalen-mingw}
triplet=$arch-w64-mingw32
toolchain=$root/cmake/mingw.cmake
# The toolchain file's architecture, for libjpeg's build and ours alike.
export KORVALEN_MINGW_ARCH=$arch
jobs=${KORVALEN_JOBS:-2}

sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)
installed() { dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q "ok installed"; }

packages=(g++-mingw-w64-${arch//_/-} binutils-mingw-w64-${arch//_/-} cmake ninja-build nasm zip file dpkg-dev
  wixl msitools)
missing=()
for package in "${packages[@]}"; do installed "$package" || missing+=("$package"); done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  "${sudo[@]}" apt-get -o DPkg::Lock::Timeout=600 update -q
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get -o DPkg::Lock::Timeout=600 install -y -q --no-install-recommends "${missing[@]}"
fi

# libjpeg: the version Debian ships, built once per version (tools/libjpeg.sh).
version_jpeg=$(libjpeg_version)
prefix=$cache/libjpeg-turbo-${version_jpeg//:/_}-$triplet
"${sudo[@]}" mkdir -p "$cache"
libjpeg_build "$prefix" "$jobs" cmake -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DWITH_SIMD=ON \
  -DCMAKE_POSITION_INDEPENDENT_CODE=OFF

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
# The timer resolution is raised for the program's life and the tick count read from timeGetTime:
# without them a step of a round lasts a whole clock tick of about 15.6 ms on Windows.
imports=$("$triplet-objdump" -p "$exe")
for function in timeBeginPeriod timeEndPeriod timeGetTime; do
  grep -qw "$function" <<<"$imports" || { echo "korvalen.exe does not import $function" >&2; exit 1; }
done
"$triplet-strip" "$exe"

# The one place for signing (see the header); unsigned without KORVALEN_SIGN.
sign() {
  [ -n "${KORVALEN_SIGN:-}" ] || return 0
  $KORVALEN_SIGN "$1"
}
sign "$exe"

# What the player gets, in the zip and from the installer alike. Text files in UTF-8 with a byte
# order mark and CRLF line ends, as Notepad on every Windows reads them.
version=$(cat "$out/version.txt")
dist=$out/dist
rm -rf "$dist"
mkdir -p "$dist/LICENSES"
cp "$exe" assets/7.mid assets/12.mid "$dist/"
doc_dir=/usr/share/doc
{
  cat packaging/windows/THIRD-PARTY-NOTICES.txt
  for part in "libjpeg-turbo $version_jpeg: LICENSE.md:$prefix/share/doc/libjpeg-turbo/LICENSE.md" \
    "libjpeg-turbo: README.ijg (the IJG licence):$prefix/share/doc/libjpeg-turbo/README.ijg" \
    "MinGW-w64 run-time and winpthreads (Debian mingw-w64):$doc_dir/mingw-w64-${arch//_/-}-dev/copyright" \
    "GCC run-time libraries (Debian gcc-mingw-w64):$doc_dir/gcc-mingw-w64-base/copyright"; do
    file=${part##*:}
    [ -s "$file" ] || { echo "Missing licence text $file" >&2; exit 1; }
    printf '\n\n%s\n%s\n\n' "==== ${part%:*}" "$(printf '=%.0s' {1..72})"
    cat "$file"
  done
} >"$dist/THIRD-PARTY-NOTICES.txt"
cp packaging/windows/README.txt "$dist/README.txt"
cp LICENSES/GPL-3.0-or-later.txt LICENSES/CC-BY-SA-4.0.txt "$dist/LICENSES/"
for text in "$dist"/*.txt "$dist"/LICENSES/*.txt; do
  sed -i 's/\r$//; s/$/\r/; 1s/^\xEF\xBB\xBF//; 1s/^/\xEF\xBB\xBF/' "$text"
done

zipfile=$(realpath "$out")/korvalen-windows.zip
rm -f "$zipfile"
(cd "$dist" && zip -q -r -X "$zipfile" korvalen.exe 7.mid 12.mid README.txt \
  THIRD-PARTY-NOTICES.txt LICENSES)

msi_arch=x86
[ "$arch" = i686 ] || msi_arch=x64
msi=$out/korvalen-$version-$msi_arch.msi
# wixl takes paths relative to the folder it runs in.
wixl -a "$msi_arch" -D Version="$version" -D Arch="$msi_arch" -D Dist="$(realpath --relative-to=. "$dist")" -D Source=. \
  -o "$msi" packaging/windows/korvalen.wxs
sign "$msi"
echo "Wrote $exe, $out/korvalen-windows.zip and $msi"
