#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Korvalen developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# The real program in a headless Wayland session: sway with the layouts us,ru, run as an
# unprivileged user with a runtime folder of its own, played through one virtual keyboard and
# one virtual pointer (virtual_input) held for the whole session, seen through grim.
#   - on Wayland (QT_QPA_PLATFORM=wayland): the count field and Tab, a round typed under each
#     layout, the layout hint at a round's start and after a switch made in the compositor,
#     the screens' keyboard focus, Alt+F4 on each screen, the error box answered with Return;
#   - under XWayland (QT_QPA_PLATFORM=xcb): the same hint checks;
#   - at output scale 2, the menu drawn at the output's pixels.
# Usage: e2e_wayland.sh path/to/korvalen source-dir path/to/virtual_input [folder to keep the screenshots in]
set -euo pipefail
. "$(dirname "$0")/e2e_lib.sh" # its helpers; the session's own cleanup below replaces the library's
program=$(realpath "$1")
sources=$(realpath "$2")
input=$(realpath "$3")
keep=${4:-}
[ -z "$keep" ] || keep=$(realpath "$keep")

# The compositor refuses to run as root: as root, everything runs as a user of its own.
user=
if [ "$(id -u)" -eq 0 ]; then
  user=korvalen-e2e
  id -u "$user" >/dev/null 2>&1 || useradd --system --user-group --no-create-home --shell /usr/sbin/nologin "$user"
fi

