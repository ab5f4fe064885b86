#!/usr/bin/env bash
# A longer fuzz of the time-service answer reader than the test command's bounded run: libFuzzer
# (clang) under the address and undefined-behaviour sanitizers, for SECONDS seconds (default
# 600), the corpus kept in build/fuzz/corpus between runs. Installs clang when it is missing.
#   bash tools/fuzz.sh [SECONDS]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-600}
bash tools/setup.sh
if ! command -v clang++ >/dev/null; then
  sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends clang
fi
out=build/fuzz
mkdir -p "$out/corpus"
for seed in "05-17-2024/10:50:30" "12-31-1999/23:59:59" "05-17-2024/" "05-17-2024/10:50" "/" ""; do
  printf '%s' "$seed" >"$out/corpus/seed-$(printf '%s' "$seed" | md5sum | cut -c1-8)"
done
clang++ -std=c++20 -O1 -g -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined \
  -Isrc -Itests tools/fuzz/time_answer_fuzzer.cpp src/economy/TimeAnswer.cpp src/economy/TimeAway.cpp \
  src/store/ProgressStore*.cpp src/platform/Log.cpp src/platform/Printable.cpp -lsqlite3 -o "$out/time_answer_fuzzer"
"$out/time_answer_fuzzer" -max_total_time="$seconds" -max_len=4096 -print_final_stats=1 "$out/corpus"
