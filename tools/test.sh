#!/usr/bin/env bash
# Builds Zorblet and runs every test: the normal build, the same with clang, then the sanitizer
# build.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup.sh
jobs=${ZORBLET_JOBS:-$(nproc)}

cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZORBLET_TESTS=ON -DZORBLET_BENCH=ON -DZORBLET_WERROR=ON >/dev/null
cmake --build build/test -j "$jobs"
(cd build/test && ctest --output-on-failure -j "$jobs")

# Both compilers build it without a warning; clang's build runs the tests once.
cmake -S . -B build/clang -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZORBLET_TESTS=ON -DZORBLET_BENCH=OFF -DZORBLET_WERROR=ON \
      -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ >/dev/null
cmake --build build/clang -j "$jobs"
(cd build/clang && ctest --output-on-failure -j "$jobs")

cmake -S . -B build/sanitize -G Ninja -DCMAKE_BUILD_TYPE=Debug -DZORBLET_SANITIZE=ON -DZORBLET_TESTS=ON -DZORBLET_BENCH=OFF -DZORBLET_WERROR=ON >/dev/null
cmake --build build/sanitize -j "$jobs"
(cd build/sanitize && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 ZORBLET_KILL_ROUNDS=50 \
   ctest --output-on-failure -j "$jobs")

# A play recorded in a real window replays headless to the same store.
bash tools/record-replay.sh build/test
# The window fits a small screen, remembers its size and switches fullscreen.
bash tools/window-test.sh build/test
# The .deb: lintian, its desktop entry, metainfo and manual page, and the unpacked game played.
bash tools/package-test.sh build/package
# The WebAssembly build: its scenarios under node, and a play in headless Chromium.
bash tools/web-test.sh build/test
