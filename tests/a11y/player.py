#!/usr/bin/env python3

# SPDX-FileCopyrightText: 2026 The Korvalen developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""A player who only hears: reads the letters from the captured speech and types them.

  player.py SPOKEN_LOG SPOKEN_CPP cyrillic|latin SECONDS [PATTERN]

Follows SPOKEN_LOG from its end; each line that PATTERN matches in whole (default: Orca's
"time notification TEXT." as the speech capture writes it) gives what was said, and a letter
named there (the names as game/spoken.cpp has them) is typed with xdotool. Ends at the
round's end or a miss, printing what it heard; status 0 only if the round was cleared.
"""

import re
import subprocess
import sys
import time


def names(source, latin):
    text = open(source, encoding="utf-8").read()
    latin_at = text.index("latinNames")
    text = text[latin_at:] if latin else text[:latin_at]
    return {name: letter for letter, name in re.findall(r'\{"([^"]+)", "([^"]+)"\}', text)}


def main(argv):
    log, source, seconds = argv[1], argv[2], float(argv[4])
    table = names(source, argv[3] == "latin")
    pattern = re.compile(argv[5] if len(argv) > 5 else r"\S+ notification (.*)\.")
    with open(log, encoding="utf-8", errors="replace") as spoken:
        spoken.seek(0, 2)
        deadline = time.monotonic() + seconds
        pending = ""
        while time.monotonic() < deadline:
            chunk = spoken.readline()
            if not chunk:
                time.sleep(0.005)
                continue
            pending += chunk
            if not pending.endswith("\n"):
                continue
            line, pending = pending.strip(), ""
            match = pattern.fullmatch(line)
            if not match:
                continue
            heard = match.group(1)
            print("heard:", heard, flush=True)
            if heard.startswith("есть, "):
                heard = heard[len("есть, "):]
            if heard.startswith("раунд пройден"):
                return 0
            if heard.startswith("промах"):
                return 1
            if heard in table:
                subprocess.run(["xdotool", "type", "--delay", "0", table[heard].lower()], check=True)
    print("the round did not end in time", file=sys.stderr)
    return 1


if __name__ == "__main__":
    sys.exit(main(sys.argv))
