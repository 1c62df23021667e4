#!/usr/bin/env bash
# Runs site-test.js against a built site in Debian's chromium, installing npm's puppeteer-core
# (which downloads no browser of its own) into WEB/node the first time.
# Usage: run-site-test.sh WEB SCREENSHOT [--measure]      (the site is WEB/site)
set -euo pipefail
WEB="$1"
SHOT="$2"
shift 2
HERE="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
if [ ! -f "$WEB/node/node_modules/puppeteer-core/package.json" ]; then
    mkdir -p "$WEB/node"
    (cd "$WEB/node" && PUPPETEER_SKIP_DOWNLOAD=1 npm install --no-audit --no-fund --silent --prefix . puppeteer-core@24 >/dev/null)
fi
NODE_PATH="$WEB/node/node_modules" exec node "$HERE/site-test.js" "$WEB/site" "$SHOT" "$@"
