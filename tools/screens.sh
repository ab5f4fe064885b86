#!/usr/bin/env bash
# Takes the pictures of docs/screens.zs at 540 x 960 and 480 x 1040 (run from the repository's
# root; ZORBLET names the program, build/test/zorblet by default).
set -euo pipefail
zorblet=${ZORBLET:-build/test/zorblet}
for size in 540x960 480x1040; do
    script=$(mktemp --suffix=.zs)
    sed "s/^screen SIZE$/screen ${size/x/ }/; s/SIZE/$size/g" docs/screens.zs > "$script"
    "$zorblet" --headless --size "$size" --memory-store --script "$script" || true
    rm -f "$script"
done
