#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Korvalen developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# The keyboard layout hint on the real program under Xvfb, driven by setxkbmap and xdotool:
# a round whose letters the active layout cannot type shows it from the start, a switch to
# the right layout clears it, a typed letter of the other set shows it, one of the right set
# clears it; for the Cyrillic and the Latin set, with single layouts and with a us,ru pair.
# Usage: e2e_layout.sh path/to/korvalen source-dir [folder to keep the screenshots in]
set -euo pipefail
program=$(realpath "$1")
sources=$(realpath "$2")
keep=${3:-}

if [ "${4:-}" != --inside ]; then
  exec xvfb-run -a -n $((100 + RANDOM % 800)) -s "-screen 0 1024x768x24 -noreset" bash ${E2E_TRACE:+-x} "$0" "$program" "$sources" "$keep" --inside
fi

work=$(mktemp -d)
trap 'kill "${pid:-0}" 2>/dev/null || true; rm -rf "$work"' EXIT
cp "$sources/assets/7.mid" "$sources/assets/12.mid" "$work/"

fail() {
  echo "FAIL: $*" >&2
  [ -s "$work/stderr.log" ] && tail -n 20 "$work/stderr.log" >&2
  exit 1
}

# Yellow pixels where the hint stands, between the buttons and the ball's path.
hint_pixels() {
  xwd -root -silent | convert xwd:- -crop 488x48+32+434 +repage -fx '(r>0.8 && g>0.8 && b<0.3)' \
    -format '%[fx:int(mean*w*h)]' info:
}
# Waits up to a second for the hint to be shown (yes) or gone (no).
hint_is() { # yes|no
  for _ in $(seq 10); do
    n=$(hint_pixels)
    if { [ "$1" = yes ] && [ "$n" -gt 100 ]; } || { [ "$1" = no ] && [ "$n" -eq 0 ]; }; then
      return 0
    fi
    sleep 0.1
  done
  return 1
}
expect_hint() { # yes|no what
  n=
  hint_is "$1" || fail "hint not $1 ($n yellow pixels): $2"
  echo "hint $1 ($n yellow pixels): $2"
}
# Types a letter, then expects the hint shown or gone; types it again, three times at most, when
# the key went astray: xdotool types a letter the keymap lacks through a keycode it remaps for a
# moment, and on a loaded machine the key can come before the program has read the new mapping.
type_expect() { # letter yes|no what
  n=
  for _ in 1 2 3; do
    xdotool type "$1"
    if hint_is "$2"; then
      echo "hint $2 ($n yellow pixels): $3"
      return 0
    fi
  done
  fail "hint not $2 ($n yellow pixels): $3"
}
# Locks the keyboard group, as a player's layout hot key does (xdotool restores the group it finds).
lock_group() { # number
  python3 -c 'import ctypes, sys
x = ctypes.CDLL("libX11.so.6")
x.XOpenDisplay.restype = ctypes.c_void_p
d = ctypes.c_void_p(x.XOpenDisplay(None))
x.XkbLockGroup(d, 0x100, int(sys.argv[1]))  # XkbUseCoreKbd
x.XCloseDisplay(d)' "$1"
}
shot() { [ -z "$keep" ] || import -window root "$keep/layout-$1.png"; }

wait_for_window() {
  for _ in $(seq 300); do
    xdotool search --name Korvalen >/dev/null 2>&1 && return 0
    sleep 0.1
  done
  fail "no Korvalen window appeared"
}

# Easy level: each letter stays 3.22 s, time enough for a few looks and switches before the miss.
start_round() { # cyrillic|latin
  xdotool mousemove 130 527 click 1   # НАЗАД
  sleep 0.3
  if [ "$1" = latin ]; then xdotool mousemove 302 368 click 1; else xdotool mousemove 302 344 click 1; fi
  xdotool mousemove 562 356 click 1   # ДАЛЬШЕ
  sleep 0.3
  xdotool mousemove 130 500 click 1   # НАЧАТЬ
  xdotool mousemove 1010 750
  sleep 0.2
}
end_round() {
  sleep 3.5 # the letter is missed; the hint leaves with the round
  expect_hint no "the round has ended"
}

setxkbmap us
cd "$work"
"$program" 2>"$work/stderr.log" &
pid=$!
wait_for_window
sleep 0.5
xdotool type --delay 50 1             # one letter a round, over the count field's selected "30"
xdotool mousemove 174 344 click 1     # Легко
xdotool mousemove 206 440 click 1     # Использовать музыку: off
xdotool mousemove 562 356 click 1     # ДАЛЬШЕ
sleep 0.5
expect_hint no "the game screen before a round"

# Cyrillic letters, English layout.
start_round cyrillic
expect_hint yes "Cyrillic round started with the us layout"
shot cyrillic
setxkbmap ru
expect_hint no "switched to ru"
end_round

# Cyrillic letters, Russian layout: only typed letters show and clear the hint.
start_round cyrillic
expect_hint no "Cyrillic round started with the ru layout"
type_expect q yes "a Latin letter typed"
type_expect ж no "a Cyrillic letter typed"
end_round

# Latin letters, Russian layout, and the mirror.
start_round latin
expect_hint yes "Latin round started with the ru layout"
shot latin
setxkbmap us
expect_hint no "switched to us"
end_round
start_round latin
expect_hint no "Latin round started with the us layout"
type_expect ф yes "a Cyrillic letter typed"
type_expect f no "a Latin letter typed"
end_round

# Two layouts, switched by group as a player's hot key does.
setxkbmap -layout us,ru
start_round cyrillic
expect_hint yes "Cyrillic round started in the us group of us,ru"
lock_group 1
expect_hint no "group 2: ru"
lock_group 0
expect_hint yes "group 1: us again"
end_round

xdotool mousemove 130 554 click 1     # ВЫХОД
for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
echo "PASS: the layout hint follows the layout and the typed letters"
