#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Korvalen developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# The page's live region in headless Chromium (tests/web/a11y.mjs): read from the accessibility
# tree letter by letter, a round played from it alone, then a miss. Builds the page first.
# Usage: tests/web/a11y_web.sh
set -euo pipefail
cd "$(dirname "$0")/../.."
. tests/e2e_lib.sh
tools/install-deps.sh web
tools/build-web.sh >/dev/null
NODE_PATH= node tests/web/a11y.mjs build-web/site || e2e_fail "the live region checks failed"
