#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Korvalen developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Builds the page (tools/build-web.sh) and plays it in headless Chromium and Firefox ESR
# (tests/web/e2e.mjs): menu, count field, Tab and focus, the tutorial, a round on each level
# with real keys (hit, miss, disk, the ball's step timed from outside), the music starting and
# stopping, the error box for a missing tune, the layout hint, ВЫХОД and the canvas at 2x; then
# in each browser a new release replacing the cached one whole, and the game with its music
# played offline from the service worker's cache (tests/web/offline.mjs); Chromium's report
# that the page installs, and its app window (tests/web/install.mjs). Sound goes to a
# PulseAudio null sink of the script's own. With the Linux build given, its menu, tutorial and
# game screens are shot under Xvfb and compared with both browsers' at the pixels the game fixes.
# Usage: tests/web/e2e_web.sh [linux program]   (E2E_KEEP=folder keeps the shots)
set -euo pipefail
# The Linux program from the caller's folder: it is started from a scratch one.
linux=${1:+$(realpath "$1")}
[ -z "$linux" ] || [ -x "$linux" ] || { echo "FAIL: no Linux program at $1" >&2; exit 1; }
cd "$(dirname "$0")/../.."
. tests/e2e_lib.sh
tools/install-deps.sh web
tools/build-web.sh >/dev/null
e2e_work
fail() { e2e_fail "$@"; }

# A sound server of our own with one null sink, whose output a test can record.
export PULSE_RUNTIME_PATH=$work/pulse
mkdir -p "$PULSE_RUNTIME_PATH"
HOME=$PULSE_RUNTIME_PATH pulseaudio -n --daemonize=no --exit-idle-time=-1 --disable-shm=yes \
  --load="module-null-sink sink_name=korvalen" \
  --load="module-native-protocol-unix socket=$PULSE_RUNTIME_PATH/native auth-anonymous=1" \
  >"$work/pulse.log" 2>&1 &
e2e_at_exit kill $!
export PULSE_SERVER=unix:$PULSE_RUNTIME_PATH/native
for _ in $(seq 100); do pactl info >/dev/null 2>&1 && break; sleep 0.1; done
pactl info >/dev/null 2>&1 || fail "no sound server: $(cat "$work/pulse.log")"

for browser in chromium firefox; do
  mkdir -p "$work/$browser"
  KORVALEN_BROWSER=$browser NODE_PATH= node tests/web/e2e.mjs build-web/site "$work/$browser" ||
    fail "the browser checks failed in $browser"
  KORVALEN_BROWSER=$browser NODE_PATH= node tests/web/offline.mjs build-web/page build-web/site "$work/$browser" ||
    fail "releases or offline play failed in $browser"
  [ -z "${E2E_KEEP:-}" ] || { mkdir -p "$E2E_KEEP/$browser" && cp "$work/$browser"/*.png "$E2E_KEEP/$browser/"; }
done
NODE_PATH= node tests/web/install.mjs build-web/site || fail "Chromium does not install the page as it should"
[ -n "$linux" ] || exit 0

pixel() { # shot x y -> "r g b"
  convert "$work/$1.png" -format "%[fx:int(255*p{$2,$3}.r)] %[fx:int(255*p{$2,$3}.g)] %[fx:int(255*p{$2,$3}.b)]\n" info:
}
near() { # "r g b" "r g b": equal within 24 per channel (JPEG decoders round differently)
  read -r a b c <<<"$1"; read -r x y z <<<"$2"
  [ $(( (a-x)*(a-x) < 576 && (b-y)*(b-y) < 576 && (c-z)*(c-z) < 576 )) -eq 1 ]
}
# The Linux build's screens: menu, tutorial, game (music off).
e2e_x_display
cp assets/7.mid assets/12.mid "$work/"
(cd "$work" && exec "$linux") >"$work/linux.log" 2>&1 &
linux_pid=$!
e2e_at_exit kill "$linux_pid"
for _ in $(seq 200); do xdotool search --onlyvisible --name Korvalen >/dev/null 2>&1 && break; sleep 0.1; done
sleep 1.5
kill -0 "$linux_pid" 2>/dev/null || fail "the Linux program ended early: $(cat "$work/linux.log")"
shot() { import -window root "$work/linux-$1.png"; }
# A shot taken again until a pixel of its picture is painted: a loaded machine paints the
# pictures late (up to 10 s more).
shot_painted() { # name x y
  for _ in $(seq 20); do
    shot "$1"
    [ "$(pixel "linux-$1" "$2" "$3")" != "0 0 0" ] && return
    sleep 0.5
  done
}
click() { xdotool mousemove "$1" "$2" click 1; sleep "${3:-0.8}"; xdotool mousemove 1010 750; sleep 0.3; }
xdotool mousemove 1010 750
sleep 0.3
shot_painted menu 560 240
click 562 396 1.5 # УЧЕБНИК
shot_painted tutorial 100 150
click 400 548 1.5 # ОКЕЙ
click 206 440     # music off
click 562 356 1.5 # ДАЛЬШЕ
shot_painted game 620 400

# The game's own pixels, then the controls' looks: the radio buttons' rings and dot, the check
# box's edge and tick, the count field's frame, lines, arrow faces and arrows, the edit boxes'
# sunken edges.
checked=0
for browser in chromium firefox; do
for point in "menu 560 240" "menu 600 200" "menu 510 356" "menu 510 396" "menu 152 360" "menu 153 360" \
  "menu 200 383" "menu 200 384" "game 100 100" "game 560 60" "game 620 400" "game 60 500" "game 60 556" \
  "game 310 544" "game 310 545" "game 310 572" "game 310 573" "tutorial 100 150" "tutorial 60 400" \
  "tutorial 350 548" \
  "menu 168 342" "menu 169 342" "menu 179 345" "menu 178 345" "menu 173 343" "menu 173 367" \
  "menu 200 440" "menu 201 440" "menu 212 440" "menu 211 440" "menu 200 446" "menu 203 440" "menu 208 438" \
  "menu 208 442" "menu 304 410" "menu 330 410" "menu 332 410" "menu 331 401" "menu 337 403" "menu 334 414" \
  "menu 337 417" "game 304 560" "game 305 560" "game 496 560" "game 495 560" "game 375 88" "game 423 88"; do
  set -- $point
  w=$(pixel "$browser/$1" "$2" "$3"); l=$(pixel "linux-$1" "$2" "$3")
  near "$w" "$l" || fail "$1 at $2,$3: $browser $w, Linux $l"
  checked=$((checked + 1))
done
done
echo "the page's menu, tutorial and game in Chromium and Firefox match the Linux build at $checked fixed pixels"
