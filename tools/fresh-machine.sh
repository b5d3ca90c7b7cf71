#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Korvalen developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Runs one command in a brand-new Debian machine: a root made with debootstrap (minbase, plus
# git, ca-certificates and sudo), holding nothing but Debian and what a machine's owner
# configures (apt sources and settings, added certificates, npm's global settings, name
# resolution), with a clone of the commit under test. The command runs there in a private
# mount namespace with proc, sys, dev and a fresh tmp and dev/shm; at the end whatever still
# runs inside the root is stopped and the root is removed.
#
# Usage: tools/fresh-machine.sh [options] [--] command...
#   --user NAME     run as an ordinary user with sudo rights, home folder of mode 0700 (as
#                   Debian makes it), the clone in ~/korvalen; without it, as root in /root
#   --x11           the host's X displays (/tmp/.X11-unix) reachable inside
#   --commit REV    the commit to clone (default HEAD of this checkout)
#   --keep          keep the root (its path is printed)
#   --configure DIR only copy the owner's configuration into DIR, an existing root; for tests
# Environment: HOST_ROOT, the folder the host's configuration is read from (default /);
#   KORVALEN_FRESH_DIR, where roots are made (default /var/tmp); KORVALEN_FRESH_BASE, the kept
#   bare Debian base (default /var/cache/korvalen-fresh/<suite>-minbase.tar, remade after 7 days;
#   "none" keeps none).
set -euo pipefail
. "$(dirname "$0")/err-trap.sh"
top=$(cd "$(dirname "$0")/.." && pwd)
. "$top/tools/apt-sources.sh"

user= x11= commit=HEAD keep= configure_only=
while [ $# -gt 0 ]; do
  case $1 in
  --user) user=$2; shift 2 ;;
  --x11) x11=1; shift ;;
  --commit) commit=$2; shift 2 ;;
  --keep) keep=1; shift ;;
  --configure) configure_only=$2; shift 2 ;;
  --) shift; break ;;
  -*) echo "fresh-machine.sh: unknown option $1" >&2; exit 2 ;;
  *) break ;;
  esac
done
host=${HOST_ROOT:-}
host=${host%/}

# Copies the configuration a machine's owner made into the root: apt's sources (not the
# entries this project's scripts write, korvalen-*), its settings, preferences and keys; the
# certificates added to the trust store and the bundle; npm's global settings; name resolution.
copy_configuration() { # root
  local root=$1 dir=$host/etc/apt file name
  local -a deb822=() oneline=()
  step "copying the machine's configuration"
  apt_source_files
  mkdir -p "$root/etc/apt/sources.list.d" "$root/etc/apt/apt.conf.d" "$root/etc/apt/preferences.d" \
    "$root/etc/apt/trusted.gpg.d" "$root/etc/apt/keyrings"
  # debootstrap's own one-line entry gives way to the machine's sources.
  rm -f "$root/etc/apt/sources.list"
  for file in "${deb822[@]}" "${oneline[@]}" "$dir"/apt.conf.d/* "$dir"/preferences.d/* "$dir"/trusted.gpg.d/* \
    "$dir"/keyrings/*; do
    [ -f "$file" ] || continue
    name=${file#"$dir"/}
    case ${name##*/} in korvalen-*) continue ;; esac
    cp "$file" "$root/etc/apt/$name"
  done
  # Keyrings the sources name by path (Signed-By, signed-by=) outside apt's own folders.
  for file in $(cat /dev/null "${deb822[@]}" "${oneline[@]}" | grep -o -E '(Signed-By: *|signed-by=)/[^] ]+' |
    sed -E 's/^(Signed-By: *|signed-by=)//' | sort -u); do
    if [ -f "$host$file" ] && [ ! -e "$root$file" ]; then
      mkdir -p "$root${file%/*}"
      cp "$host$file" "$root$file"
    fi
  done
  if [ -d "$host/usr/local/share/ca-certificates" ]; then
    mkdir -p "$root/usr/local/share/ca-certificates"
    cp -R "$host/usr/local/share/ca-certificates/." "$root/usr/local/share/ca-certificates/"
  fi
  if [ -f "$host/etc/ssl/certs/ca-certificates.crt" ]; then
    mkdir -p "$root/etc/ssl/certs"
    cp "$host/etc/ssl/certs/ca-certificates.crt" "$root/etc/ssl/certs/"
  fi
  for file in /etc/npmrc /usr/etc/npmrc /usr/local/etc/npmrc /etc/resolv.conf /etc/hosts; do
    [ -f "$host$file" ] || continue
    mkdir -p "$root${file%/*}"
    cp -L "$host$file" "$root$file"
  done
}

if [ -n "$configure_only" ]; then
  copy_configuration "$configure_only"
  exit 0
