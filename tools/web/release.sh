#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Korvalen developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Lays a folder of the page's plain files out as one release, in place: every file the page
# runs moves into a folder named by the hash of them all (release-<hash>/), the SoundFont
# gets its own content's hash in its name and stays at the top, so that releases share it;
# index.html at the top points into the release's folder (<base>), and sw.js, the service
# worker, lists the release's files. A new build thus never reuses a name for other content,
# and neither a browser's cache nor the service worker's can mix two releases.
# Usage: tools/web/release.sh SITE   (prints the release's name)
set -euo pipefail
. "$(dirname "$0")/../err-trap.sh"
template=$(realpath "$(dirname "$0")/../../platform/web/sw.js")
cd "$1"

hash() { sha256sum "$@" | cut -c1-12; }
font=TimGM6mb.$(hash TimGM6mb.sf2).sf2
mv TimGM6mb.sf2 "$font"
sed -i "s|soundFont: 'TimGM6mb.sf2'|soundFont: '../$font'|" index.html
grep -q "soundFont: '../$font'" index.html || { echo "index.html names no SoundFont to tie to its file" >&2; exit 1; }

runs=(index.html korvalen.js korvalen.wasm js-synthesizer.min.js libfluidsynth.js 7.mid 12.mid
  manifest.webmanifest fonts icons)
release=release-$(find "${runs[@]}" "$font" -type f -print0 | sort -z | xargs -0 sha256sum |
  cat - "$template" | hash)
mkdir "$release"
mv "${runs[@]}" "$release/"
sed "s|<head>|<head>\n<base href=\"$release/\">\n<meta name=\"korvalen-release\" content=\"$release\">|" \
  "$release/index.html" >index.html
cp index.html "$release/index.html"

files=$( (find "$release" -type f | sort; echo "$font") | sed "s/.*/'&'/" | paste -sd, -)
sed -e "s|@RELEASE@|$release|" -e "s|@FILES@|$files|" "$template" >sw.js
echo "$release"
