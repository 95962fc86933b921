#!/usr/bin/env bash
# The browser tests: the web app that scripts/web.sh built, in Debian's headless Chromium
# through playwright-core from npm (which is told never to download a browser). Usage:
# scripts/web-test.sh [NATIVE_BUILD]: the native build folder whose program the replay test
# compares against (default build/debug).
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
native="$(cd "${1:-build/debug}" && pwd)"
npm_dir="$PWD/build/web/npm"
mkdir -p "$npm_dir"
cp tests/web/package.json tests/web/package-lock.json "$npm_dir/"
export PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1
if ! cmp -s tests/web/package-lock.json "$npm_dir/node_modules/.package-lock.json" 2>/dev/null &&
  [ ! -d "$npm_dir/node_modules/playwright-core" ]; then
  (cd "$npm_dir" && npm ci --no-audit --no-fund --loglevel=error)
fi
export BW_WEB_SITE="$PWD/build/web/site" BW_NATIVE_GAME="$native/bubblywheels"
export BW_WEB_NODE_MODULES="$npm_dir/node_modules"
exec node --test --test-reporter=tap tests/web/
