# SPDX-FileCopyrightText: 2026 The Korvalen developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Sourced by tools/build-windows.sh and tools/build-web.sh: libjpeg as a static library, built
# from Debian's own libjpeg-turbo source package, the version the machine's apt sources ship,
# once per version and target. Where no source (deb-src) entry is configured, one is added
# beside the binary entries that serve libjpeg62-turbo (tools/apt-sources.sh).
#
#   libjpeg_version                the version Debian ships for this machine's architecture
#   libjpeg_build PREFIX JOBS CONFIGURE...
#                                  unless PREFIX/lib/libjpeg.a exists: the source fetched and
#                                  unpacked in a scratch folder, configured by CONFIGURE... (a
#                                  cmake command and the target's own options; the source and
#                                  build folders, Ninja, Release, a static library without
#                                  TurboJPEG are added), the library built with JOBS jobs, and
#                                  PREFIX given lib/libjpeg.a, include/ with its four headers and
#                                  share/doc/libjpeg-turbo/ with its licence texts
# Both need sudo=() or sudo=(sudo) set by the caller.
. "$(dirname "${BASH_SOURCE[0]}")/apt-sources.sh"

libjpeg_version() {
  apt-cache show "libjpeg62-turbo:$(dpkg --print-architecture)" | sed -n "s/^Version: //p" | sed -n 1p
}

libjpeg_build() { # prefix jobs configure...
  local prefix=$1 jobs=$2 version started=$SECONDS serving
  shift 2
  [ ! -f "$prefix/lib/libjpeg.a" ] || return 0
  version=$(libjpeg_version)
  if ! apt_has_deb_src; then
    serving=$(apt-cache policy libjpeg62-turbo | awk '$1 ~ /^[0-9]+$/ && $2 ~ /:\/\// { print $2 }' | sort -u)
    [ -n "$serving" ] || { echo "No configured apt source serves libjpeg62-turbo" >&2; return 1; }
    apt_add_deb_src "$serving"
    "${sudo[@]}" apt-get -o DPkg::Lock::Timeout=600 update -q
  fi
  libjpeg_work=$(mktemp -d)
  trap 'rm -rf "$libjpeg_work"' EXIT
  local src=$libjpeg_work/src build=$libjpeg_work/build
  (cd "$libjpeg_work" && apt-get source -q --download-only "libjpeg-turbo=$version" >/dev/null &&
    dpkg-source -x ./*.dsc src >/dev/null)
  "$@" -S "$src" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DENABLE_SHARED=OFF -DENABLE_STATIC=ON -DWITH_TURBOJPEG=OFF -DWITH_JPEG8=OFF >/dev/null
  cmake --build "$build" -j"$jobs" --target jpeg-static >/dev/null
  # Only the library, its headers and licences: the tools would be programs for the target.
  "${sudo[@]}" mkdir -p "$prefix/lib" "$prefix/include" "$prefix/share/doc/libjpeg-turbo"
  "${sudo[@]}" cp "$build/libjpeg.a" "$prefix/lib/"
  "${sudo[@]}" cp "$build/jconfig.h" "$src/jpeglib.h" "$src/jmorecfg.h" "$src/jerror.h" "$prefix/include/"
  "${sudo[@]}" cp "$src/LICENSE.md" "$src/README.ijg" "$prefix/share/doc/libjpeg-turbo/"
  rm -rf "$libjpeg_work"
  trap - EXIT
  echo "libjpeg $version built into $prefix in $((SECONDS - started)) s"
}
