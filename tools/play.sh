#!/usr/bin/env bash
# Builds Zorblet and starts it: in a window where there is a display, headless otherwise.
#
# When the game is set to ask a time service on this machine (the default) and nothing answers
# there, the bundled one (`zorblet time-service`) runs beside the game and stops when it exits;
# its log goes to $XDG_STATE_HOME/zorblet/time-service.log. (The game in a window does this
# itself; a headless run relies on this script for it.) The game never waits for it: an
# answer that is not there yet is a failed request, and the game plays on.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DZORBLET_TESTS=OFF -DZORBLET_BENCH=OFF >/dev/null
cmake --build build/release --target zorblet
game=build/release/zorblet

# The address the game will ask: the settings', or the command line's --time-url.
time_url=()
args=("$@")
for ((i = 0; i < ${#args[@]}; i++)); do
  case "${args[$i]}" in
    --time-url) time_url=(--time-url "${args[$((i + 1))]:-}") ;;
    --time-url=*) time_url=(--time-url "${args[$i]#--time-url=}") ;;
  esac
done

service=""
stop_service() {
  if [ -n "$service" ]; then
    kill -TERM "$service" 2>/dev/null || true
    wait "$service" 2>/dev/null || true
  fi
}
trap stop_service EXIT
if address=$("$game" time-service --loopback-address "${time_url[@]}" 2>/dev/null); then
  host=${address%:*}
  port=${address##*:}
  host=${host#[}
  host=${host%]}
  if ! timeout 1 bash -c "exec 3<>'/dev/tcp/$host/$port'" 2>/dev/null; then
    # A relative XDG_STATE_HOME is invalid and ignored, as the game ignores one.
    state=${XDG_STATE_HOME:-}
    [ "${state#/}" != "$state" ] || state="$HOME/.local/state"
    logs="$state/zorblet"
    mkdir -p "$logs"
    "$game" time-service --listen "$address" >>"$logs/time-service.log" 2>&1 &
    service=$!
  fi
fi

status=0
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  "$game" "$@" || status=$?
else
  echo "No display: running headless (add --frames N to choose how long)."
  "$game" --headless "$@" || status=$?
fi
exit "$status"
