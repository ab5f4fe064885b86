#!/usr/bin/env bash
# Plays a few clicks in a real window (under Xvfb), recording them, then replays the recording
# headless and checks that both runs leave the same progress store behind.
# Usage: tools/record-replay.sh BUILD_DIR      (needs xvfb-run and xdotool)
set -euo pipefail
build=${1:-build/test}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cat > "$work/play.sh" <<SCRIPT
#!/usr/bin/env bash
"$build/zorblet" --store "$work/window.db" --record "$work/play.zs" --frames 1800 --size 540x960 2>/dev/null &
pid=\$!
for i in \$(seq 1 100); do wid=\$(xdotool search --name Zorblet 2>/dev/null | head -1 || true); [ -n "\$wid" ] && break; sleep 0.1; done
sleep 1.5
# A new player answers the two consent questions ("ACCEPT", on the right of each dialog).
xdotool mousemove --window "\$wid" 375 540 click 1
sleep 0.6
xdotool mousemove --window "\$wid" 375 704 click 1
sleep 1.5
xdotool mousemove --window "\$wid" 270 500 click 1
for i in \$(seq 1 8); do sleep 0.6; xdotool mousemove --window "\$wid" 270 600 click 1; done
wait \$pid
SCRIPT
chmod +x "$work/play.sh"
xvfb-run -a -s "-screen 0 1080x1920x24" "$work/play.sh" >/dev/null
"$build/zorblet" --headless --script "$work/play.zs" --store "$work/replay.db" >/dev/null 2>&1
"$build/zorblet" store dump --store "$work/window.db" > "$work/window.txt"
"$build/zorblet" store dump --store "$work/replay.db" > "$work/replay.txt"
if ! diff -u "$work/window.txt" "$work/replay.txt"; then
  echo "record-replay: the replay did not end with the window's store"; exit 1
fi
grep -q "^pointer down" "$work/play.zs" || { echo "record-replay: no click was recorded"; exit 1; }
grep -q "^popup int 1" "$work/window.txt" || { echo "record-replay: the consent dialogs were not answered in the window"; exit 1; }
echo "record-replay: 1 passed, 0 failed"
