#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Korvalen developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Plays the Windows build under Wine on Xvfb with openbox, driven by xdotool, and compares its
# screens with the Linux build's at pixels the game fixes (pictures, buttons, ball, disk).
# Usage: tests/e2e_wine.sh [path/to/linux/korvalen]
# Installs Wine and builds the .exe itself (tools/install-wine.sh, tools/build-windows.sh);
# skips (status 0, with a message) only when Wine cannot be installed at all.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
linux=${1:-}
. tests/e2e_lib.sh

step "install Wine"
e2e_wine "the Windows end-to-end test"
step "build the .exe"
if [ "$WINE_ARCH" = win32 ]; then
  tools/build-windows.sh >/dev/null
  exe=$root/build-windows/korvalen.exe
else
  echo "This kernel runs no 32-bit processes: testing the same sources built for x86-64 under wine64"
  tools/build-windows.sh >/dev/null # the 32-bit program is still built and checked
  tools/build-windows.sh --x86-64 >/dev/null
  exe=$root/build-windows64/korvalen.exe
fi

step "play the .exe on Xvfb"
e2e_work
cp assets/7.mid assets/12.mid "$work/"
e2e_x_display
e2e_window_manager
e2e_at_exit '[ -z "${pid:-}" ] || kill "$pid"; wineserver -k'
e2e_log=$work/program.log
fail() { e2e_fail "$@"; }

shot() { import -window root "$work/$1.png"; }
pixel() { # shot x y -> "r g b"
  convert "$work/$1.png" -format "%[fx:int(255*p{$2,$3}.r)] %[fx:int(255*p{$2,$3}.g)] %[fx:int(255*p{$2,$3}.b)]\n" info:
}
near() { # "r g b" "r g b": equal within 24 per channel (JPEG decoders round differently)
  read -r a b c <<<"$1"; read -r x y z <<<"$2"
  [ $(( (a-x)*(a-x) < 576 && (b-y)*(b-y) < 576 && (c-z)*(c-z) < 576 )) -eq 1 ]
}
wait_window() { # name -> id of a window of that name, within 60 s (Wine starts slowly under load)
  for _ in $(seq 600); do
    xdotool search --onlyvisible --name "$1" 2>/dev/null | head -1 && return 0
    sleep 0.1
  done
  return 1
}
# The music's error box (no MIDI device under Wine): a second, small window captioned Korvalen.
dismiss_error_box() {
  for _ in $(seq 20); do
    for id in $(xdotool search --onlyvisible --name '^Korvalen$' 2>/dev/null); do
      read -r w h < <(xdotool getwindowgeometry "$id" | sed -n 's/.*Geometry: \([0-9]*\)x\([0-9]*\)/\1 \2/p')
      if [ "${w:-1024}" -lt 800 ]; then
        echo "music error box shown; dismissed"
        xdotool windowactivate --sync "$id" key Return
        return 0
      fi
    done
    sleep 0.2
  done
}
redpixels() { convert "$work/$1.png" -fx '(r>0.8 && g<0.2 && b<0.2)' -format '%[fx:int(mean*w*h)]' info:; }
click() { xdotool mousemove "$1" "$2" click 1; sleep "${3:-0.6}"; xdotool mousemove 1010 750; sleep 0.3; }