fi
[ $# -gt 0 ] || { echo "Usage: tools/fresh-machine.sh [options] [--] command..." >&2; exit 2; }
[ "$(id -u)" -eq 0 ] || { echo "fresh-machine.sh: debootstrap, chroot and mounts need root" >&2; exit 1; }
command -v debootstrap >/dev/null || { echo "fresh-machine.sh: debootstrap is missing (tools/install-deps.sh fresh)" >&2; exit 1; }

suite=$(. "$host/etc/os-release" && echo "$VERSION_CODENAME")
step "finding the Debian archive in the apt configuration"
mirror=$(APT_ROOT=$host apt_mirror "$suite")
commit=$(git -C "$top" rev-parse --verify "$commit^{commit}")

mkdir -p "${KORVALEN_FRESH_DIR:-/var/tmp}"
root=$(mktemp -d "${KORVALEN_FRESH_DIR:-/var/tmp}/korvalen-fresh.XXXXXX")
chmod 755 "$root"
runner=
# Stops every process whose root is the new root, by process id, then removes the root.
in_root_processes() {
  local link
  for link in /proc/[0-9]*/root; do
    [ "$(readlink "$link" 2>/dev/null)" = "$root" ] && { link=${link#/proc/}; echo "${link%/root}"; }
  done
  return 0
}
cleanup() {
  local status=$? pids
  trap - EXIT INT TERM
  [ -z "$runner" ] || kill -TERM "$runner" 2>/dev/null || true
  for signal in TERM TERM TERM KILL; do
    pids=$(in_root_processes)
    [ -n "$pids" ] || break
    # shellcheck disable=SC2086
    kill -"$signal" $pids 2>/dev/null || true
    sleep 1
  done
  [ -z "$(in_root_processes)" ] || echo "fresh-machine.sh: processes still run in $root: $(in_root_processes)" >&2
  if [ -n "$keep" ]; then
    echo "fresh-machine.sh: the root is kept in $root"
  elif [ -z "$(in_root_processes)" ]; then
    rm -rf --one-file-system "$root"
  fi
  exit "$status"
}
trap cleanup EXIT
trap 'exit 143' INT TERM

# The bare base: Debian alone, so keeping it caches nothing of the project.
base=${KORVALEN_FRESH_BASE:-/var/cache/korvalen-fresh/$suite-minbase.tar}
include=git,ca-certificates,sudo
step "making the Debian base"
if [ "$base" != none ] && [ -f "$base" ] && [ -n "$(find "$base" -mtime -7)" ] &&
  [ "$(cat "$base.about" 2>/dev/null)" = "$suite $mirror $include" ]; then
  tar -xf "$base" -C "$root"
else
  debootstrap --variant=minbase --include="$include" "$suite" "$root" "$mirror" >"$root.debootstrap.log" 2>&1 ||
    { tail -n 20 "$root.debootstrap.log" >&2; rm -f "$root.debootstrap.log"; exit 1; }
  rm -f "$root.debootstrap.log"
  if [ "$base" != none ]; then
    mkdir -p "${base%/*}"
    tar -cf "$base.new" -C "$root" . && mv "$base.new" "$base"
    echo "$suite $mirror $include" >"$base.about"
  fi
fi
copy_configuration "$root"

step "cloning the commit under test"
if [ -n "$user" ]; then
  chroot "$root" useradd --create-home --shell /bin/bash "$user"
  echo "$user ALL=(ALL:ALL) NOPASSWD: ALL" >"$root/etc/sudoers.d/$user"
  chmod 440 "$root/etc/sudoers.d/$user"
  home=/home/$user
else
  home=/root
fi
chmod 700 "$root$home"
git clone --quiet --no-hardlinks --no-checkout "$top" "$root$home/korvalen"
git -C "$root$home/korvalen" checkout --quiet --detach "$commit"
[ -z "$user" ] || chroot "$root" chown -R "$user:" "$home/korvalen"
echo "fresh-machine.sh: Debian $suite from the configured archive, commit ${commit:0:12}, as ${user:-root}, in $root"

step "running the command in the new machine"
printf -v command '%q ' "$@"
environment=(env -i PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin LANG=C.UTF-8 TERM=dumb
  ${CI:+CI=$CI} ${DISPLAY:+DISPLAY=$DISPLAY})
if [ -n "$user" ]; then
  inner=(/usr/sbin/runuser -u "$user" -- "${environment[@]}" HOME="$home" USER="$user" bash -c "cd ~/korvalen && $command")
else
  inner=("${environment[@]}" HOME=/root USER=root bash -c "cd ~/korvalen && $command")
fi
# shellcheck disable=SC2016
unshare --mount --propagation private -- bash -c '
  set -e
  root=$1 x11=$2
  shift 2
  mount -t proc proc "$root/proc"
  mount --rbind /sys "$root/sys"
  mount --rbind /dev "$root/dev"
  mount -t tmpfs -o mode=1777 tmpfs "$root/tmp"
  mkdir -p "$root/dev/shm"
  mount -t tmpfs -o mode=1777 tmpfs "$root/dev/shm"
  if [ -n "$x11" ] && [ -d /tmp/.X11-unix ]; then
    mkdir -p "$root/tmp/.X11-unix"
    mount --bind /tmp/.X11-unix "$root/tmp/.X11-unix"
  fi
  exec chroot "$root" "$@"' _ "$root" "$x11" "${inner[@]}" </dev/null &
runner=$!
status=0
wait "$runner" || status=$?
runner=
exit "$status"
