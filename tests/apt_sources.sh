#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Korvalen developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# tools/apt-sources.sh against apt configurations built in a temporary folder: deb822 only,
# one-line only, both, neither, and a source entry already present. Writes nothing outside it.
# Usage: tests/apt_sources.sh [source-dir]
set -euo pipefail
. "$(dirname "$0")/../tools/err-trap.sh"
. "$(dirname "$0")/../tools/script-check.sh"
machine=$(ls -l --time-style=+%s.%N /etc/apt/sources.list.d 2>&1)

serving="$archive"$'\n'"$security"
deb822="Types: deb
URIs: ${archive}
Suites: bookworm bookworm-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg

# A disabled entry and one for another archive: neither is copied.
Types: deb
URIs: ${archive}
Suites: experimental
Components: main
Enabled: no

Types: deb
URIs: ${elsewhere}
Suites: stable
Components: main

Types: deb
URIs: ${security}/
Suites: bookworm-security
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg"
expected_sources="Types: deb-src
URIs: ${archive}
Suites: bookworm bookworm-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg

Types: deb-src
URIs: ${security}/
Suites: bookworm-security
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg"
oneline="# the main archive
deb [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] ${archive} bookworm main
deb ${elsewhere} stable main"
expected_list="deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] ${archive} bookworm main"

# Runs the function on the case's configuration, its output in $work/CASE.out.
run() { # case function...
  in_apt_fixture "$@" >"$work/$1.out" 2>&1
}
written() { # case -> the files the function added
  (cd "$work/$1/etc/apt/sources.list.d" 2>/dev/null && ls korvalen-deb-src.* 2>/dev/null | tr '\n' ' ')
}
check() { # case expected-status expected-files
  local status=0
  run "$1" apt_add_deb_src "$serving" || status=$?
  [ "$status" = "$2" ] || fail "$1: status $status, not $2 ($(cat "$work/$1.out"))"
  [ "$(written "$1")" = "$3" ] || fail "$1: wrote '$(written "$1")', not '$3'"
  local dir=$work/$1/etc/apt/sources.list.d
  if [ -f "$dir/korvalen-deb-src.sources" ] && [ "$(cat "$dir/korvalen-deb-src.sources")" != "$expected_sources" ]; then
    fail "$1: the deb822 source entries differ:"$'\n'"$(cat "$dir/korvalen-deb-src.sources")"
  fi
  if [ -f "$dir/korvalen-deb-src.list" ] && [ "$(cat "$dir/korvalen-deb-src.list")" != "$expected_list" ]; then
    fail "$1: the one-line source entries differ:"$'\n'"$(cat "$dir/korvalen-deb-src.list")"
  fi
}

# Each form alone, with the other form's files absent (no sources.list at all: the fresh
# Debian 12 image), both forms, and none.
apt_fixture deb822-only sources
check deb822-only 0 "korvalen-deb-src.sources "
apt_fixture oneline-only main
check oneline-only 0 "korvalen-deb-src.list "
apt_fixture oneline-in-dir list
check oneline-in-dir 0 "korvalen-deb-src.list "
apt_fixture both sources main
check both 0 "korvalen-deb-src.list korvalen-deb-src.sources "
apt_fixture neither empty
check neither 1 ""
grep -q 'No apt source entry' "$work/neither.out" || fail "neither: no message says why ($(cat "$work/neither.out"))"
mkdir -p "$work/no-folder"
check no-folder 1 ""

# A source entry present already, in either form; none on a machine with binary entries only.
for present in 'deb822:Types: deb deb-src' "oneline:deb-src $archive bookworm main"; do
  name=present-${present%%:*}
  apt_fixture "$name" sources main
  if [ "${present%%:*}" = deb822 ]; then
    printf 'Types: deb deb-src\nURIs: %s\nSuites: sid\nComponents: main\n' "$archive" \
      >"$work/$name/etc/apt/sources.list.d/src.sources"
  else
    printf '%s\n' "${present#*:}" >>"$work/$name/etc/apt/sources.list"
  fi
  run "$name" apt_has_deb_src || fail "$name: the source entry was not seen"
done
for name in deb822-only-bare oneline-only-bare neither-bare; do
  case $name in
  deb822*) apt_fixture "$name" sources ;;
  oneline*) apt_fixture "$name" main ;;
  *) apt_fixture "$name" empty ;;
  esac
  if run "$name" apt_has_deb_src; then fail "$name: a source entry was seen where there is none"; fi
done

# The machine's own configuration is left as it was.
[ "$(ls -l --time-style=+%s.%N /etc/apt/sources.list.d 2>&1)" = "$machine" ] ||
  fail "the machine's /etc/apt/sources.list.d changed"

finish "source entries are added from deb822 and one-line configurations alike"
