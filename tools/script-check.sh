# SPDX-FileCopyrightText: 2026 The Korvalen developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Sourced, after tools/err-trap.sh, by the tests of the project's scripts that run them against
# fixtures (tests/apt_sources.sh, tests/fresh_machine.sh, tests/err_trap.sh, tests/wine_loader.sh).
# Sets sources, the checkout under test (the test's first argument, else the one it is in), and
# work, a scratch folder removed at exit; fail reports a failure and counts it, finish ends the
# test: status 1 after any failure, else "PASS: " and its words.
sources=$(realpath "${1:-$(dirname "$0")/..}")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}
finish() { # words
  [ "$failures" -eq 0 ] || exit 1
  echo "PASS: $*"
}

# The apt configurations the tests of tools/apt-sources.sh build name these fixture hosts:
# reserved example names, never a real archive.
archive=http://archive.example/debian
security=http://security.example/debian-security
elsewhere=http://elsewhere.example/other

# Builds the case's configuration in $work/CASE/etc/apt from the test's $deb822 and $oneline:
# any of "sources" (sources.list.d/debian.sources), "main" (sources.list), "list"
# (sources.list.d/extra.list); any other word, or none, leaves the folders alone.
apt_fixture() { # case parts...
  local dir=$work/$1/etc/apt part
  mkdir -p "$dir/sources.list.d"
  for part in "${@:2}"; do
    case $part in
    sources) printf '%s\n' "$deb822" >"$dir/sources.list.d/debian.sources" ;;
    main) printf '%s\n' "$oneline" >"$dir/sources.list" ;;
    list) printf '%s\n' "$oneline" >"$dir/sources.list.d/extra.list" ;;
    esac
  done
}

# Runs a function of tools/apt-sources.sh on the case's configuration, in a fresh shell under
# set -euo pipefail and without sudo, as the scripts that source it do.
in_apt_fixture() { # case function args...
  APT_ROOT=$work/$1 bash -c 'set -euo pipefail; . "$0/tools/apt-sources.sh"; sudo=(); "$@"' "$sources" "${@:2}"
}
