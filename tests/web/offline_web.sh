#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Korvalen developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Builds the page (tools/build-web.sh) and runs tests/web/offline.mjs alone in the browsers
# given (default both): a new release replacing the cached one whole, and the game with its
# music played from the service worker's cache with the server stopped. tests/web/e2e_web.sh
# runs the same checks with the rest; this is the quick loop.
# Usage: tests/web/offline_web.sh [chromium] [firefox]
set -euo pipefail
cd "$(dirname "$0")/../.."
. tests/e2e_lib.sh
tools/install-deps.sh web
tools/build-web.sh >/dev/null
e2e_work
browsers=("$@")
[ ${#browsers[@]} -gt 0 ] || browsers=(chromium firefox)
for browser in "${browsers[@]}"; do
  KORVALEN_BROWSER=$browser NODE_PATH= node tests/web/offline.mjs build-web/page build-web/site "$work" ||
    e2e_fail "releases or offline play failed in $browser"
done
