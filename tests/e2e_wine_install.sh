#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Korvalen developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# The Windows release under Wine, as a player gets it: builds both installers and the zip
# (tools/build-windows.sh), checks the 32-bit installer's tables and the .exe's imports and
# version information, installs the runnable installer silently into a fresh prefix with a
# Western code page (1252), runs the backend checks there (tests/wine/win32checks.cpp), starts
# the game from its Start-menu shortcut, plays a round on each level while measuring the ball's
# step from outside (screen grabs over time), uninstalls silently and checks nothing is left.
# Usage: tests/e2e_wine_install.sh   (E2E_KEEP=folder keeps the screens as windows-*.png)
# Skips (status 0, with a message) only when Wine cannot be installed at all.
set -euo pipefail
cd "$(dirname "$0")/.."
. tests/e2e_lib.sh

step "install Wine"
e2e_wine "the Windows installer test"
tools/install-deps.sh test >/dev/null

step "build the installers"
tools/build-windows.sh >/dev/null
version=$(cat build-windows/version.txt)
msi32=build-windows/korvalen-$version-x86.msi
if [ "$WINE_ARCH" = win32 ]; then
  out=build-windows msi=$msi32 msi_arch=x86
else
  echo "This kernel runs no 32-bit processes: installing the x86-64 installer of the same sources under wine64"
  tools/build-windows.sh --x86-64 >/dev/null
  out=build-windows64 msi=build-windows64/korvalen-$version-x64.msi msi_arch=x64
fi

e2e_work
e2e_at_exit '[ -z "${pid:-}" ] || kill "$pid"; [ "${WINEPREFIX:-}" != "$work/prefix" ] || wineserver -k'
fail() { e2e_fail "$@"; }

# ---- Static checks of the 32-bit release
step "check the release statically"
# (Listings go through variables: grep -q ending a pipe early fails it under pipefail.)
echo "== zip: build-windows/korvalen-windows.zip"
zipped=$(unzip -Z1 build-windows/korvalen-windows.zip)
sed 's/^/  /' <<<"$zipped"
for entry in korvalen.exe 7.mid 12.mid README.txt THIRD-PARTY-NOTICES.txt LICENSES/GPL-3.0-or-later.txt \
  LICENSES/CC-BY-SA-4.0.txt; do
  grep -qx "$entry" <<<"$zipped" || fail "the zip lacks $entry"
done
echo "== installer: $msi32"
msiinfo export "$msi32" File | tr -d '\r' | sed -n '4,$p' | awk -F'\t' '{ print "  " $3 "  (" $2 ")" }'
[ "$(msiinfo export "$msi32" File | sed -n '4,$p' | wc -l)" -eq 7 ] || fail "the installer does not hold the 7 files"
grep -q '^Template: Intel;' <<<"$(msiinfo suminfo "$msi32")" || fail "the 32-bit installer is not for x86"
property() { msiinfo export "$1" Property | tr -d '\r' | awk -F'\t' -v p="$2" '$1 == p { print $2 }'; }
[ "$(property "$msi32" ProductVersion)" = "$version" ] || fail "installer version is not $version"
[ "$(property "$msi32" UpgradeCode)" = "{6F0C3B52-8E1D-4C7A-9B25-3A4D7E61C0B9}" ] || fail "the upgrade code changed"
[ "$(property "$msi32" ARPPRODUCTICON)" = korvalen.ico ] || fail "no icon in the list of installed programs"
[ -n "$(property "$msi32" ARPHELPLINK)" ] || fail "no help link"
[ "$(property "$msi32" ALLUSERS)" = 1 ] || fail "not installed for all users"
grep -q WIX_UPGRADE_DETECTED <<<"$(msiinfo export "$msi32" Upgrade)" || fail "an older version is not upgraded"
grep -q RemoveExistingProducts <<<"$(msiinfo export "$msi32" InstallExecuteSequence)" || fail "no RemoveExistingProducts"
shortcut=$(msiinfo export "$msi32" Shortcut | tr -d '\r' | awk -F'\t' '$1 == "StartMenuShortcut"')
echo "  shortcut: $(cut -f2,3,5,12 <<<"$shortcut" | tr '\t' ' ')"
[ "$(cut -f2,5,12 <<<"$shortcut")" = "$(printf 'ProgramMenuFolder\t[#korvalen.exe]\tINSTALLDIR')" ] ||
  fail "the Start-menu shortcut does not start korvalen.exe in its folder"
