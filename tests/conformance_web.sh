#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Korvalen developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# The platform's conformance suite over the web backend, run in a page in headless Chromium
# and in headless Firefox ESR (tests/web/conformance.mjs): the backend draws on the page's canvas and reads the page's
# input queue, so the suite needs a page, not bare Node. Builds the page's folder first
# (tools/build-web.sh), then the suite beside it, and serves both with the page's own HTML,
# fonts and error box. Fails on any failed check, a page error or a suite that never ends.
# Usage: tests/conformance_web.sh [build folder]
set -euo pipefail
cd "$(dirname "$0")/.."
. tests/e2e_lib.sh
out=${1:-build-web}
tools/install-deps.sh web
tools/build-web.sh "$out" >/dev/null

# The environment tools/build-web.sh builds in: Debian's Emscripten with its cache of our own.
cache=${KORVALEN_WEB_CACHE:-/var/cache/korvalen-web}
version_em=$(dpkg-query -W -f='${Version}' emscripten)
export NODE_PATH=/usr/share/nodejs EMSDK_PYTHON=/usr/bin/python3
export EM_CACHE=$cache/emcache-${version_em//[:~]/_}
export EM_CONFIG=$cache/emscripten-${version_em//[:~]/_}.config
cmake --build "$out" -j"${KORVALEN_JOBS:-2}" --target conformance_web >/dev/null

e2e_work
# The page of the release's folder, without its pointer there and its service worker.
files=$(find "$out/site" -mindepth 1 -maxdepth 1 -type d -name 'release-*')
cp -r "$files/fonts" "$work/"
cp "$out/tests/conformance/conformance_web.js" "$out/tests/conformance/conformance_web.wasm" "$work/"
sed -e 's/src="korvalen.js"/src="conformance_web.js"/' -e '/<base href=/d' -e '/^<meta name="korvalen-release"/d' \
  "$files/index.html" >"$work/index.html"
grep -q 'src="conformance_web.js"' "$work/index.html" || e2e_fail "the page names no program to swap for the suite"
for browser in chromium firefox; do
  echo "In $browser:"
  KORVALEN_BROWSER=$browser NODE_PATH= node tests/web/conformance.mjs "$work" ||
    e2e_fail "the conformance suite failed in the page in $browser"
done
