#!/usr/bin/env bash
# The web stage of CI: builds the wasm libraries (or reuses the cache), the web preset, and runs
# the web build's checks: the number text and cipher vectors under node, then the browser checks
# in Debian's Chromium (tests/web/browser-test.mjs) against the native program.
#   scripts/web-test.sh NATIVE_PROGRAM [OUT_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
native="$(realpath "$1")"
out="$(realpath -m "${2:-build/web/test-out}")"
. scripts/deps.sh
gp_install_web with-browser
t0=$(date +%s)
scripts/web-deps.sh >/dev/null
t1=$(date +%s)
cmake --preset web >/dev/null
cmake --build --preset web -j "$(gp_jobs)"
t2=$(date +%s)
echo "web: libraries $((t1 - t0)) s, build $((t2 - t1)) s"

# Node 18+ has fetch, which this emscripten mistakes for a browsers way to load the wasm.
node --no-experimental-fetch build/web/gp-web-selftest.js

# The whole download, compressed as a web server sends it (brotli), must stay under 2.5 MB.
total=0
for f in build/web/site/*.* build/web/site/icons/*/apps/*.png; do
    total=$((total + $(brotli -c -q 11 "$f" | wc -c)))
done
echo "web: download $((total / 1024)) KB compressed (brotli), $(( $(du -cb build/web/site/*.* build/web/site/icons/*/apps/*.png | tail -1 | cut -f1) / 1024 )) KB as files"
[ "$total" -lt $((2500 * 1024)) ] || { echo "web: the download is over 2.5 MB compressed" >&2; exit 1; }

cache="${GP_WEB_CACHE:-$HOME/.cache/glimmerpop-web}"
npm_dir="$cache/npm"
if [ ! -d "$npm_dir/node_modules/playwright-core" ]; then
    mkdir -p "$npm_dir"
    cp tests/web/package.json "$npm_dir/"
    npm install --no-audit --no-fund --prefix "$npm_dir" >/dev/null
fi
GP_WEB_NPM="$npm_dir/node_modules" node tests/web/browser-test.mjs build/web/site "$native" "$out"
echo "web: browser checks $(( $(date +%s) - t2 )) s"