echo "== imports of build-windows/korvalen.exe"
i686-w64-mingw32-objdump -p build-windows/korvalen.exe | sed -n 's/^\s*DLL Name: /  /p' | tr '\n' ' '
echo
echo "== version information of build-windows/korvalen.exe"
exiftool -S -ProductName -ProductVersion -FileVersion -LegalCopyright -License -OriginalFileName \
  -FileDescription -CompanyName build-windows/korvalen.exe | sed 's/^/  /' | tee "$work/version"
grep -q "^  ProductVersion: $version$" "$work/version" || fail "the .exe carries no version $version"
grep -q "^  OriginalFileName: korvalen.exe$" "$work/version" || fail "no original file name"

# ---- A fresh prefix whose ANSI code page is Western (C locale: English, 1252)
step "prepare a fresh prefix"
prefix=$work/prefix
export WINEDEBUG=-all WINEDLLOVERRIDES="winemenubuilder.exe=d;mscoree,mshtml="
KORVALEN_WINEPREFIX=$prefix LANG=C.UTF-8 LC_ALL=C.UTF-8 tools/install-wine.sh >/dev/null
export WINEPREFIX=$prefix LANG=C.UTF-8 LC_ALL=C.UTF-8

e2e_x_display
e2e_window_manager

step "backend checks"
echo "== backend checks on the fresh prefix"
"$WINE_LOADER" "$out/korvalen_win32checks.exe" | tr -d '\r' | sed 's/^/  /' | tee "$work/checks"
grep -q FAIL "$work/checks" && fail "a backend check failed"
grep -q PASS "$work/checks" || fail "the backend checks did not run"

# An older version first, from the same files: the current one must replace it in place.
step "install"
old_msi=$work/korvalen-0.9.0.msi
wixl -a "$msi_arch" -D Version=0.9.0 -D Arch="$msi_arch" -D Dist="$out/dist" -D Source=. -o "$old_msi" \
  packaging/windows/korvalen.wxs
old_product=$(property "$old_msi" ProductCode)
echo "== silent install of an older version 0.9.0, then msiexec /i $(basename "$msi") /qn over it"
old_msi_w=$(winepath -w "$old_msi") && [ -n "$old_msi_w" ] || fail "winepath gave no Windows path for $old_msi"
msi_w=$(winepath -w "$msi") && [ -n "$msi_w" ] || fail "winepath gave no Windows path for $msi"
msiexec /i "$old_msi_w" /qn || fail "msiexec /i (0.9.0): status $?"
msiexec /i "$msi_w" /qn || fail "msiexec /i: status $?"
wineserver -w
reg query "HKLM\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\$old_product" >/dev/null 2>&1 &&
  fail "the older version is still installed beside the new one"
echo "  0.9.0 replaced"
drive=$prefix/drive_c
program_files="$drive/Program Files/Korvalen"
# Windows puts a per-machine shortcut into the common Start menu; Wine 8 into the user's.
lnk="$drive/ProgramData/Microsoft/Windows/Start Menu/Programs/Korvalen.lnk"
user_lnk="$drive/users/$(id -un)/AppData/Roaming/Microsoft/Windows/Start Menu/Programs/Korvalen.lnk"
product=$(property "$msi" ProductCode)
uninstall_key="HKLM\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\$product"
(cd "$program_files" && find . -type f | sort | sed 's/^\./  C:\\Program Files\\Korvalen/')
[ -f "$program_files/korvalen.exe" ] && [ -f "$program_files/7.mid" ] && [ -f "$program_files/12.mid" ] ||
  fail "the program and its tunes are not in Program Files"
[ -f "$lnk" ] || lnk=$user_lnk
[ -f "$lnk" ] || fail "no Start-menu shortcut"
echo "  shortcut: ${lnk#$drive/}"
reg query "$uninstall_key" | tr -d '\r' |
  grep -E 'DisplayName|Publisher|DisplayVersion|DisplayIcon|HelpLink' | sed 's/^ */  /' | tee "$work/arp"
for value in "DisplayName.*Korvalen" "Publisher.*The Korvalen developers" "DisplayVersion.*$version" HelpLink; do
  grep -q "$value" "$work/arp" || fail "the uninstall entry lacks $value"
done
# The list of installed programs shows the product's icon (ARPPRODUCTICON), which Windows
# Installer registers as the product's ProductIcon; Wine 8 writes no DisplayIcon.
wineserver -w
icon=$(grep -a -o '"ProductIcon"="[^"]*"' "$prefix/system.reg" | head -1)
[ -n "$icon" ] || fail "no product icon registered"
echo "  $icon"

