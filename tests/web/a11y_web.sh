#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Korvalen developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# The page as a browser screen reader meets it. In headless Chromium the live region
# (tests/web/a11y.mjs): read from the accessibility tree letter by letter, a round played from it
# alone, then a miss. In Chromium and Firefox ESR the controls' twin (tests/web/twin.mjs): its
# elements, names and states, the focus kept in step both ways, the menu and a round worked
# through it alone. Builds the page first.
# Usage: tests/web/a11y_web.sh
set -euo pipefail
cd "$(dirname "$0")/../.."
. tests/e2e_lib.sh
tools/install-deps.sh web
tools/build-web.sh >/dev/null
NODE_PATH= node tests/web/a11y.mjs build-web/site || e2e_fail "the live region checks failed"
for browser in chromium firefox; do
  KORVALEN_BROWSER=$browser NODE_PATH= node tests/web/twin.mjs build-web/site ||
    e2e_fail "the controls' twin checks failed in $browser"
done
