#!/usr/bin/env bash
# Builds Zorblet and runs every test: the normal build, then the sanitizer build.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup.sh
jobs=${ZORBLET_JOBS:-$(nproc)}

# Only the backends may include SDL or Box2D.
bad=$(grep -rlE '#include\s*[<"](SDL|box2d/)' src | grep -vE '^src/platform/(sdl/|physics/|web/)' || true)
if [ -n "$bad" ]; then echo "SDL or Box2D included outside the backends:"; echo "$bad"; exit 1; fi

cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZORBLET_WERROR=ON >/dev/null
cmake --build build/test -j "$jobs"
(cd build/test && ctest --output-on-failure -j "$jobs")

cmake -S . -B build/sanitize -G Ninja -DCMAKE_BUILD_TYPE=Debug -DZORBLET_SANITIZE=ON -DZORBLET_BENCH=OFF -DZORBLET_WERROR=ON >/dev/null
cmake --build build/sanitize -j "$jobs"
(cd build/sanitize && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 ZORBLET_KILL_ROUNDS=50 \
   ctest --output-on-failure -j "$jobs")

# A play recorded in a real window replays headless to the same store.
bash tools/record-replay.sh build/test

# The WebAssembly build: its scenarios under node, and a play in headless Chromium.
bash tools/web-test.sh build/test
