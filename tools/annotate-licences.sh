#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Korvalen developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Adds the REUSE copyright and licence header to every tracked file that can hold a
# comment and has none yet, then runs `reuse lint`. Files that cannot hold a comment
# (pictures, tunes, fuzz inputs, the package's changelog) are listed in .reuse/dep5
# instead and are left alone here.
#
# Code, scripts, build files and documents: GPL-3.0-or-later. The pictures, the icon,
# the tunes and their sources under assets/: CC-BY-SA-4.0.
# Needs: reuse (Debian package). Usage: tools/annotate-licences.sh
set -euo pipefail
. "$(dirname "$0")/err-trap.sh"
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
    *.h.in | *.cpp.in | *.rc | *.rc.in) echo c ;;
    *.ui | *.qrc | *.manifest | *.xml.in) echo html ;;
    *.desktop | *.in | *.supp | *.clang-format | .clang-tidy | *.cfg | *.conf) echo python ;;
    *)
      # Scripts without an extension (.ci/run): a shebang means # comments.
      if head -c 2 "$1" | grep -q '^#!'; then echo python; fi ;;
  esac
}

# SVG: reuse only writes .license files for it, so the comment goes in here, after any
# XML declaration.
annotate_svg() { # file licence
  local header="<!-- SPDX-File""CopyrightText: $year $owner -->
<!-- SPDX-License-""Identifier: $2 -->"
  if head -n 1 "$1" | grep -q '^<?xml'; then
    { head -n 1 "$1"; echo "$header"; tail -n +2 "$1"; } >"$1.new"
  else
    { echo "$header"; cat "$1"; } >"$1.new"
  fi
  mv "$1.new" "$1"
}

main() {
  local file licence style key annotated=0
  local -a skipped=() keys=()
  local -A groups=()
  while IFS= read -r -d '' file; do
    case $file in LICENSES/* | .reuse/*) continue ;; esac
    [ -f "$file" ] || continue
    in_dep5 "$file" && continue
    has_header "$file" && continue
    if [ -s "$file" ] && ! grep -qI . "$file"; then
      skipped+=("$file (binary: add it to .reuse/dep5)")
      continue
    fi
    licence=$(licence_of "$file")
    if [[ $file == *.svg ]]; then
      annotate_svg "$file" "$licence"
      annotated=$((annotated + 1))
      continue
    fi
    # One reuse call per licence and comment style: it is slow to start.
    style=$(style_of "$file")
    key="$licence ${style:-auto}"
    [ -n "${groups[$key]+set}" ] || keys+=("$key")
    groups[$key]+="$file"$'\n'
  done < <(git ls-files -z)

  for key in "${keys[@]}"; do
    local -a files args
    mapfile -t files < <(printf '%s' "${groups[$key]}")
    args=(--copyright "$owner" --year "$year" --license "${key%% *}" --skip-unrecognised)
    [ "${key#* }" = auto ] || args+=(--style "${key#* }")
    reuse annotate "${args[@]}" "${files[@]}" >/dev/null
    annotated=$((annotated + ${#files[@]}))
  done

  echo "annotate-licences: $annotated files annotated"
  if [ ${#skipped[@]} -gt 0 ]; then
    printf 'annotate-licences: not annotated: %s\n' "${skipped[@]}" >&2
  fi
  reuse lint
}

# One line, so that bash has read all it runs before main annotates this very file.
main "$@"; exit
