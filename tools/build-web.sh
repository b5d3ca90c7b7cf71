#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Korvalen developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Builds the game for the browser with Debian's Emscripten.
# Installs Emscripten, npm and the GM SoundFont from apt, js-synthesizer from npm (the
# versions locked in tools/web/package-lock.json), builds libjpeg with Emscripten from Debian's
# own libjpeg-turbo source package (cached in /var/cache/korvalen-web, keyed by its version)
# and writes a folder of static files, build-web/site/ (the page, korvalen.js and .wasm with
# the pictures inside, the fonts, the tunes, the synthesizer, the SoundFont and the licences),
# and its zip build-web/korvalen-web.zip. Prints the page's weight with and without the SoundFont.
# Usage: tools/build-web.sh [build folder]
# Environment: KORVALEN_WEB_CACHE (default /var/cache/korvalen-web), KORVALEN_JOBS (default 2).
#
# What the cache keeps, and why: Emscripten's system libraries, built once inside the page's
# first build (Debian's configuration freezes its own cache, so a copy of it points at ours,
# keyed by Emscripten's version), and libjpeg (tools/libjpeg.sh). libjpeg's CMake checks only
# compile (CMAKE_TRY_COMPILE_TARGET_TYPE=STATIC_LIBRARY), so no debugging variant of the system
# libraries is built beside the set the page links, and the tests play the page the build
# ships. emcc runs once per source file of those libraries, through Debian's own python3
# (EMSDK_PYTHON): a version manager's shim first on the PATH would add a third of a second to
# each. bench/README.md has the build's times.
set -euo pipefail
. "$(dirname "$0")/../tools/err-trap.sh"
cd "$(dirname "$0")/.."
root=$PWD
. tools/libjpeg.sh
out=${1:-build-web}
cache=${KORVALEN_WEB_CACHE:-/var/cache/korvalen-web}
jobs=${KORVALEN_JOBS:-2}

sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)
installed() { dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q "ok installed"; }

packages=(emscripten cmake ninja-build zip dpkg-dev timgm6mb-soundfont fonts-liberation2)
missing=()
for package in "${packages[@]}"; do installed "$package" || missing+=("$package"); done
# A Node from elsewhere brings its own npm (Debian's would conflict with it).
command -v npm >/dev/null || missing+=(npm)
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  "${sudo[@]}" apt-get -o DPkg::Lock::Timeout=600 update -q
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get -o DPkg::Lock::Timeout=600 install -y -q --no-install-recommends "${missing[@]}"
fi

