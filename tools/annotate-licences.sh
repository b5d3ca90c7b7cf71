#!/usr/bin/env bash
# Adds the REUSE copyright and licence header to every tracked file that can hold a
# comment and has none yet, then runs `reuse lint`. Files that cannot hold a comment
# (pictures, tunes, fuzz inputs, the package's changelog) are listed in .reuse/dep5
# instead and are left alone here.
#
# Code, scripts, build files and documents: GPL-3.0-or-later. The pictures, the icon,
# the tunes and their sources under assets/: CC-BY-SA-4.0.
# Needs: reuse (Debian package). Usage: tools/annotate-licences.sh
set -euo pipefail
cd "$(dirname "$0")/.."

owner="The Korvalen developers"
year=2026

# The globs of .reuse/dep5 (as in the Debian copyright format, * also matches /).
mapfile -t dep5_globs < <(sed -n '/^Files:/,/^[A-Z][A-Za-z-]*:/{
  /^Files:/{s/^Files://;p;d}
  /^ /p
}' .reuse/dep5 | tr ' ' '\n' | sed '/^$/d')

in_dep5() {
  local glob
  for glob in "${dep5_globs[@]}"; do
    # shellcheck disable=SC2053  # the right side is a glob on purpose
    [[ $1 == $glob ]] && return 0
  done
  return 1
}

has_header() {
  grep -q 'SPDX-License-''Identifier:' "$1"
}

licence_of() {
  case $1 in
    assets/src/*.svg | assets/icons/*.svg | assets/src/tunes.py | assets/src/tutorial_keyboard.py)
      echo CC-BY-SA-4.0 ;;
    *) echo GPL-3.0-or-later ;;
  esac
}

# Comment style for the files reuse does not recognise by name.
style_of() {
  case $1 in
    *.svg | *.desktop.in | *.ui | *.qrc) echo html ;;
    *.desktop | *.in | *.supp | *.clang-format | .clang-tidy | *.cfg | *.conf) echo python ;;
    *.rc | *.def | *.manifest.in) echo c ;;
    *)
      # Scripts without an extension (.ci/run): a shebang means # comments.
      if head -c 2 "$1" | grep -q '^#!'; then echo python; fi ;;
  esac
}

annotated=0
skipped=()
while IFS= read -r -d '' file; do
  case $file in LICENSES/* | .reuse/*) continue ;; esac
  [ -f "$file" ] || continue
  in_dep5 "$file" && continue
  has_header "$file" && continue
  if grep -qI . "$file" || [ ! -s "$file" ]; then :; else
    skipped+=("$file (binary: add it to .reuse/dep5)")
    continue
  fi
  args=(--copyright "$owner" --year "$year" --license "$(licence_of "$file")")
  style=$(style_of "$file")
  [ -n "$style" ] && args+=(--style "$style")
  if reuse annotate "${args[@]}" "$file" >/dev/null 2>&1; then
    annotated=$((annotated + 1))
  else
    skipped+=("$file (no known comment style)")
  fi
done < <(git ls-files -z)

echo "annotate-licences: $annotated files annotated"
if [ ${#skipped[@]} -gt 0 ]; then
  printf 'annotate-licences: not annotated: %s\n' "${skipped[@]}" >&2
fi
reuse lint
