#!/usr/bin/env bash
# Tests the browser page in headless Chromium against the native console tool:
# installs the test's npm packages (tests/web/package-lock.json) into
# build/web-e2e/npm when the lock changed, then runs tests/web/page.test.cjs.
# Screenshots land in build/web-e2e/.
set -euo pipefail
cd "$(dirname "$0")/.."

page=build/web/tavik.html
tavik=build/native/bin/tavik
out=build/web-e2e
for file in "$page" "$tavik"; do
  [ -e "$file" ] || { echo "web-test: $file is missing: run make web and make build-native" >&2; exit 1; }
done

npm_dir=$out/npm
mkdir -p "$npm_dir"
if ! cmp -s tests/web/package-lock.json "$npm_dir/installed-lock.json"; then
  cp tests/web/package.json tests/web/package-lock.json "$npm_dir/"
  (cd "$npm_dir" && npm ci --ignore-scripts --no-audit --no-fund --loglevel=error)
  cp tests/web/package-lock.json "$npm_dir/installed-lock.json"
fi

TAVIK_PAGE=$PWD/$page TAVIK_CLI=$PWD/$tavik TAVIK_WEB_OUT=$PWD/$out NODE_PATH=$PWD/$npm_dir/node_modules \
  node --test --test-reporter=spec tests/web/page.test.cjs
