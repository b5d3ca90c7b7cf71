#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Korvalen developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# The real program with the real screen reader: Orca 43 over AT-SPI, under Xvfb, with a D-Bus
# session and a home folder of its own. What Orca says is caught by a speech-dispatcher output
# module that writes each utterance, with the time it starts, to a file. Asserts the menu's focus
# order, the error box, ДАЛЬШЕ and НАЧАТЬ pressed through their accessible action, a round of 5
# letters cleared by a player who only hears, a miss, the letter box read on demand and the
# tutorial read line by line; checks the tree and the round's events over AT-SPI directly.
# Usage: a11y_orca.sh path/to/korvalen source-dir [letter-times-file]
set -euo pipefail
program=$(realpath "$1")
sources=$(realpath "$2")
times_out=${3:-}
here=$(dirname "$(realpath "$0")")
python=/usr/bin/python3 # pyatspi is Debian's, whatever python3 comes first on PATH

. "$here/e2e_lib.sh"
e2e_work
e2e_x_display
e2e_window_manager
e2e_log=$work/spoken.log

# A session of its own: Orca and the dispatcher keep settings and a socket in the home folder.
export HOME=$work/home XDG_RUNTIME_DIR=$work/run XDG_CONFIG_HOME=$work/home/.config
export XDG_DATA_HOME=$work/home/.local/share XDG_CACHE_HOME=$work/home/.cache
mkdir -p "$HOME" "$XDG_RUNTIME_DIR" "$work/speechd/modules" "$work/speechd-log"
chmod 700 "$XDG_RUNTIME_DIR"
unset SESSION_MANAGER
{ read -r DBUS_SESSION_BUS_ADDRESS; read -r dbus_pid; } < <(dbus-daemon --session --fork --print-address=1 --print-pid=1)
export DBUS_SESSION_BUS_ADDRESS
e2e_at_exit kill "$dbus_pid"

# The dispatcher outlives the session, and a second one found running made Orca hang at its
# start: it is started here, on a socket of this run, and ended by its process id.
printf 'pcm.!default { type null }\nctl.!default { type hw card 0 }\n' >"$HOME/.asoundrc"
cat >"$work/speechd/speechd.conf" <<CONF
AudioOutputMethod "alsa"
AddModule "capture" "sd_generic" "capture.conf"
DefaultModule capture
DefaultLanguage "ru"
CONF
cat >"$work/speechd/modules/capture.conf" <<CONF
GenericExecuteSynth "printf '%s %s\\\\n' \\\$(date +%s.%N) \\'\\\$DATA\\' >> $e2e_log"
GenericDefaultCharset "UTF-8"
AddVoice "ru" "male1" "ru"
AddVoice "en" "male1" "en"
GenericLanguage "ru" "ru" "UTF-8"
GenericLanguage "en" "en" "UTF-8"
CONF
: >"$e2e_log"
export SPEECHD_ADDRESS=unix_socket:$XDG_RUNTIME_DIR/speechd.sock
speech-dispatcher -s -t 0 -C "$work/speechd" -S "$XDG_RUNTIME_DIR/speechd.sock" -L "$work/speechd-log" \
  >"$work/speechd.out" 2>&1 &
speechd_pid=$!
e2e_at_exit 'kill '"$speechd_pid"'; for _ in $(seq 50); do kill -0 '"$speechd_pid"' 2>/dev/null || break; sleep 0.1; done'

# Orca refuses to start beside another Orca of the same user, and --replace would kill every
# one of them: a run waits its turn instead.
for _ in $(seq 600); do pgrep -u "$(id -u)" -x orca >/dev/null || break; sleep 0.2; done
pgrep -u "$(id -u)" -x orca >/dev/null && e2e_fail "another Orca of this user kept running for 2 minutes"
orca -u "$work/orca" --debug-file="$work/orca.log" >"$work/orca.out" 2>&1 &
orca_pid=$!
# Orca may take its time over SIGTERM; a leftover one would keep the next run from starting.
stop_orca() {
  kill "$orca_pid" 2>/dev/null || return 0
  for _ in $(seq 30); do kill -0 "$orca_pid" 2>/dev/null || return 0; sleep 0.1; done
  kill -9 "$orca_pid"
}
e2e_at_exit stop_orca

# said TEXT [SECONDS]: waits until the utterances since the last step, joined by single spaces,
# hold TEXT; the next step then starts after the utterance that completed it.
mark=0
since_mark() { tail -n +"$((mark + 1))" "$e2e_log" | cut -d' ' -f2- | tr -s ' \n' '  '; }
said() {
  local want=$1 seconds=${2:-15} lines
  for _ in $(seq $((seconds * 20))); do
    if since_mark | grep -qF -- "$want"; then
      lines=$(wc -l <"$e2e_log")
      mark=$lines
      return 0
    fi
    sleep 0.05
  done
  echo "--- spoken since the last step:" >&2
  tail -n +"$((mark + 1))" "$e2e_log" >&2
  e2e_log=
  e2e_fail "Orca did not say: $want"
}
atspi() { "$python" "$here/a11y/atspi.py" "$@"; }

said "Screen reader on." 30

# From a folder without the tunes, so the game screen's music fails into the error box.
mkdir "$work/play"
cd "$work/play"
"$program" >"$work/program.log" 2>&1 &
pid=$!
e2e_at_exit kill "$pid"
atspi wait 30 || e2e_fail "the program did not appear in the accessibility tree"