# The screens as they come, and the points each must show.
play() { # program... ; leaves shots menu, game, hit, flight, miss, tutorial
  (cd "$work" && exec "$@") >"$work/program.log" 2>&1 &
  pid=$!
  wid=$(wait_window Korvalen) || fail "no Korvalen window appeared"
  sleep 2
  geometry=$(xdotool getwindowgeometry "$wid" | sed -n 's/.*Geometry: //p')
  [ "$geometry" = 1024x768 ] || fail "the menu is not full-screen: $geometry"
  xdotool mousemove 1010 750
  sleep 0.5
  shot menu
  xdotool mousemove 316 410 click 1         # one letter a round, in the count field
  sleep 0.3
  xdotool key End BackSpace BackSpace BackSpace BackSpace BackSpace
  xdotool type --delay 80 1
  click 174 368                             # Трудно
  click 302 368                             # Латиница
  click 562 356 1.5                         # ДАЛЬШЕ
  dismiss_error_box
  sleep 0.5
  shot game
  click 130 500 0.1                         # НАЧАТЬ
  xdotool type --delay 40 abcdefghijklmnopqrstuvwxy
  sleep 1
  shot hit
  xdotool mousemove 130 500 click 1         # НАЧАТЬ, then no key: the ball flies on to the planet
  # Grabs as fast as the server gives them, over the ball's 1.6 s and more on a loaded machine;
  # the first that holds the red ball is kept.
  local i
  for i in $(seq 30); do xwd -root -silent >"$work/flight-$i.xwd"; done
  for i in $(seq 30); do
    convert "$work/flight-$i.xwd" "$work/flight.png"
    [ "$(redpixels flight)" -gt 20 ] && break
  done
  rm -f "$work"/flight-*.xwd
  sleep 3
  xdotool mousemove 1010 750
  sleep 0.3
  shot miss
  click 130 527 2                           # НАЗАД
  click 562 396 2                           # УЧЕБНИК
  local shown=
  for _ in $(seq 60); do                    # up to 30 s more for its picture on a loaded machine
    shot tutorial
    [ "$(pixel tutorial 100 150)" != "0 0 0" ] && { shown=1; break; }
    sleep 0.5
  done
  [ -n "$shown" ] || fail "УЧЕБНИК: no tutorial picture within 30 s"
  click 400 548 2                           # ОКЕЙ
  # The menu back before ВЫХОД is clicked: a click that comes sooner goes to the tutorial.
  shown=
  for _ in $(seq 60); do                    # up to 30 s on a loaded machine
    shot back
    [ "$(crop back $exit_button)" = "$(crop menu $exit_button)" ] && { shown=1; break; }
    sleep 0.5
  done
  [ -n "$shown" ] || fail "ОКЕЙ: the menu did not come back within 30 s"
  click 562 436 1                           # ВЫХОД
  e2e_wait_exit "$pid" 20 || fail "ВЫХОД did not end the program"
  pid=
}

# The window system's close request ends the program from the game and the tutorial screen too.
close_from() { # x y of the menu button that leads there
  (cd "$work" && exec "$WINE_LOADER" "$exe") >"$work/program.log" 2>&1 &
  pid=$!
  wait_window Korvalen >/dev/null || fail "no Korvalen window appeared"
  sleep 2
  click "$1" "$2" 1.5
  dismiss_error_box
  sleep 0.5
  xdotool key alt+F4
  e2e_wait_exit "$pid" 10 || fail "Alt+F4 after the button at $1,$2 left the program running"
  [ "$e2e_exit_status" -eq 0 ] || fail "Alt+F4 after the button at $1,$2: exit status $e2e_exit_status"
  pid=
}

# The menu's keyboard and the count field's arrows, natively: Tab and Shift+Tab move the focus
# along the shared focus order, an arrow key in a group checks its next button, a held arrow
# of the count field repeats its step, and the menu keeps its focus through an error box.
crop() { convert "$work/$1.png" -crop "$2" +repage -format "%#" info:; }
field=41x22+304+400
exit_button=60x20+532+426
group2=129x65+288+320
# The count field's pixels once it holds text and the focus has gone on to the next control.
# field_now: the focus is in the field; field_showing text: the text typed into it first.
field_now() {
  xdotool key Tab mousemove 1010 750
  # Four grabs alike, 0.3 s apart: the Tab has been handled and painted (while the focus is
  # still in the field its caret blinks), however late Wine gets to it on a loaded machine.
  local last='' now same=0
  for _ in $(seq 60); do
    sleep 0.3
    shot field
    now=$(crop field $field)
    if [ "$now" = "$last" ]; then same=$((same + 1)); else same=0; fi
    [ "$same" -ge 3 ] && break
    last=$now
  done
  echo "$now"
}
field_showing() {
  xdotool mousemove 316 410 click 1 key End BackSpace BackSpace BackSpace BackSpace BackSpace
  xdotool type --delay 40 "$1"
  field_now
}
menu_keys() {
  (cd "$work" && exec "$WINE_LOADER" "$exe") >"$work/program.log" 2>&1 &
  pid=$!
  wait_window Korvalen >/dev/null || fail "no Korvalen window appeared"
  sleep 2
  local seven thirty now held stepped=
  seven=$(field_showing 7)
  thirty=$(field_showing 30)                # the focus is on Легко now
  xdotool type --delay 80 5                 # nothing to type into
  xdotool key shift+Tab                     # back to the count field, all of it selected
  xdotool type --delay 80 7
  [ "$(field_now)" = "$seven" ] || fail "Tab and Shift+Tab do not move the focus off and back onto the count field"
  shot before
  xdotool key Tab Down                      # Кириллица, then the arrow key checks Латиница
  for _ in $(seq 25); do                    # up to 5 s: Wine is slow on a loaded machine
    sleep 0.2
    shot latin
    [ "$(crop latin $group2)" != "$(crop before $group2)" ] && break
  done
  [ "$(crop latin $group2)" != "$(crop before $group2)" ] || fail "Tab and Down did not check Латиница"
  xdotool key Tab Tab                       # music, then round to the count field
  xdotool type --delay 80 30
  [ "$(field_now)" = "$thirty" ] || fail "Tab does not come round to the count field"
  # The upper arrow (13 px at the field's right, its top half) held 1.5 s: the first repeat at
  # 400 ms, then one every 100 ms, and one more step at the release.
  xdotool mousemove 338 405 mousedown 1
  sleep 1.5
  xdotool mouseup 1
  held=$(field_now)
  for n in $(seq 31 60); do                 # which number that is
    now=$(field_showing "$n")
    if [ "$now" = "$held" ]; then stepped=$n; break; fi
  done
  [ -n "$stepped" ] || fail "the held arrow left a number outside 31..60"
  echo "the held arrow stepped the count from 30 to $stepped"
  [ "$stepped" -ge 35 ] || fail "the held arrow did not repeat (30 to $stepped in 1.5 s)"
  # The menu keeps its focus through the music's error box: back from the game screen, a typed
  # digit replaces the count field's number.
  xdotool key shift+Tab
  click 562 356 1.5                         # ДАЛЬШЕ
  dismiss_error_box
  sleep 0.5
  click 130 527 2                           # НАЗАД
  xdotool type --delay 80 7
  [ "$(field_now)" = "$seven" ] || fail "back on the menu after the error box, the count field had lost the focus"
  kill "$pid" 2>/dev/null || true
  wineserver -k 2>/dev/null || true
  pid=
}

