#!/usr/bin/env bash
# The web build's checks: builds it (from the cached libraries when they are there), runs every
# scenario under node, then serves it with the native program's time service and plays it in
# headless Chromium (tools/web/check.mjs: consent, a run, a screenshot, a reload that keeps the
# progress).
#   bash tools/web-test.sh [NATIVE_BUILD_DIR]     (default build/test: its zorblet serves the page)
set -euo pipefail
cd "$(dirname "$0")/.."
native=${1:-build/test}
start=$SECONDS
bash tools/web-build.sh build-web
built=$SECONDS
bash tools/web-scenarios.sh build-web
scenarios=$SECONDS

(cd tools/web && npm ci --no-audit --no-fund --loglevel=error >/dev/null)
log=$(mktemp)
"$native/zorblet" time-service --listen 127.0.0.1:0 --web build-web >"$log" 2>&1 &
service=$!
trap 'kill -TERM "$service" 2>/dev/null || true; wait "$service" 2>/dev/null || true; rm -f "$log"' EXIT
port=""
for _ in $(seq 1 50); do
  port=$(sed -n 's#^time service listening on http://127\.0\.0\.1:\([0-9]*\)/getdate\.php$#\1#p' "$log")
  [ -n "$port" ] && break
  sleep 0.1
done
[ -n "$port" ] || { echo "web-test: the time service did not start"; cat "$log"; exit 1; }
NODE_PATH= node tools/web/check.mjs "http://127.0.0.1:$port/zorblet.html" --screenshot build-web/check.png
echo "web-test: build $((built - start)) s, scenarios $((scenarios - built)) s, browser $((SECONDS - scenarios)) s"