# The menu: the count field has the focus; Tab goes round the focus order.
said "Количество букв text."
xdotool key Tab
said "Ваш уровень panel. Ваш уровень. Легко. selected radio button"
xdotool key Tab
said "Набор символов panel. Набор символов. Кириллица. selected radio button"
# Latin letters: xdotool types them without remapping the keyboard under the program.
xdotool key Down
said "Латиница. selected radio button"
xdotool key Tab
said "Использовать музыку check box checked"
xdotool key Tab
said "Количество букв text."
# The focus is back in the count field, its text selected: 5 letters a round.
xdotool type 5

# The tree as AT-SPI hands it to any screen reader.
atspi tree >"$work/tree.txt"
for line in "push button | ДАЛЬШЕ |  | Press" "push button | УЧЕБНИК |  | Press" "push button | ВЫХОД |  | Press" \
  "radio button | Легко | focusable,checked | Toggle,SetFocus" "check box | Использовать музыку | focusable,checked | Toggle,SetFocus"; do
  grep -qF -- "$line" "$work/tree.txt" || { cat "$work/tree.txt" >&2; e2e_fail "not in the tree: $line"; }
done

# ДАЛЬШЕ through its accessible action: the tune is missing, so the error box comes first.
atspi press ДАЛЬШЕ
said "alert korvalen. Файл «7.mid» не найден. OK push button."
xdotool key Return
said "Ввод буквы text."

# НАЧАТЬ through its action: a player who only hears clears a round of 5 letters.
"$python" "$here/a11y/atspi.py" events 60 >"$work/events.txt" 2>&1 &
events_pid=$!
e2e_at_exit kill "$events_pid"
for _ in $(seq 100); do grep -q listening "$work/events.txt" && break; sleep 0.05; done
"$python" "$here/a11y/player.py" "$e2e_log" "$sources/game/spoken.cpp" latin 60 >"$work/player.txt" &
player_pid=$!
e2e_at_exit kill "$player_pid"
sleep 0.3
atspi press НАЧАТЬ
wait "$player_pid" || { cat "$work/player.txt" >&2; e2e_fail "the player who only hears did not clear the round"; }
cat "$work/player.txt"
[ "$(grep -c '^heard: ' "$work/player.txt")" -eq 6 ] || e2e_fail "not 5 letters and the round's end"
[ "$(grep -c '^heard: есть, ' "$work/player.txt")" -eq 4 ] || e2e_fail "not 4 letters said after their hits"
said "notification раунд пройден, попаданий: 5."

# A round left alone: the first letter falls and the miss is said.
atspi press НАЧАТЬ
said "notification промах, попаданий: 0." 20
kill "$events_pid" 2>/dev/null || true
wait "$events_pid" 2>/dev/null || true

# Tab to the letter box, which reads the letter asked for, and back.
xdotool key Tab
said "Буква read only text."
xdotool key Tab
said "Ввод буквы text."

# The tutorial: its text has the focus, read line by line with the arrow keys.
atspi press НАЗАД
said "Количество букв"
atspi press УЧЕБНИК
said "read only text. Ваша задача - поставить пальцы левой руки на четыре крайние буквы"
xdotool key Down
said "основного ряда."
xdotool key Down
said "есть точечки."

# Each letter is said, and before the next one is shown: no letter waits behind an old one. The
# time from the letter box's text to the start of its speech is printed (and written to the
# file given); its goal is measured by bench/a11y_speech.sh, not asserted here.
"$python" - "$work/events.txt" "$e2e_log" "$sources/game/spoken.cpp" "${times_out:-/dev/null}" <<'PY'
import re, sys
events, spoken, source, out = sys.argv[1:5]
names = dict(re.findall(r'\{"([^"]+)", "([^"]+)"\}', open(source, encoding="utf-8").read()))
shown = []
notified = []
for line in open(events, encoding="utf-8"):
    parts = [p.strip() for p in line.split("|")]
    if len(parts) >= 6 and parts[1] == "object:text-changed:insert" and parts[3] == "Буква" and parts[5]:
        shown.append((float(parts[0]), parts[5]))
    if len(parts) >= 5 and parts[1] == "object:state-changed:showing" and parts[2] == "notification" \
            and parts[4].startswith("1 "):
        notified.append(parts[3])
# Over AT-SPI itself: a notification shows for each letter, named as the letter is said.
for _, letter in shown:
    if names[letter] not in notified and "есть, " + names[letter] not in notified:
        sys.exit("no notification showed for letter %s; notifications: %s" % (letter, notified))
speech = []
for line in open(spoken, encoding="utf-8", errors="replace"):
    stamp, _, text = line.strip().partition(" ")
    speech.append((float(stamp), text))
delays = []
for i, (at, letter) in enumerate(shown):
    wants = ("notification %s." % names[letter], "notification есть, %s." % names[letter])
    later = [t for t, text in speech if t >= at and text in wants]
    if not later:
        sys.exit("letter %s shown at %.3f was never said" % (letter, at))
    if i + 1 < len(shown) and later[0] > shown[i + 1][0]:
        sys.exit("letter %s was said only after the next letter was shown" % letter)
    delays.append((letter, (later[0] - at) * 1000))
with open(out, "w") as f:
    for letter, ms in delays:
        print("letter %s: %.1f ms from the letter box's text to Orca's speech" % (letter, ms))
        f.write("%s %.1f\n" % (letter, ms))
if len(delays) < 6:
    sys.exit("only %d letters shown" % len(delays))
PY
echo "spoken:"
cut -d' ' -f2- "$e2e_log"
