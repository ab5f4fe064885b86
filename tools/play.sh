#!/usr/bin/env bash
# Builds Zorblet and starts it: in a window where there is a display, headless otherwise.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DZORBLET_TESTS=OFF -DZORBLET_BENCH=OFF >/dev/null
cmake --build build/release --target zorblet
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec build/release/zorblet "$@"
else
  echo "No display: running headless (add --frames N to choose how long)."
  exec build/release/zorblet --headless "$@"
fi
