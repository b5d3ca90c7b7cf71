# SPDX-FileCopyrightText: 2026 The Korvalen developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Sourced by every script that runs Wine: the loader, chosen once here, and each Wine tool run
# through it. The 32-bit loader where this kernel runs 32-bit processes, else the 64-bit one.
# Debian's wrappers (/usr/bin/winepath, msiexec, reg, wineboot) start the 32-bit loader
# whenever it is installed, which fails with "Exec format error" on a kernel without 32-bit
# support; so scripts call the functions below, never the wrappers.
# WINE_LIBDIR: where the loaders are (default /usr/lib/wine). WINE_LOADER, once chosen, is
# exported, and a script started from one that chose keeps it.
wine_libdir=${WINE_LIBDIR:-/usr/lib/wine}
if [ -z "${WINE_LOADER:-}" ]; then
  if "$wine_libdir/wine" --version >/dev/null 2>&1; then
    WINE_LOADER=$wine_libdir/wine
  else
    WINE_LOADER=$wine_libdir/wine64
  fi
fi
WINE_ARCH=win32
[ "${WINE_LOADER%64}" = "$WINE_LOADER" ] || WINE_ARCH=win64
# The 64-bit server serves 32-bit processes too; a 32-bit one only where it is all there is.
WINE_SERVER=$wine_libdir/wineserver64
[ -x "$WINE_SERVER" ] || [ "$WINE_ARCH" = win64 ] || WINE_SERVER=$wine_libdir/wineserver32
# Wine starts its further processes (a custom action, start /unix) through WINELOADER.
export WINE_LOADER WINE_ARCH WINELOADER=$WINE_LOADER

wine() { "$WINE_LOADER" "$@"; }
winepath() { "$WINE_LOADER" winepath "$@"; }
msiexec() { "$WINE_LOADER" msiexec "$@"; }
reg() { "$WINE_LOADER" reg "$@"; }
wineboot() { "$WINE_LOADER" wineboot "$@"; }
# -p0, as Debian's wrapper starts it: the server ends with its last process.
wineserver() { "$WINE_SERVER" -p0 "$@"; }
