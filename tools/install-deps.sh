#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Korvalen developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Installs the Debian packages that building, playing and testing need, skipping those present.
# Usage: tools/install-deps.sh [build|test|bench|web|fresh]
set -euo pipefail
. "$(dirname "$0")/err-trap.sh"

packages=(
  cmake g++ make pkg-config doctest-dev
  qt6-base-dev libjpeg-dev libfluidsynth-dev libasound2-dev libfontconfig-dev libx11-dev
  qt6-base-private-dev libwayland-dev libxkbcommon-dev  # the layout under Wayland
  fluid-soundfont-gm fonts-wine fonts-liberation2 fonts-dejavu-core
)
if [ "${1:-build}" = test ] || [ "${1:-build}" = bench ]; then
  packages+=(xvfb xauth xdotool x11-apps x11-utils imagemagick openbox clang libclang-rt-14-dev clang-format)
  packages+=(dpkg-dev file desktop-file-utils appstream lintian reuse)  # tools/check-package.sh
  packages+=(libxtst-dev x11-xkb-utils x11-xserver-utils)  # the benchmarks are built with the tests; setxkbmap, xmodmap
  packages+=(wixl msitools libimage-exiftool-perl)  # tests/e2e_wine_install.sh
  packages+=(sway grim xwayland qt6-wayland)  # tests/e2e_wayland.sh: a headless Wayland session, its screenshots, XWayland, Qt's Wayland plugin
  packages+=(ccache)  # tools/mutate.sh rebuilds each mutant through it
  packages+=(orca speech-dispatcher at-spi2-core python3-pyatspi dbus-daemon)  # tests/a11y_orca.sh: the screen reader
fi
if [ "${1:-build}" = web ]; then
  packages+=(xvfb xauth imagemagick chromium emscripten timgm6mb-soundfont)  # tests/web/e2e_web.sh, tools/build-web.sh
  packages+=(firefox-esr pulseaudio pulseaudio-utils)  # the same tests in Firefox; the offline music heard at a null sink
fi
if [ "${1:-build}" = fresh ]; then
  # .ci/run: new Debian roots, and the play check's display watched from outside them.
  packages=(debootstrap git ca-certificates xvfb xauth xdotool x11-utils imagemagick)
fi
if [ "${1:-build}" = bench ]; then
  packages+=(pulseaudio pulseaudio-utils)  # a null sink for the switch with music
  packages+=(tuxtype tipp10)               # the peers whose start-up bench_launch measures beside ours
fi

missing=()
for package in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "ok installed" || missing+=("$package")
done
# The web tests' driver comes through npm; a Node from elsewhere brings its own.
if [ "${1:-build}" = web ] && ! command -v npm >/dev/null; then missing+=(npm); fi
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then
  sudo=()
elif command -v sudo >/dev/null; then
  sudo=(sudo)
else
  echo "These packages are missing and neither root nor sudo is available: ${missing[*]}" >&2
  exit 1
fi
"${sudo[@]}" apt-get -o DPkg::Lock::Timeout=600 update -q
DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get -o DPkg::Lock::Timeout=600 install -y -q --no-install-recommends "${missing[@]}"
