#!/usr/bin/env bash
# Runs every scenario script in tests/scenarios/ on the WebAssembly build under node, with the
# two seeds the native tests use, as ctest runs them natively; then a seeded autoplay of four
# launches, whose end state must be the determinism test's golden one.
#   bash tools/web-scenarios.sh [BUILD_DIR]     (default build-web; ZORBLET_JOBS=N runs N at once)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-web}
jobs=${ZORBLET_JOBS:-$(nproc)}
game=$PWD/$build/zorblet.js
[ -f "$game" ] || { echo "web-scenarios: no $game (bash tools/web-build.sh first)"; exit 1; }
export NODE_PATH=/usr/share/nodejs
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

run_one() {   # run_one SCRIPT SEED: one line, "scenario.NAME.seedN: Passed (T s)" or Failed
  local script=$1 seed=$2 name
  name=scenario.$(basename "$script" .zs).seed$seed
  local home=$work/$name
  mkdir -p "$home"
  local start=$SECONDS status=0
  XDG_CACHE_HOME=$home/cache XDG_DATA_HOME=$home/data XDG_CONFIG_HOME=$home/config \
    timeout 600 node --no-experimental-fetch "$game" --headless --script "$script" --seed "$seed" >"$home/out.txt" 2>&1 || status=$?
  if [ "$status" -eq 0 ]; then
    echo "$name: Passed ($((SECONDS - start)) s)"
  else
    echo "$name: Failed (exit $status, $((SECONDS - start)) s)"
    tail -15 "$home/out.txt" | sed 's/^/    /'
  fi
}
export -f run_one
export game work

for script in tests/scenarios/*.zs; do for seed in 1 7; do echo "$script $seed"; done; done |
  xargs -P "$jobs" -n 2 bash -c 'run_one "$0" "$1"' | tee "$work/results.txt"

# The determinism test's fixed play, on this build: the same golden end state.
golden=$(sed -n 's/^constexpr GameFingerprint kGolden{0x\([0-9a-f]*\), 0x\([0-9a-f]*\)};/physics 0x\1, store 0x\2/p' tests/app/DeterminismTest.cpp)
mkdir -p "$work/autoplay"
XDG_CACHE_HOME=$work/autoplay node --no-experimental-fetch "$game" --headless --autoplay --seed 7 --sessions 4 --levels 60 \
  --session-seconds 30 --fingerprint >"$work/autoplay.txt" 2>&1 || true
if grep -qx "fingerprint $golden" "$work/autoplay.txt"; then
  echo "autoplay.golden: Passed"
else
  echo "autoplay.golden: Failed (want fingerprint $golden)"
  tail -5 "$work/autoplay.txt" | sed 's/^/    /'
fi | tee -a "$work/results.txt"
passed=$(grep -c ': Passed' "$work/results.txt" || true)
failed=$(grep -c ': Failed' "$work/results.txt" || true)
echo "web-scenarios: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
