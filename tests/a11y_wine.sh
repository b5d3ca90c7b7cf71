#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Korvalen developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# What a Windows screen reader would hear, under Wine on Xvfb: a MinGW client of our own
# (tests/wine/a11yclient.c) follows the WinEvents NVDA, JAWS and Narrator follow, reads each
# object's name and role through IAccessible, and a player types the letters it names. Asserts
# the sequence: each letter, the hits, the round's end; then a miss. The same client reads each
# screen's children through the window's IAccessible: the picture buttons as push buttons out of
# the focus order, at their places, pressed by their default action (ДАЛЬШЕ opens the game,
# НАЗАД the menu again), and the counter's name read during a round; the menu's radio buttons,
# check box and count field by role and name with their states; the WinEvents of a focus moved
# by Tab, of a radio button checked by a click and of the counter's number; and the places it
# gives in screen coordinates, read again with the window moved off the desktop's corner.
# Usage: tests/a11y_wine.sh
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
. tests/e2e_lib.sh

. tools/wine-loader.sh
export KORVALEN_WINEPREFIX=${KORVALEN_WINEPREFIX:-/var/cache/korvalen-a11y-prefix}
e2e_wine "the Windows accessibility test"
if [ "$WINE_ARCH" = win32 ]; then
  tools/build-windows.sh >/dev/null
  build=$root/build-windows
else
  tools/build-windows.sh --x86-64 >/dev/null
  build=$root/build-windows64
fi

e2e_work
cp assets/7.mid assets/12.mid "$work/"
e2e_x_display
e2e_window_manager
e2e_at_exit 'wineserver -k'
events=$work/events.txt
e2e_log=$events

wine "$build/korvalen_a11yclient.exe" "$(winepath -w "$events")" 90 >"$work/client.log" 2>&1 &
client=$!
e2e_at_exit kill "$client"
for _ in $(seq 600); do grep -q listening "$events" 2>/dev/null && break; sleep 0.1; done
grep -q listening "$events" 2>/dev/null || e2e_fail "the client did not hook the events"

(cd "$work" && exec wine "$build/korvalen.exe") >"$work/program.log" 2>&1 &
pid=$!
e2e_at_exit kill "$pid"
for _ in $(seq 600); do xdotool search --onlyvisible --name Korvalen >/dev/null 2>&1 && break; sleep 0.1; done
sleep 2
click() { xdotool mousemove "$1" "$2" click 1; sleep "${3:-0.6}"; xdotool mousemove 1010 750; sleep 0.3; }
xdotool mousemove 316 410 click 1 # three letters a round, in the count field
sleep 0.3
xdotool key End BackSpace BackSpace BackSpace BackSpace BackSpace
xdotool type --delay 80 3
click 302 368     # Латиница
click 206 440     # Использовать музыку: off, so no error box

