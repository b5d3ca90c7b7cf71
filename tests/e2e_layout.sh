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

. "$(dirname "$0")/e2e_lib.sh"
e2e_work
e2e_x_display
e2e_at_exit '[ -z "${pid:-}" ] || kill "$pid"'
e2e_tunes

e2e_log=$work/stderr.log
fail() { e2e_fail "$@"; }

# One look at the screen: the hint's yellow pixels, between the buttons and the ball's path,
# and whether a round is running (НАЧАТЬ hidden), from the same picture.
look() { # -> "yellow-pixels running|idle"
  local start yellow
  { read -r start && read -r yellow; } < <(xwd -root -silent | convert xwd:- \
    \( +clone -crop 1x1+130+500 +repage -format '%[fx:int(255*(r+g+b))]\n' -write info: +delete \) \
    -crop 488x48+32+434 +repage -fx '(r>0.8 && g>0.8 && b<0.3)' -format '%[fx:int(mean*w*h)]\n' info:)
  if [ "$start" -gt 30 ]; then echo "$yellow idle"; else echo "$yellow running"; fi
}
# Waits up to 2 s, well inside the easy level's 3.22 s letter, for the hint shown (yes) or
# gone (no) while the round runs; "ended" waits up to 8 s for the round's end, hint gone.
hint_is() { # yes|no|ended
  local tries=20 yellow state
  [ "$1" != ended ] || tries=80
  for _ in $(seq "$tries"); do
    read -r yellow state < <(look)
    n="$yellow yellow pixels, round $state"
    case $1 in
    yes) [ "$yellow" -gt 100 ] && [ "$state" = running ] && return 0 ;;
    no) [ "$yellow" -eq 0 ] && [ "$state" = running ] && return 0 ;;
    ended) [ "$yellow" -eq 0 ] && [ "$state" = idle ] && return 0 ;;
    esac
    sleep 0.1
  done
  return 1
}
expect_hint() { # yes|no|ended what
  n=
  hint_is "$1" || fail "hint not $1 ($n): $2"
  echo "hint $1 ($n): $2"
}
# xdotool types a letter the keymap lacks by remapping a spare key for a moment, and the
# program can read the keymap in between and see no letter at all; so every letter typed
# here is in the keymap already (see keymap below), and is typed once.
type_expect() { # letter yes|no what
  xdotool type "$1"
  expect_hint "$2" "$3"
}
# A layout, plus the letters this test types that it lacks on two spare keys: a Latin q in
# the Russian layout, a Cyrillic ф in the English one. The layout's script is the one most
# of its keys type, so two keys do not change it.
keymap() { # setxkbmap arguments
  setxkbmap "$@"
  xmodmap -e 'keycode 200 = q Q' -e 'keycode 201 = Cyrillic_ef Cyrillic_EF'
  local keys keysym # (through a variable: grep -q ending a pipe early fails it under pipefail)
  keys=$(xmodmap -pke)
  for keysym in q Cyrillic_ef; do
    grep -qw "$keysym" <<<"$keys" || fail "the keymap lacks $keysym, so xdotool would remap a key for it"
  done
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

# Easy level, two letters a round: each letter stays 3.22 s, time enough for a few looks and
# switches, and a typed letter that happens to hit leaves the round running on its second.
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
end_round() { expect_hint ended "the round has ended"; }

keymap us
cd "$work"
"$program" 2>"$work/stderr.log" &
pid=$!
e2e_wait_window 30 --name Korvalen || fail "no Korvalen window appeared"
sleep 0.5
xdotool type --delay 50 2             # two letters a round, over the count field's selected "30"
xdotool mousemove 174 344 click 1     # Легко
xdotool mousemove 206 440 click 1     # Использовать музыку: off
xdotool mousemove 562 356 click 1     # ДАЛЬШЕ
sleep 0.5
n=
read -r n _ < <(look)
[ "$n" -eq 0 ] || fail "the hint shows on the game screen before a round ($n yellow pixels)"

# Cyrillic letters, English layout.
start_round cyrillic
expect_hint yes "Cyrillic round started with the us layout"
shot cyrillic
keymap ru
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
keymap us
expect_hint no "switched to us"
end_round
start_round latin
expect_hint no "Latin round started with the us layout"
type_expect ф yes "a Cyrillic letter typed"
type_expect f no "a Latin letter typed"
end_round

# Two layouts, switched by group as a player's hot key does; one switch a round, so that the
# looks end inside the letter's time on a loaded machine too.
setxkbmap -layout us,ru
start_round cyrillic
expect_hint yes "Cyrillic round started in the us group of us,ru"
lock_group 1
expect_hint no "group 2: ru"
end_round
start_round cyrillic
expect_hint no "Cyrillic round started in the ru group of us,ru"
lock_group 0
expect_hint yes "group 1: us again"
end_round

xdotool mousemove 130 554 click 1     # ВЫХОД
e2e_wait_exit "$pid" 5 || true
echo "PASS: the layout hint follows the layout and the typed letters"