echo "Windows build under Wine: $exe"
menu_keys
echo "Tab, Shift+Tab and a group's arrow key move the focus and the check; a held arrow repeats;"
echo "the menu keeps its focus through the error box"
play "$WINE_LOADER" "$exe"
for f in menu game hit flight miss tutorial back; do mv "$work/$f.png" "$work/win-$f.png"; done
close_from 562 356 # game screen
close_from 562 396 # tutorial screen
echo "Alt+F4 ends the program from the game and the tutorial screen"
[ -z "${E2E_KEEP:-}" ] || cp "$work"/win-*.png "$E2E_KEEP/"

# Checks on the Windows run alone.
winpx() { pixel "win-$1" "$2" "$3"; }
read -r r g b <<<"$(winpx menu 0 767)"; echo "menu corner: $r $g $b"
read -r r g b <<<"$(winpx hit 620 400)"
[ $((r + g + b)) -gt 30 ] || fail "the hit round blotted out the planet"
read -r r g b <<<"$(winpx miss 620 400)"
[ $((r + g + b)) -lt 30 ] || fail "a missed letter did not blot out the planet ($r $g $b)"
red=$(redpixels win-flight)
[ "$red" -gt 20 ] || fail "no red ball in flight ($red red pixels)"
echo "ball in flight: $red red pixels; miss blots the planet; hit keeps it"
label=$(convert "$work/win-hit.png" -crop 40x20+728+152 +repage -colorspace gray -format '%[fx:int(255*maxima)]' info:)
echo "counter after the hit round: brightest $label"

# The group boxes' etched frames and the input box's sunken edge, in their fixed greys; the
# level group's top edge at its caption's middle height.
for point in "menu 152 360 128 128 128" "menu 153 360 255 255 255" "menu 200 383 128 128 128" \
  "menu 200 384 255 255 255" "menu 288 360 128 128 128" "menu 416 360 255 255 255" "game 310 544 128 128 128" \
  "game 310 545 64 64 64" "game 310 572 212 208 200" "game 310 573 255 255 255" "game 304 560 128 128 128" \
  "game 496 560 255 255 255"; do
  set -- $point
  seen=$(winpx "$1" "$2" "$3")
  [ "$seen" = "$4 $5 $6" ] || fail "$1 at $2,$3: $seen, not $4 $5 $6"
done
top=
for y in $(seq 320 340); do [ "$(winpx menu 270 "$y")" = "128 128 128" ] && { top=$y; break; }; done
[ -n "$top" ] && [ "$top" -ge 324 ] && [ "$top" -le 331 ] ||
  fail "the level group's top edge is at row ${top:-none}, not at its caption's middle height"
echo "group boxes etched, top edge at row $top; the input box's edge is sunken"

