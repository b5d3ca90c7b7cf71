#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Korvalen developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Builds the Debian package from a configured build folder, checks it with lintian (no
# error, no warning) and the sources with `reuse lint`, installs the package with apt-get
# (which pulls in its dependencies), checks the installed files, starts the installed
# game headless through its desktop entry until the menu screen is painted, and removes
# the package again together with the packages its installation pulled in.
# Usage: tools/check-package.sh [build-folder]   (default: build)
set -euo pipefail
cd "$(dirname "$0")/.."

build=$(realpath "${1:-build}")
app_id=io.github.korvalen.Korvalen
work=$(mktemp -d)
installed_before=$work/installed-before
trap 'rm -rf "$work"' EXIT

fail() {
  echo "check-package: $*" >&2
  exit 1
}

if [ "$(id -u)" -eq 0 ]; then
  sudo=()
elif command -v sudo >/dev/null; then
  sudo=(sudo)
else
  fail "installing the package needs root or sudo"
fi

echo "check-package: building the package in $build/packages"
rm -f "$build"/packages/korvalen_*.deb
# cpack first brings the whole build folder up to date (CMake's preinstall step).
(cd "$build" && cpack -G DEB -B "$build/packages") >"$work/build.log" 2>&1 || { cat "$work/build.log" >&2; fail "building the package failed"; }
debs=("$build"/packages/korvalen_*.deb)
[ -f "${debs[0]}" ] || fail "cpack made no korvalen_*.deb"
depends=$(dpkg-deb -f "${debs[0]}" Depends)
echo "$depends"
# The program opens these with dlopen, so only the list above brings them in.
for library in libfluidsynth3 libasound2; do
  grep -qE "(^|, )$library( |,|$)" <<<"$depends" || fail "the package does not depend on $library"
done

echo "check-package: lintian"
# Fails on any error or warning; informational tags are only shown.
lintian --fail-on error,warning --info "${debs[0]}" || fail "lintian found errors or warnings"
echo "check-package: reuse lint"
reuse lint >"$work/reuse.log" 2>&1 || { cat "$work/reuse.log" >&2; fail "reuse lint failed"; }

# Installing pulls in dependencies; removing afterwards takes away exactly the packages
# that were not installed before, so the machine is left as it was found.
installed_packages() {
  dpkg-query -W -f='${db:Status-Abbrev} ${binary:Package}\n' | awk '$1 ~ /^.i/ {print $2}' | sort
}
installed_packages >"$installed_before"
restore() {
  local status=$?
  local -a pulled_in
  if dpkg-query -W -f='${db:Status-Abbrev}' korvalen 2>/dev/null | grep -q '^.i'; then
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 remove -y -q korvalen >>"$work/apt.log" 2>&1 \
      || { echo "check-package: removing korvalen failed" >&2; status=1; }
  fi
  mapfile -t pulled_in < <(installed_packages | comm -13 "$installed_before" -)
  if [ ${#pulled_in[@]} -gt 0 ]; then
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 purge -y -q "${pulled_in[@]}" >>"$work/apt.log" 2>&1 \
      || { echo "check-package: removing ${pulled_in[*]} failed" >&2; status=1; }
  fi
  [ $status -eq 0 ] || cat "$work/apt.log" >&2
  rm -rf "$work"
  exit $status
}
trap restore EXIT

# --reinstall: a package of the same version may already be installed from an older build.
timeout 300 "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 install -y -q --reinstall "${debs[0]}" \
  >"$work/apt.log" 2>&1 || { cat "$work/apt.log" >&2; fail "apt-get install failed"; }

for file in /usr/games/korvalen /usr/lib/games/korvalen/korvalen \
    /usr/share/games/korvalen/7.mid /usr/share/games/korvalen/12.mid \
    /usr/share/icons/hicolor/{48x48,64x64,128x128,256x256}/apps/korvalen.png \
    /usr/share/icons/hicolor/scalable/apps/korvalen.svg \
    /usr/share/man/man6/korvalen.6.gz /usr/share/man/ru/man6/korvalen.6.gz \
    /usr/share/doc/korvalen/copyright /usr/share/doc/korvalen/changelog.gz \
    "/usr/share/applications/$app_id.desktop" "/usr/share/metainfo/$app_id.metainfo.xml"; do
  [ -f "$file" ] || fail "not installed: $file"
done
desktop-file-validate "/usr/share/applications/$app_id.desktop" || fail "invalid desktop entry"
# Pedantic notes are shown; any warning or error fails.
appstreamcli validate --pedantic --no-net "/usr/share/metainfo/$app_id.metainfo.xml" \
  || fail "invalid AppStream metadata"

# Start the game the way a desktop does: the entry's command from an unrelated folder.
command=$(sed -n 's/^Exec=//p' "/usr/share/applications/$app_id.desktop" | head -n 1 | sed 's/ *%[A-Za-z]//g')
[ -n "$command" ] || fail "the desktop entry has no Exec line"
cat >"$work/session.sh" <<EOF
cd /
env -u QT_QPA_PLATFORM $command >"$work/game.log" 2>&1 &
game=\$!
window=\$(timeout 30 xdotool search --sync --onlyvisible --class korvalen | head -n 1)
status=1
if [ -n "\$window" ]; then
  sleep 2  # let the menu finish painting
  eval "\$(xdotool getwindowgeometry --shell "\$window")"
  import -window root "$work/screen.png"
  echo "\${WIDTH}x\${HEIGHT}+\${X}+\${Y}" >"$work/geometry"
  status=0
fi
kill "\$game" 2>/dev/null
wait "\$game" 2>/dev/null
exit \$status
EOF
echo "check-package: starting the installed game headless"
timeout -k 5 90 xvfb-run -a -s "-screen 0 1024x768x24" bash "$work/session.sh" \
  || { cat "$work/game.log" >&2; fail "no game window appeared"; }

# The menu is painted when its area holds many colours, the orange frame among them.
geometry=$(cat "$work/geometry")
colours=$(convert "$work/screen.png" -crop "$geometry" +repage -format '%k' info:)
orange=$(convert "$work/screen.png" -crop "$geometry" +repage -fuzz 20% \
  -fill white -opaque 'rgb(255,140,40)' -fill black +opaque white -format '%[fx:round(mean*w*h)]' info:)
echo "check-package: window $geometry, $colours colours, $orange orange pixels"
if [ "$colours" -lt 1000 ] || [ "$orange" -lt 2000 ]; then
  cp "$work/screen.png" "$build/check-package-screen.png"
  fail "the menu was not painted; see $build/check-package-screen.png"
fi
echo "check-package: OK"
