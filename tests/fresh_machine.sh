#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Korvalen developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# tools/fresh-machine.sh against host configurations built in a temporary folder: the Debian
# archive picked from deb822 and one-line sources alike, and the owner's configuration copied
# into a root (apt's sources without the project's own entries, settings, keys, certificates,
# npm's global settings, name resolution), writing nothing outside that root.
# Usage: tests/fresh_machine.sh [source-dir]
set -euo pipefail
. "$(dirname "$0")/../tools/err-trap.sh"
. "$(dirname "$0")/../tools/script-check.sh"
chmod 755 "$work"

deb822="Types: deb
URIs: ${elsewhere}
Suites: bookworm
Components: contrib

Types: deb
URIs: ${archive}/
Suites: experimental
Components: main

Types: deb
URIs: ${elsewhere}
Suites: bookworm
Components: main
Enabled: no

Types: deb-src
URIs: ${elsewhere}
Suites: bookworm
Components: main

Types: deb
URIs: ${archive}/
Suites: bookworm bookworm-updates
Components: main contrib
Signed-By: /usr/share/keyrings/fixture-archive.gpg

Types: deb
URIs: ${security}
Suites: bookworm-security
Components: main"
oneline="# the main archive
deb ${elsewhere} bookworm contrib
deb-src ${elsewhere} bookworm main
deb [arch=amd64 signed-by=/usr/share/keyrings/fixture-archive.gpg] ${archive} bookworm main
deb ${security} bookworm-security main"

mirror() { # case suite -> the archive tools/apt-sources.sh picks, or "status N"
  in_apt_fixture "$1" apt_mirror "$2" 2>"$work/$1.err" || echo "status $?"
}

# The archive: the first enabled binary entry for the suite's main component, in either form.
while read -r name parts suite expected; do
  # shellcheck disable=SC2086
  apt_fixture "$name" ${parts//,/ }
  got=$(mirror "$name" "$suite")
  [ "$got" = "$expected" ] || fail "$name ($suite): '$got', not '$expected' ($(cat "$work/$name.err"))"
done <<EOF
deb822 sources bookworm $archive
oneline main bookworm $archive
oneline-in-dir list bookworm $archive
both sources,main bookworm $archive
security sources bookworm-security $security
security-oneline main bookworm-security $security
unserved sources,main trixie status 1
neither none bookworm status 1
EOF
grep -q 'No enabled apt source entry' "$work/neither.err" || fail "neither: no message says why"

# The owner's configuration, copied by a user who can write nowhere but the root.
host=$work/host
root=$work/root
apt_fixture host sources list
mkdir -p "$host/etc/apt/apt.conf.d" "$host/usr/share/keyrings" "$host/usr/local/share/ca-certificates/school" \
  "$host/etc/ssl/certs" "$host/usr/etc" "$root/etc/apt"
echo 'Acquire::Check-Valid-Until "false";' >"$host/etc/apt/apt.conf.d/99owner"
echo "deb-src $archive bookworm main" >"$host/etc/apt/sources.list.d/korvalen-deb-src.list"
printf 'Types: deb-src\nURIs: %s\n' "$archive" >"$host/etc/apt/sources.list.d/korvalen-deb-src.sources"
echo keyring >"$host/usr/share/keyrings/fixture-archive.gpg"
echo school-ca >"$host/usr/local/share/ca-certificates/school/school.crt"
echo bundle >"$host/etc/ssl/certs/ca-certificates.crt"
echo 'cafile=/etc/ssl/certs/ca-certificates.crt' >"$host/usr/etc/npmrc"
echo 'nameserver 192.0.2.53' >"$host/etc/resolv.conf"
echo '127.0.0.1 localhost' >"$host/etc/hosts"
# What debootstrap writes: its own one-line entry, which gives way to the machine's sources.
echo "deb $elsewhere bookworm main" >"$root/etc/apt/sources.list"
mkdir -p "$work/tools"
cp "$sources/tools/fresh-machine.sh" "$sources/tools/err-trap.sh" "$sources/tools/apt-sources.sh" "$work/tools/"
mkdir "$work/log"
snapshot() { (cd "$work" && find . -mindepth 1 \( -path ./root -o -path ./log \) -prune -o -printf '%p %s %T@\n' | sort); }
before=$(snapshot)
as_nobody=()
if [ "$(id -u)" -eq 0 ]; then
  chown -R nobody: "$root"
  as_nobody=(setpriv --reuid=nobody --regid=nogroup --clear-groups --)
fi
"${as_nobody[@]}" env HOST_ROOT="$host" bash "$work/tools/fresh-machine.sh" --configure "$root" >"$work/log/configure.out" 2>&1 ||
  fail "copying the configuration failed: $(cat "$work/log/configure.out")"
after=$(snapshot)
[ "$before" = "$after" ] || fail "files outside the root changed: $(diff <(echo "$before") <(echo "$after") | head -n 5)"

copied=$(cd "$root" && find . -type f | sort | tr '\n' ' ')
expected="./etc/apt/apt.conf.d/99owner ./etc/apt/sources.list.d/debian.sources ./etc/apt/sources.list.d/extra.list \
./etc/hosts ./etc/resolv.conf ./etc/ssl/certs/ca-certificates.crt ./usr/etc/npmrc \
./usr/local/share/ca-certificates/school/school.crt ./usr/share/keyrings/fixture-archive.gpg "
[ "$copied" = "$expected" ] || fail "the root holds '$copied', not '$expected'"
cmp -s "$host/etc/apt/sources.list.d/debian.sources" "$root/etc/apt/sources.list.d/debian.sources" ||
  fail "the deb822 sources were not copied as they are"

finish "the archive is found in either form of apt configuration; the owner's configuration alone is copied, into the root alone"