client=$build/korvalen_a11yclient.exe
tree=$work/tree.txt
# client COMMAND ARGS...: its lines (appended to $tree) on stdout; UTF-8 arguments as wide ones.
client() {
  local command=$1 status=0
  shift
  : >"$tree"
  LC_ALL=C.UTF-8 wine "$client" "$command" "$(winepath -w "$tree")" "$@" >>"$work/client.log" 2>&1 || status=$?
  cat "$tree"
  return "$status"
}
# has_button TREE NAME LEFT TOP: a push button of that name, 196 x 24 at that place, pressed by
# its default action and not focusable.
has_button() {
  local line state
  line=$(grep -E "^child 43 [0-9a-f]+ $3 $4 196 24 Press $2\$" <<<"$1") \
    || e2e_fail "no push button $2 at $3,$4 in the tree: $1"
  state=$(cut -d' ' -f3 <<<"$line")
  [ $((16#$state & 0x100000)) -eq 0 ] || e2e_fail "the button $2 is focusable: $line"
}
# wait_tree NAME: the tree once the push button NAME is in it (a screen shown).
wait_tree() {
  local seen
  for _ in $(seq 100); do
    seen=$(client tree) && grep -qE "^child 43 .* $1\$" <<<"$seen" && { echo "$seen"; return 0; }
    sleep 0.2
  done
  e2e_fail "no push button $1 came: $seen"
}

menu=$(wait_tree ДАЛЬШЕ)
has_button "$menu" ДАЛЬШЕ 464 344
has_button "$menu" УЧЕБНИК 464 384
has_button "$menu" ВЫХОД 464 424
# has_child TREE ROLE NAME MASK WANTED: a drawn control of that role and name whose state has
# the bits WANTED among MASK (0x10 checked, 0x4 focused, 0x100000 focusable).
has_child() {
  local line state
  line=$(grep -E "^child $2 [0-9a-f]+ [0-9]+ [0-9]+ [0-9]+ [0-9]+ [^ ]+ $3\$" <<<"$1") \
    || e2e_fail "no control of role $2 named $3 in the tree: $1"
  state=$(cut -d' ' -f3 <<<"$line")
  [ $((16#$state & $4)) -eq $(($5)) ] || e2e_fail "$3: state $state, not $5 among $4: $line"
}
echo "the menu's children:"
echo "$menu"
has_child "$menu" 45 Легко 0x100010 0x100010     # radio buttons: focusable, the checked ones checked
has_child "$menu" 45 Трудно 0x100010 0x100000
has_child "$menu" 45 Кириллица 0x100010 0x100000
has_child "$menu" 45 Латиница 0x100010 0x100010
has_child "$menu" 44 "Использовать музыку" 0x100014 0x100004 # clicked off: unchecked, focused
has_child "$menu" 52 "Количество букв" 0x100004 0x100000      # a spin button, not focused now
has_child "$menu" 20 "Ваш уровень" 0 0
grep -qE "^child 45 [0-9a-f]+ 296 360 113 17 Check Латиница\$" <<<"$menu" \
  || e2e_fail "Латиница is not at its place in its group, checked by its default action: $menu"
grep -qE "^STATECHANGE 45 [0-9a-f]*1[0-9a-f]\b.* Латиница\$" "$events" \
  || e2e_fail "no state change event for Латиница checked by its click: $(cat "$events")"
# Tab from the check box comes round to the count field: its focus event.
xdotool key Tab
for _ in $(seq 50); do grep -qE "^FOCUS 52 [0-9a-f]+ Количество букв\$" "$events" && break; sleep 0.1; done
grep -qE "^FOCUS 52 [0-9a-f]+ Количество букв\$" "$events" || e2e_fail "Tab to the count field raised no focus event: $(cat "$events")"
client press ДАЛЬШЕ >/dev/null || e2e_fail "the default action of ДАЛЬШЕ failed"
game=$(wait_tree НАЧАТЬ)
has_button "$game" НАЗАД 32 515
has_button "$game" НАЧАТЬ 32 488
has_button "$game" ВЫХОД 32 544
grep -qE "^child 41 [0-9a-f]+ 728 152 [0-9]+ [0-9]+ - Номер буквы: 0$" <<<"$game" \
  || e2e_fail "the counter is not read as static text: $game"
[ "$(grep -c '^window Edit$' <<<"$game")" -ge 2 ] || e2e_fail "the input box and the letter box are not among the children: $game"
# Mouse routing: the object under a point of НАЧАТЬ, and of the counter.
[ "$(client point 130 500)" = "point 43 НАЧАТЬ" ] || e2e_fail "НАЧАТЬ is not the object under its face: $(cat "$tree")"
[ "$(client point 731 158)" = "point 41 Номер буквы: 0" ] || e2e_fail "the counter is not under its text: $(cat "$tree")"
echo "the game screen's children:"
echo "$game"
# Places are in screen coordinates: with the window moved, НАЧАТЬ moves with it.
shifted=$(client shifted 40 30) || e2e_fail "the screen's window could not be moved: $shifted"
read -r _ wleft wtop <<<"$(grep '^window ' <<<"$shifted")"
[ "$wleft $wtop" != "0 0" ] || e2e_fail "the window stayed at the desktop's corner: $shifted"
has_button "$shifted" НАЧАТЬ $((32 + wleft)) $((488 + wtop))
echo "with the window at $wleft,$wtop, НАЧАТЬ is at $((32 + wleft)),$((488 + wtop))"
wait_tree НАЧАТЬ >/dev/null

python=/usr/bin/python3
"$python" tests/a11y/player.py "$events" game/spoken.cpp latin 60 'NAMECHANGE [0-9]+ (.*)' >"$work/player.txt" &
player=$!
e2e_at_exit kill "$player"
sleep 0.3
click 130 500 0.1 # НАЧАТЬ
wait "$player" || { cat "$work/player.txt" "$events" >&2; e2e_fail "the player who only hears the events did not clear the round"; }
cat "$work/player.txt"
[ "$(grep -c '^heard: есть, ' "$work/player.txt")" -eq 2 ] || e2e_fail "not 2 letters said after their hits"
grep -qx "heard: раунд пройден, попаданий: 3" "$work/player.txt" || e2e_fail "the round's end not said"

# A round left alone: the miss. Meanwhile the counter is read, as the number of this round's letter.
: >"$work/watch.txt"
LC_ALL=C.UTF-8 wine "$client" watch "$(winepath -w "$work/watch.txt")" НАЧАТЬ 60 >>"$work/client.log" 2>&1 &
watch=$!
e2e_at_exit kill "$watch"
for _ in $(seq 300); do grep -q ready "$work/watch.txt" && break; sleep 0.1; done
grep -q ready "$work/watch.txt" || e2e_fail "the watching client found no НАЧАТЬ"
click 130 500 0.1 # НАЧАТЬ
wait "$watch" || e2e_fail "the watching client saw no round: $(cat "$work/watch.txt")"
grep -qE "^child 41 [0-9a-f]+ 728 152 [0-9]+ [0-9]+ - Номер буквы: 1$" "$work/watch.txt" \
  || e2e_fail "the counter was not read during the round: $(cat "$work/watch.txt")"
for _ in $(seq 100); do [ "$(grep -c " промах, попаданий: 0$" "$events")" -ge 2 ] && break; sleep 0.1; done
grep -qxE "NAMECHANGE [0-9]+ промах, попаданий: 0" "$events" || e2e_fail "the miss was not said"
grep -qxE "NAMECHANGE 41 Номер буквы: 1" "$events" || e2e_fail "no name change event for the counter's number"
# A picture button's word never changes: no name change is told for one (hovered or pressed).
! grep -qE "^NAMECHANGE 43 " "$events" || e2e_fail "a picture button's name was told changed: $(grep -E '^NAMECHANGE 43 ' "$events")"
grep -qxE "LIVEREGIONCHANGED [0-9]+ промах, попаданий: 0" "$events" || e2e_fail "no live region change for the miss"
echo "events:"
cat "$events"

client press НАЗАД >/dev/null || e2e_fail "the default action of НАЗАД failed"
wait_tree ДАЛЬШЕ >/dev/null
# Where UI Automation's notification is missing (Wine), the announcements above went without it.
client uia
