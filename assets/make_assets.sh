#!/bin/bash

# SPDX-FileCopyrightText: 2026 The Korvalen developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Regenerates every built-in picture, the icon and the two tunes from src/.
#
# Needs these Debian packages (the script installs nothing):
#   librsvg2-bin          rsvg-convert: SVG -> PNG at the exact size
#   libjpeg-turbo-progs   cjpeg: baseline JFIF JPEGs
#   python3               PNG -> PPM/BMP/ICO and the MIDI writer (standard library only)
#   fonts-dejavu-core     DejaVu Sans/Sans Mono used by the texts in the pictures
#
# Usage: assets/make_assets.sh   (from anywhere; writes next to this script)
# The output is byte-identical from run to run: nothing stamps a date or a path.
set -euo pipefail
. "$(dirname "$0")/../tools/err-trap.sh"

here=$(cd "$(dirname "$0")" && pwd)
src=$here/src
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
export LC_ALL=C.UTF-8

png() { # svg width height out.png
    rsvg-convert --width "$2" --height "$3" --format png --output "$4" "$1"
}

jpeg() { # name width height  (src/name.svg, or $tmp/name.svg if generated -> name.jpg)
    local svg=$src/$1.svg
    [ -e "$tmp/$1.svg" ] && svg=$tmp/$1.svg
    png "$svg" "$2" "$3" "$tmp/$1.png"
    python3 "$src/imgtool.py" ppm "$tmp/$1.png" "$tmp/$1.ppm"
    cjpeg -quality 92 -baseline -optimize -sample 1x1 -outfile "$here/$1.jpg" "$tmp/$1.ppm"
}

jpeg game_attacker 298 220
jpeg game_defender 293 188
jpeg game_planet 275 259
jpeg menu_frame 800 600
jpeg tutorial_frame 800 600
python3 "$src/tutorial_keyboard.py" >"$tmp/tutorial_keyboard.svg"
jpeg tutorial_keyboard 350 248
jpeg tutorial_fingers 140 140
jpeg tutorial_hand 140 140

png "$src/menu_alien.svg" 192 182 "$tmp/menu_alien.png"
python3 "$src/imgtool.py" bmp "$tmp/menu_alien.png" "$here/menu_alien.bmp"

# One face per button: the template with its word filled in.
for pair in next:ДАЛЬШЕ tutorial:УЧЕБНИК exit:ВЫХОД back:НАЗАД start:НАЧАТЬ ok:ОКЕЙ; do
    name=${pair%%:*}
    word=${pair#*:}
    sed "s/@WORD@/$word/" "$src/button.svg" >"$tmp/button_$name.svg"
    png "$tmp/button_$name.svg" 196 22 "$tmp/button_$name.png"
    python3 "$src/imgtool.py" button "$tmp/button_$name.png" "$here/button_$name.bmp"
done

# Icon: the small one from its own pixel-fitted drawing, the desktop sizes from the full one.
png "$src/icon_small.svg" 32 32 "$tmp/icon32.png"
python3 "$src/imgtool.py" ico "$tmp/icon32.png" "$here/korvalen.ico"
mkdir -p "$here/icons"
cp "$src/icon.svg" "$here/icons/korvalen.svg"
for size in 48 64 128 192 256 512; do
    png "$src/icon.svg" "$size" "$size" "$here/icons/korvalen-$size.png"
done

python3 "$src/tunes.py" "$here"
