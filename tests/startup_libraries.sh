#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Korvalen developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# The program starts without the sound libraries: FluidSynth and ALSA (with their own
# dependencies) are opened when the music is first wanted.
set -euo pipefail
. "$(dirname "$0")/../tools/err-trap.sh"
program=$1
needed=$(readelf -d "$program" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p')
[ -n "$needed" ] || { echo "no NEEDED entries read from $program" >&2; exit 1; }
if grep -E '^lib(fluidsynth|asound|pulse|jack|SDL2|sndfile)' <<<"$needed"; then
  echo "the program links the sound libraries above at start-up" >&2
  exit 1
fi
echo "start-up libraries: $(wc -l <<<"$needed") direct, none for sound"
