#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Korvalen developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Fails when a screen file (shell/, game/, menu/, tutorial/) includes a toolkit or synthesizer
# header (Qt, windows.h, FluidSynth) or a platform header beyond the API (platform/core/,
# platform/qt/, ...: the platform's insides), or when a public header of platform/ (platform/*.h, the
# API) names a Qt, Windows or FluidSynth type. The build checks the includes too: the screens
# and each API header compile without any toolkit on the include path.
# Usage: check-platform-cut.sh [source-dir]      check the sources
#        check-platform-cut.sh --self-test       check that planted violations are caught
set -uo pipefail

toolkit_include='^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"](Q[A-Za-z]*|Qt[A-Za-z]*/[^>"]*|windows\.h|winuser\.h|wingdi\.h|mmsystem\.h|fluidsynth\.h|fluidsynth/[^>"]*)[>"]'
inner_include='^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"]platform/[^>"/]+/'
toolkit_name='\bQ[A-Z][A-Za-z0-9]+\b|\bQt::|\b(HWND|HDC|HINSTANCE|HMODULE|HBITMAP|HFONT|HBRUSH|HPEN|HICON|HMENU|HANDLE|WPARAM|LPARAM|LRESULT|DWORD|UINT|BOOL|RECT|POINT|COLORREF|TCHAR|LPCWSTR|LPWSTR|MCIDEVICEID)\b|\bfluid_[a-z_]+_t\b'

check() {
    local root=$1 status=0 hits
    hits=$(grep -rniE "$toolkit_include" "$root"/shell "$root"/game "$root"/menu "$root"/tutorial 2>/dev/null)
    if [ -n "$hits" ]; then
        echo "Screen files include a toolkit header:"
        echo "$hits"
        status=1
    fi
    hits=$(grep -rnE "$inner_include" "$root"/shell "$root"/game "$root"/menu "$root"/tutorial 2>/dev/null)
    if [ -n "$hits" ]; then
        echo "Screen files include a platform header beyond the API:"
        echo "$hits"
        status=1
    fi
    for header in "$root"/platform/*.h; do
        hits=$(grep -nE "$toolkit_include|$toolkit_name" "$header")
        if [ -n "$hits" ]; then
            echo "Public header $(basename "$header") names a toolkit type:"
            echo "$hits"
            status=1
        fi
    done
    return $status
}

if [ "${1:-}" = --self-test ]; then
    tree=$(mktemp -d)
    trap 'rm -rf "$tree"' EXIT
    mkdir -p "$tree"/shell "$tree"/game "$tree"/menu "$tree"/tutorial "$tree"/platform
    echo '#include "platform/screen.h"' > "$tree"/game/ok.cpp
    echo 'struct Point { int x, y; };' > "$tree"/platform/types.h
    check "$tree" >/dev/null || { echo "a clean tree was refused"; exit 1; }
    for plant in 'game/a.cpp:#include <QString>' 'menu/b.h:#  include <QtWidgets/QWidget>' \
                 'tutorial/c.cpp:#include <Windows.h>' 'platform/d.h:void f(QWidget *w);' \
                 'platform/e.h:HWND handle();' 'platform/f.h:int g(Qt::Key key);' \
                 'shell/g.cpp:#include <fluidsynth.h>' 'platform/h.h:fluid_synth_t *synth();' \
                 'platform/i.h:#include <QString>' 'game/j.cpp:#include "platform/core/spinmodel.h"' \
                 'menu/k.h:#include "platform/qt/native.h"'; do
        file=${plant%%:*}
        echo "${plant#*:}" > "$tree/$file"
        if check "$tree" >/dev/null; then
            echo "not caught: $plant"
            exit 1
        fi
        rm "$tree/$file"
    done
    echo "every planted violation was caught"
    exit 0
fi

root=$(realpath "${1:-$(dirname "$0")/..}")
if check "$root"; then
    echo "screens and public platform headers name no toolkit"
else
    exit 1
fi