if [ -n "$linux" ]; then
  play env QT_QPA_PLATFORM=xcb "$linux"
  # Pictures and buttons the game fixes; the ball's start and the disk over the planet.
  for point in "menu 560 240" "menu 600 200" "menu 510 356" "menu 510 396" "game 100 100" "game 560 60" \
    "game 620 400" "game 60 500" "game 60 556" "miss 620 400" "tutorial 100 150" "tutorial 60 400" \
    "tutorial 350 548"; do
    set -- $point
    w=$(pixel "win-$1" "$2" "$3"); l=$(pixel "$1" "$2" "$3")
    near "$w" "$l" || fail "$1 at $2,$3: Windows $w, Linux $l"
  done
  echo "screens match the Linux build at the fixed pixels"
fi

# The keyboard layout hint, typed-letter rule: in a Latin round a Cyrillic letter shows the
# yellow line above the buttons, a Latin letter takes it away (the server's English layout is
# active, so the layout alone shows nothing), and it leaves with the round.
hint_pixels() { # shot -> yellow pixels where the hint stands
  convert "$work/$1.png" -crop 488x48+32+434 +repage -fx '(r>0.8 && g>0.8 && b<0.3)' -format '%[fx:int(mean*w*h)]' info:
}
# A fresh Wine server: after the runs closed with Alt+F4 the new window got no keyboard focus.
wineserver -k 2>/dev/null || true
# The Cyrillic ф on the ` key, which nothing here types, before the program reads the keymap:
# xdotool types a letter the keymap lacks by remapping a key for a moment, which the program
# may not see, and Wine gives no character to a spare key outside the main block.
xmodmap -e 'keycode 49 = Cyrillic_ef Cyrillic_EF'
(cd "$work" && exec "$WINE_LOADER" "$exe") >"$work/program.log" 2>&1 &
pid=$!
wait_window Korvalen >/dev/null || fail "no Korvalen window appeared"
sleep 2
xdotool mousemove 316 410 click 1         # one letter a round, in the count field
sleep 0.3
xdotool key End BackSpace BackSpace BackSpace BackSpace BackSpace
xdotool type --delay 80 1
click 174 344                             # Легко: 3.22 s for the letter
click 302 368                             # Латиница
click 206 440                             # Использовать музыку: off, so no error box takes the focus
click 562 356 1.5                         # ДАЛЬШЕ
click 400 558                             # into the input box
xdotool mousemove 130 500 click 1         # НАЧАТЬ
xdotool mousemove 1010 750
sleep 0.3
shot hint-start
# Waits for the hint shown (yes) or gone (no), a shot kept under the name at each look.
wait_hint() { # yes|no name tries
  local n
  for _ in $(seq "$3"); do
    shot "$2"
    n=$(hint_pixels "$2")
    if { [ "$1" = yes ] && [ "$n" -gt 100 ]; } || { [ "$1" = no ] && [ "$n" -eq 0 ]; }; then
      return 0
    fi
    sleep 0.1
  done
  return 1
}
# Each letter typed once; the looks end well inside the letter's 3.22 s.
xdotool type ф
wait_hint yes hint-cyrillic 8 || true
xdotool type f
wait_hint no hint-latin 8 || true
sleep 3.5
shot hint-end
[ -z "${E2E_KEEP:-}" ] || cp "$work"/hint-*.png "$E2E_KEEP/"
shown=$(hint_pixels hint-start) cyrillic=$(hint_pixels hint-cyrillic) latin=$(hint_pixels hint-latin) \
  ended=$(hint_pixels hint-end)
echo "layout hint, yellow pixels: at the start $shown, after ф $cyrillic, after f $latin, after the round $ended"
[ "$shown" -eq 0 ] || fail "the hint showed with the English layout before a key"
[ "$cyrillic" -gt 100 ] || fail "a Cyrillic letter in a Latin round showed no hint"
[ "$latin" -eq 0 ] || fail "a Latin letter left the hint shown"
[ "$ended" -eq 0 ] || fail "the hint outlived the round"
xdotool mousemove 130 554 click 1         # ВЫХОД
e2e_wait_exit "$pid" 10 || fail "ВЫХОД did not end the program"
pid=
echo "the layout hint follows typed letters in the Windows build"

# E2E_KEEP=folder keeps the Windows screens.
[ -z "${E2E_KEEP:-}" ] || cp "$work"/win-*.png "$E2E_KEEP/"
echo "PASS: the Windows build plays under Wine"