# Qt's Wayland platform plugin comes with qt6-wayland, which the package only recommends.
qtcore=$(ldd "$program" | awk '$1 ~ /^libQt6Core\.so/ { print $3 }')
plugins=("${qtcore%/*}/qt6/plugins/platforms" ${QT_PLUGIN_PATH:+${QT_PLUGIN_PATH//:/\/platforms }/platforms})
found=
for dir in "${plugins[@]}"; do [ -e "$dir/libqwayland-generic.so" ] && found=$dir; done
if [ -z "$found" ]; then
  echo "FAIL: Qt's Wayland platform plugin (libqwayland-generic.so, package qt6-wayland) is not in ${plugins[*]}" >&2
  exit 1
fi

work=$(mktemp -d)
chmod 755 "$work"
mkdir -m 700 "$work/run" "$work/home" "$work/game" "$work/shots"
[ -z "$user" ] || chown "$user" "$work/run" "$work/home" "$work/game" "$work/shots"
cp "$sources/assets/7.mid" "$sources/assets/12.mid" "$work/game/"
chmod 644 "$work/game/"*.mid
# The session's user runs copies in the work folder: the checkout may lie under a folder
# only its owner can enter (a home folder, a mktemp folder).
mkdir -m 755 "$work/bin"
cp "$program" "$input" "$work/bin/"
chmod 755 "$work/bin/"*
program=$work/bin/${program##*/}
input=$work/bin/${input##*/}
mkfifo -m 666 "$work/input"
# Ends what this script started, by process id: the program, the input client, the compositor,
# then whatever still runs in the session's runtime folder (XWayland, which sway starts).
session_processes() {
  grep -lzx "XDG_RUNTIME_DIR=$work/run" /proc/[0-9]*/environ 2>/dev/null | cut -d/ -f3 || true
}
cleanup() {
  trap - EXIT
  exec 3>&- || true
  for p in ${pid:-} ${inputPid:-} ${swayPid:-} ${watchdog:-}; do kill "$p" 2>/dev/null || true; done
  for _ in $(seq 50); do
    [ -z "$(session_processes)" ] && break
    sleep 0.1
  done
  for p in $(session_processes); do kill -KILL "$p" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT
trap 'echo "FAIL: timed out or stopped" >&2; exit 1' INT TERM
# Ends the session before CTest's timeout would kill this script with no time to clean up.
(
  sleep 360 &
  trap 'kill $! 2>/dev/null; exit 0' TERM
  wait $!
  kill -TERM $$
) &
watchdog=$!

# Runs a command as the session's user, in the session's environment; setpriv replaces itself
# with the command, so $! is the command's own process.
as_user() {
  local env=(env -i PATH=/usr/local/bin:/usr/bin:/bin HOME="$work/home" XDG_RUNTIME_DIR="$work/run"
    WAYLAND_DISPLAY=wayland-1 SWAYSOCK="$work/run/sway.sock" LANG=C.UTF-8 ${DISPLAY_FOR_X:+DISPLAY=$DISPLAY_FOR_X})
  if [ -n "$user" ]; then
    setpriv --reuid="$user" --regid="$user" --init-groups -- "${env[@]}" "$@"
  else
    "${env[@]}" "$@"
  fi
}

fail() {
  echo "FAIL: $*" >&2
  keep_shot failed 2>/dev/null || true
  for log in sway program; do
    [ -s "$work/$log.log" ] && { echo "--- $log.log" >&2; tail -n 15 "$work/$log.log" >&2; }
  done
  exit 1
}

cat >"$work/sway.conf" <<'EOF'
output HEADLESS-1 mode 1024x768 position 0 0 scale 1
default_border none
default_floating_border none
focus_follows_mouse no
input type:keyboard xkb_layout us,ru
# A desktop closes the focused window on Alt+F4; a bare wlroots compositor only when bound.
bindsym Mod1+F4 kill
xwayland force
EOF
chmod 644 "$work/sway.conf"

as_user env WLR_BACKENDS=headless WLR_RENDERER=pixman WLR_LIBINPUT_NO_DEVICES=1 \
  sway -c "$work/sway.conf" >"$work/sway.log" 2>&1 &
swayPid=$!
for _ in $(seq 100); do
  [ -S "$work/run/sway.sock" ] && [ -S "$work/run/wayland-1" ] && break
  sleep 0.1
done
[ -S "$work/run/wayland-1" ] || fail "sway did not start"

as_user "$input" us,ru 1024 768 <"$work/input" >"$work/input.log" 2>&1 &
inputPid=$!
exec 3>"$work/input"
for _ in $(seq 100); do
  grep -q ready "$work/input.log" && break
  sleep 0.1
done
grep -q ready "$work/input.log" || fail "virtual_input: $(cat "$work/input.log")"

send() { echo "$*" >&3; }
click() { send click "$1" "$2"; sleep 0.3; }
swaymsg() { as_user swaymsg "$@" >/dev/null; }
layout() { # 0: us, 1: ru
  swaymsg input type:keyboard xkb_switch_layout "$1"
  send group "$1"
}

# The views in the compositor's tree: name, whether focused, whether visible, size, shell
# (xdg_shell for a Wayland client, xwayland for an X one); one a line.
views() {
  as_user swaymsg -t get_tree | python3 -c '
import json, sys
def walk(node):
    if node.get("pid") and node.get("type") in ("con", "floating_con"):
        rect = node.get("rect", {})
        print("%s\t%s\t%s\t%sx%s\t%s" % (node.get("name"), node.get("focused"), node.get("visible"),
                                         rect.get("width"), rect.get("height"), node.get("shell")))
    for child in node.get("nodes", []) + node.get("floating_nodes", []):
        walk(child)
walk(json.load(sys.stdin))'
}
# Waits up to 10 s for a focused view of that name (yes) or for none of that name (gone).
wait_view() { # name yes|gone
  for _ in $(seq 100); do
    if [ "$2" = yes ] && views | grep -q "^$1	True	True"; then return 0; fi
    if [ "$2" = gone ] && ! views | grep -q "^$1	"; then return 0; fi
    sleep 0.1
  done
  fail "view $1 not $2: $(views | tr '\n' ';')"
}

shot() { as_user grim -t png -; }
keep_shot() { [ -z "$keep" ] || shot >"$keep/wayland-$1.png"; }
# A part of the screen, WxH+X+Y in layout pixels, as a PPM: small and quick to take, so a
# check fits many times into a letter's 3.22 s on a loaded machine.
region() {
  local size=${1%%+*} at=${1#*+}
  as_user grim -g "${at%%+*},${at#*+} $size" -t ppm -
}
crop_sum() { region "$1" | convert ppm:- -format "%#" info:; }
# Yellow pixels where the hint stands, between the buttons and the ball's path.
hint_pixels() {
  region 488x48+32+434 | convert ppm:- -fx '(r>0.8 && g>0.8 && b<0.3)' -format '%[fx:int(mean*w*h)]' info:
}
hint_is() { # yes|no
  for _ in $(seq 20); do
    n=$(hint_pixels)
    if { [ "$1" = yes ] && [ "$n" -gt 100 ]; } || { [ "$1" = no ] && [ "$n" -eq 0 ]; }; then return 0; fi
    sleep 0.1
  done
  return 1
}
expect_hint() { # yes|no what
  n=
  hint_is "$1" || fail "hint not $1 ($n yellow pixels): $2"
  echo "hint $1 ($n yellow pixels): $2"
}
# Waits up to 10 s for a screen, known by a patch of it: the alien's face on the menu, the
# planet on the game screen, the keyboard's pastel keys on the tutorial.
wait_screen() { # menu|game|tutorial
  local part test
  case $1 in
  menu) part=100x100+510+180 test='%[fx:mean.r>0.4]' ;;
  game) part=60x60+625+415 test='%[fx:mean.r>0.4]' ;;
  tutorial) part=100x30+130+125 test='%[fx:mean.g>0.5]' ;;
  esac
  for _ in $(seq 50); do
    [ "$(region $part | convert ppm:- -format "$test" info:)" = 1 ] && return 0
    sleep 0.2
  done
  fail "the $1 screen did not come"
}
pixel_sum() { # x y
  region "1x1+$1+$2" | convert ppm:- -format "%[fx:int(255*(p{0,0}.r+p{0,0}.g+p{0,0}.b))]" info:
}

# Linux input codes of the letter keys: the 26 Latin letters of us, the 32 of А–Я on ru.
latin_keys="16 17 18 19 20 21 22 23 24 25 30 31 32 33 34 35 36 37 38 44 45 46 47 48 49 50"
cyrillic_keys="16 17 18 19 20 21 22 23 24 25 26 27 30 31 32 33 34 35 36 37 38 39 40 44 45 46 47 48 49 50 51 52"
TAB=15 RETURN=28 ALT=56 F4=62 CTRL=29 KEY_A=30 KEY_1=2 KEY_2=3 KEY_3=4 KEY_0=11

start() { # wayland|xcb|session [directory]; session: Qt's own choice in a Wayland session
  cd "${2:-$work/game}"
  local platform=(QT_QPA_PLATFORM="$1")
  [ "$1" = session ] && platform=(XDG_SESSION_TYPE=wayland)
  as_user env "${platform[@]}" "$program" >"$work/program.log" 2>&1 &
  pid=$!
  wait_view Korvalen yes
  wait_screen menu
}
# Alt+F4 must end the program with status 0.
close_with_alt_f4() { # what
  send hold $ALT $F4
  local status=timeout
  e2e_wait_exit "$pid" 10 && status=$e2e_exit_status
  [ "$status" = 0 ] || fail "Alt+F4 on $1: the program still runs or failed (status $status)"
  echo "Alt+F4 on $1: the program ended with status 0"
  pid=
}

# Easy level: each letter stays 3.22 s.
start_round() { # cyrillic|latin
  click 130 527 # НАЗАД
  wait_screen menu
  if [ "$1" = latin ]; then click 302 368; else click 302 344; fi
  click 562 356 # ДАЛЬШЕ
  wait_screen game
  click 130 500 # НАЧАТЬ
  send move 1010 750
  round_started
}
# Whether НАЧАТЬ shows (it hides while a round runs); the star field leaves a few dots there.
start_shown() { [ "$(region 190x20+35+490 | convert ppm:- -format '%[fx:mean>0.1]' info:)" = 1 ]; }
round_started() {
  for _ in $(seq 50); do
    start_shown || return 0
    sleep 0.1
  done
  fail "НАЧАТЬ did not start a round"
}
end_round() { # the letter is missed; the hint leaves with the round
  for _ in $(seq 60); do
    start_shown && break
    sleep 0.1
  done
  expect_hint no "the round has ended"
}
# Every letter key of the layout, one after another: the round's letter among them hits.
round_hits() { # keys what
  click 130 500 # НАЧАТЬ
  round_started
  send key $1
  for _ in $(seq 50); do
    start_shown && break
    sleep 0.1
  done
  start_shown || fail "$2: the Start button is not back"
  [ "$(pixel_sum 620 400)" -gt 30 ] || fail "$2: the round was missed"
  echo "$2: the round hit"
}
# The hint at a round's start and after a switch made in the compositor, for both letter sets
# and both layouts. A round no one types ends after its first letter (3.22 s): two looks each.
hint_round() { # platform cyrillic|latin layout-at-start yes|no switch-to yes|no
  layout "$3"
  start_round "$2"
  expect_hint "$4" "$1: $2 round started with layout $3"
  [ "$2$3" != cyrillic0 ] || keep_shot "$1-hint-at-start"
  layout "$5"
  expect_hint "$6" "$1: switched to layout $5"
  [ "$2$3" != cyrillic0 ] || keep_shot "$1-after-switch"
  end_round
}
hint_checks() { # platform
  hint_round "$1" cyrillic 0 yes 1 no
  hint_round "$1" cyrillic 1 no 0 yes
  hint_round "$1" latin 0 no 1 yes
  hint_round "$1" latin 1 yes 0 no
}

# --- Wayland: the menu, the count field and Tab.
layout 0
start wayland
grep -q "platform plugin" "$work/program.log" && fail "Qt's Wayland plugin did not load"
keep_shot menu
views | grep -q "^Korvalen	True	True	1024x768	xdg_shell$" || fail "the menu does not fill the screen: $(views)"
# The count field, compared with its caret away (it blinks): Tab takes the focus off it.
before=$(crop_sum 41x22+304+400)
send key $KEY_1 $TAB # 1 over the field's selected "30", then on to the level group
sleep 0.3
one=$(crop_sum 41x22+304+400)
[ "$before" != "$one" ] || fail "the menu has no keyboard focus: the typed 1 did not reach the count field"
send key $KEY_2
sleep 0.3
[ "$(crop_sum 41x22+304+400)" = "$one" ] || fail "Tab did not take the focus off the count field"
send key $TAB $TAB $TAB # round the cycle: the character set, the music box, the field again
send key $KEY_3
sleep 0.3
[ "$(crop_sum 41x22+304+400)" != "$one" ] || fail "Tab did not come round to the count field"
send hold $CTRL $KEY_A # one letter a round
send key $KEY_1 $TAB
sleep 0.3
[ "$(crop_sum 41x22+304+400)" = "$one" ] || fail "Ctrl+A and 1 did not leave 1 in the count field"
echo "menu: the count field takes typed digits, Tab leaves it and comes round to it"
click 174 344 # Легко
click 206 440 # Использовать музыку: off

# Tutorial and back, then the game screen: each takes the keyboard (Alt+F4 is tried below).
click 562 396 # УЧЕБНИК
wait_screen tutorial
click 400 547 # ОКЕЙ
wait_screen menu

# The hint first: the program's first look at the layout comes at this round's start.
hint_checks wayland

# Rounds typed with real keys under each layout.
click 130 527 # НАЗАД
wait_screen menu
click 302 344 # Кириллица
click 562 356 # ДАЛЬШЕ
wait_screen game
layout 1
round_hits "$cyrillic_keys" "Cyrillic round typed with ru"
click 130 527 # НАЗАД
wait_screen menu
click 302 368 # Латиница
click 562 356
wait_screen game
layout 0
round_hits "$latin_keys" "Latin round typed with us"

# The hint a typed letter brought goes with a switch to the right layout, no letter typed.
layout 0
start_round cyrillic
send key 16 # q
expect_hint yes "wayland: a Latin letter typed"
layout 1
expect_hint no "wayland: switched to ru after the typed letter"
end_round
close_with_alt_f4 "the game screen"

# --- Alt+F4 on each screen, each reached with the keyboard's focus. On the menu, with Qt's own
# choice of platform in a Wayland session: the native one, where both are there.
start session
views | grep -q "^Korvalen	True	True	1024x768	xdg_shell$" || fail "Qt did not choose Wayland in a Wayland session: $(views)"
close_with_alt_f4 "the menu"
start wayland
click 206 440
click 562 396
wait_screen tutorial
close_with_alt_f4 "the tutorial screen"
start wayland
click 206 440
click 174 344
click 562 356
wait_screen game
click 130 500
sleep 0.5
close_with_alt_f4 "the game screen during a round"

# --- The error box: no tune in the working folder, so the game screen's music cannot open.
# sway maps a dialog over a full-screen window without the keyboard: the box stands inside the
# screen, which keeps the focus.
box_shown() { [ "$(region 40x10+492+379 | convert ppm:- -format '%[fx:mean>0.8]' info:)" = 1 ]; }
start wayland "$work/home"
click 562 356 # ДАЛЬШЕ
for _ in $(seq 50); do
  box_shown && break
  sleep 0.1
done
box_shown || fail "no error box appeared"
keep_shot error-box
wait_view Korvalen yes
send key $RETURN
for _ in $(seq 50); do
  box_shown || break
  sleep 0.1
done
box_shown && fail "Return did not answer the error box"
wait_screen game
kill -0 "$pid" 2>/dev/null || fail "the program ended with the error box"
echo "error box: answered with Return, the game screen follows"
close_with_alt_f4 "the game screen after the error box"

# --- XWayland: the X path's layout reading, following the compositor's switches.
# sway hands the XWayland display to the commands it starts.
swaymsg exec "'echo \$DISPLAY >$work/home/display'"
for _ in $(seq 50); do
  [ -s "$work/home/display" ] && break
  sleep 0.1
done
DISPLAY_FOR_X=$(cat "$work/home/display" 2>/dev/null || true)
[ -n "$DISPLAY_FOR_X" ] || fail "sway names no XWayland display"
start xcb
views | grep -q "^Korvalen	True	True	1024x768	xwayland$" || fail "the program is not an X client of XWayland: $(views)"
click 206 440
click 174 344
hint_checks xwayland
close_with_alt_f4 "the game screen under XWayland"
DISPLAY_FOR_X=

# --- Scale 2: the menu at the output's pixels.
swaymsg output HEADLESS-1 mode 2048x1536 scale 2
cd "$work/game"
as_user env QT_QPA_PLATFORM=wayland "$program" >"$work/program.log" 2>&1 &
pid=$!
wait_view Korvalen yes
# The alien's face, at twice its place.
for _ in $(seq 50); do
  [ "$(region 100x100+510+180 | convert ppm:- -format '%[fx:mean.r>0.4]' info:)" = 1 ] && break
  sleep 0.2
done
keep_shot menu-scale-2
size=$(shot | convert png:- -format '%wx%h' info:)
[ "$size" = 2048x1536 ] || fail "the screenshot at scale 2 is $size"
views | grep -q "^Korvalen	True	True	1024x768	xdg_shell$" || fail "the menu does not fill the screen at scale 2: $(views)"
close_with_alt_f4 "the menu at scale 2"
echo "all Wayland checks passed"