# Debian's Emscripten finds its JavaScript modules (acorn) only there, ahead of any other Node
# on the PATH; its configuration freezes the system libraries' cache, so a copy of it with a
# cache of our own, keyed by Emscripten's version, builds them once.
export NODE_PATH=/usr/share/nodejs
# Debian's emcc runs the first python3 on the PATH, once per source file of the system
# libraries: a version manager's shim there costs a third of a second each time.
export EMSDK_PYTHON=/usr/bin/python3
version_em=$(dpkg-query -W -f='${Version}' emscripten)
"${sudo[@]}" mkdir -p "$cache"
export EM_CACHE=$cache/emcache-${version_em//[:~]/_}
export EM_CONFIG=$cache/emscripten-${version_em//[:~]/_}.config
sed 's/^FROZEN_CACHE = True/FROZEN_CACHE = False/' /usr/share/emscripten/.emscripten | "${sudo[@]}" tee "$EM_CONFIG" >/dev/null

# libjpeg: the version Debian ships, built once per version (tools/libjpeg.sh).
# The two sizes CMake would learn by running a test program, which the Node on the PATH cannot
# start as Emscripten's toolchain asks: wasm32's, given. libjpeg's checks compile without
# linking: a check program linked at -O0 would make Emscripten build a second, debugging set of
# its system libraries, as long again as the set the page links. (Emscripten's toolchain file
# spares our own project the checks.)
version_jpeg=$(libjpeg_version)
prefix=$cache/libjpeg-turbo-${version_jpeg//:/_}-wasm32
libjpeg_build "$prefix" "$jobs" emcmake cmake -DCMAKE_TRY_COMPILE_TARGET_TYPE=STATIC_LIBRARY -DWITH_SIMD=OFF \
  -DHAVE_SIZE_T=TRUE -DSIZE_T=4 -DHAVE_UNSIGNED_LONG=TRUE -DUNSIGNED_LONG=4

# js-synthesizer (FluidSynth for the web) and the test driver, as locked.
if [ ! -f tools/web/node_modules/.package-lock.json ] ||
  [ tools/web/package-lock.json -nt tools/web/node_modules/.package-lock.json ]; then
  (cd tools/web && npm ci --no-audit --no-fund --loglevel=error)
fi

launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
emcmake cmake -S . -B "$out" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DJPEG_INCLUDE_DIR="$prefix/include" -DJPEG_LIBRARY="$prefix/lib/libjpeg.a" "${launcher[@]}" >/dev/null
started=$SECONDS
cmake --build "$out" -j"$jobs"
# The first build on a machine includes Emscripten's system libraries.
echo "Program built in $((SECONDS - started)) s"

site=$out/site
rm -rf "$site"
mkdir -p "$site/fonts" "$site/LICENSES"
cp platform/web/index.html "$out/korvalen.js" "$out/korvalen.wasm" assets/7.mid assets/12.mid "$site/"
synth=tools/web/node_modules/js-synthesizer
cp "$synth/dist/js-synthesizer.min.js" "$site/"
cp "$synth/externals/libfluidsynth-2.3.0.js" "$site/libfluidsynth.js"
cp /usr/share/sounds/sf2/TimGM6mb.sf2 "$site/"
fonts=/usr/share/fonts/truetype/liberation2
cp "$fonts/LiberationSerif-Regular.ttf" "$fonts/LiberationSerif-Bold.ttf" "$fonts/LiberationSans-Regular.ttf" \
  "$fonts/LiberationSans-Bold.ttf" "$site/fonts/"
cp LICENSES/GPL-3.0-or-later.txt LICENSES/CC-BY-SA-4.0.txt "$site/LICENSES/"
cp /usr/share/doc/fonts-liberation2/copyright "$site/LICENSES/fonts-liberation2.txt"
cp /usr/share/doc/timgm6mb-soundfont/copyright "$site/LICENSES/timgm6mb-soundfont.txt"
cp "$synth/LICENSE" "$site/LICENSES/js-synthesizer.txt"
cp "$synth/externals/LICENSE.fluidsynth.txt" "$site/LICENSES/fluidsynth.txt"
cp "$prefix/share/doc/libjpeg-turbo/LICENSE.md" "$site/LICENSES/libjpeg-turbo.md"
cp "$prefix/share/doc/libjpeg-turbo/README.ijg" "$site/LICENSES/libjpeg-turbo-README.ijg"

# The installed app's manifest and icons; then the files the page runs, laid out as one release.
cp platform/web/manifest.webmanifest "$site/"
mkdir -p "$site/icons"
cp assets/icons/korvalen-*.png assets/icons/korvalen.svg "$site/icons/"
# page/ keeps the plain files, from which a test makes a release of its own.
rm -rf "$out/page"
cp -r "$site" "$out/page"
release=$(tools/web/release.sh "$site")

zipfile=$(realpath "$out")/korvalen-web.zip
rm -f "$zipfile"
(cd "$site" && zip -q -r -X "$zipfile" .)

# What a player's browser fetches: the page before the music, and the SoundFont the music adds.
files=$site/$release
page=$(du -cb "$site"/index.html "$site"/sw.js "$files"/korvalen.js "$files"/korvalen.wasm "$files"/fonts/* \
  "$files"/manifest.webmanifest "$files"/icons/korvalen-48.png | tail -1 | cut -f1)
music=$(du -cb "$files"/7.mid "$files"/12.mid "$files"/js-synthesizer.min.js "$files"/libfluidsynth.js | tail -1 | cut -f1)
font=$(stat -c %s "$site"/TimGM6mb.*.sf2)
mb() { awk -v b="$1" 'BEGIN { printf "%.2f MB", b / 1e6 }'; }
echo "Page weight: $(mb "$page") without music and the SoundFont; $(mb $((page + music))) with the synthesizer and tunes; $(mb $((page + music + font))) with the SoundFont"
echo "Wrote $site ($release) and $zipfile"