# ---- One round on each level, started from the shortcut, the ball's step measured from outside
wait_window() {
  for _ in $(seq 600); do
    xdotool search --onlyvisible --name "$1" 2>/dev/null | head -1 && return 0
    sleep 0.1
  done
  return 1
}
dismiss_error_box() { # the music's error box: no MIDI device under Wine
  for _ in $(seq 20); do
    for id in $(xdotool search --onlyvisible --name '^Korvalen$' 2>/dev/null); do
      read -r w _ < <(xdotool getwindowgeometry "$id" | sed -n 's/.*Geometry: \([0-9]*\)x\([0-9]*\)/\1 \2/p')
      if [ "${w:-1024}" -lt 800 ]; then
        xdotool windowactivate --sync "$id" key Return
        return 0
      fi
    done
    sleep 0.2
  done
}
click() { xdotool mousemove "$1" "$2" click 1; sleep "${3:-0.6}"; xdotool mousemove 1010 750; sleep 0.3; }
shot() {
  import -window root "$work/windows-$1.png"
  [ -z "${E2E_KEEP:-}" ] || cp "$work/windows-$1.png" "$E2E_KEEP/"
}

# The ball's step, timed from outside by reading the screen about every millisecond.
cc -O2 -o "$work/ballclock" tests/wine/ballclock.c -lX11 || fail "could not build tests/wine/ballclock.c"

step "play from the shortcut"
echo "== the game from the Start-menu shortcut"
wine start /unix "$lnk" >/dev/null 2>&1
wid=$(wait_window Korvalen) || fail "no Korvalen window appeared"
sleep 2
# The game's own process (other Wine programs may run on this machine).
pid=$(xdotool getwindowpid "$wid") || fail "the game's window names no process"
xdotool mousemove 1010 750
sleep 0.5
shot menu
xdotool mousemove 316 410 click 1 # one letter a round
sleep 0.3
xdotool key End BackSpace BackSpace BackSpace BackSpace BackSpace
xdotool type --delay 80 1
report=""
for level in easy hard; do
  if [ "$level" = easy ]; then click 174 344; expected=20 seconds=6; else click 174 368; expected=10 seconds=4; fi
  click 562 356 1.5 # ДАЛЬШЕ
  dismiss_error_box
  sleep 0.5
  [ "$level" = easy ] && shot game
  xdotool mousemove 130 500 click 1 mousemove 1010 750 # НАЧАТЬ, then no key: the ball flies its whole path
  read -r ms mean steps <<<"$("$work/ballclock" "$seconds" 290 190 360 200)"
  sleep 1
  [ "$level" = hard ] && shot miss
  [ "$ms" != none ] || fail "the ball was not seen in flight on the $level level"
  echo "  $level level: ball step median $ms ms, mean $mean ms (expected $expected ms, $steps steps timed)"
  report+="$level=$ms/$mean "
  # Never shorter. A loaded machine only lengthens it, by as much as its load, so the figure is
  # reported and its upper side left to bench/ (the exact pace is tested on a fake clock).
  awk -v m="$ms" -v e="$expected" 'BEGIN { exit !(m >= e * 0.9) }' ||
    fail "the $level level steps $ms ms, shorter than $expected ms"
  click 130 527 1.5 # НАЗАД
done
click 562 436 1 # ВЫХОД
e2e_wait_exit "$pid" 10 || fail "ВЫХОД did not end the program"
pid=
wineserver -w
echo "  ball step under Wine: $report"

# ---- Silent uninstall leaves nothing behind
step "uninstall"
echo "== silent uninstall: msiexec /x $(basename "$msi") /qn"
msiexec /x "$msi_w" /qn || fail "msiexec /x: status $?"
wineserver -w
[ ! -e "$program_files" ] || fail "files left: $(find "$program_files" | head -5)"
[ -z "$(find "$drive" -iname 'korvalen*.lnk')" ] || fail "the Start-menu shortcut is left"
reg query "$uninstall_key" >/dev/null 2>&1 && fail "the uninstall key is left"
reg query 'HKLM\Software\Korvalen' >/dev/null 2>&1 && fail "HKLM\\Software\\Korvalen is left"
echo "  no file, shortcut or registry key left"
echo "PASS: the Windows installer installs, plays and uninstalls under Wine"
