#!/usr/bin/env bash
# The window on a 1366 × 768 screen (under Xvfb, with a window manager that frames it): the first
# window fits the screen, frame and all, at the largest 9:16 size; a resized window opens at its
# new size at the next launch; F11 switches fullscreen and back; a game controller's A (a made-up
# event) starts a run from the main screen.
# Usage: tools/window-test.sh BUILD_DIR      (needs xvfb-run, openbox, xdotool, xwininfo, xprop)
set -euo pipefail
build=$(cd "${1:-build/test}" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cat > "$work/run.sh" <<SCRIPT
#!/usr/bin/env bash
set -uo pipefail
export XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data" XDG_CACHE_HOME="$work/cache"
openbox >/dev/null 2>&1 &
wm=\$!
sleep 1
failed=0
check() { if [ "\$2" != "\$3" ]; then echo "window-test: \$1: \$2, expected \$3"; failed=1; fi; }
geometry() {
  xwininfo -id "\$1" | awk '/Absolute upper-left X/{x=\$4} /Absolute upper-left Y/{y=\$4} /Width/{w=\$2} /Height/{h=\$2} END{print x, y, w, h}'
}
launch() {
  ZORBLET_LOG=1 "$build/zorblet" --memory-store >>"$work/game.log" 2>&1 &
  pid=\$!
  wid=""
  for i in \$(seq 1 100); do wid=\$(xdotool search --onlyvisible --name Zorblet 2>/dev/null | head -1 || true); [ -n "\$wid" ] && break; sleep 0.1; done
  sleep 1
}
stop() { kill -TERM "\$pid"; wait "\$pid" 2>/dev/null || true; }

launch
read -r x y w h <<<"\$(geometry "\$wid")"
# The frame's left, right, top and bottom.
read -r fl fr ft fb <<<"\$(xprop -id "\$wid" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g')"
inside=yes
[ \$((x - fl)) -ge 0 ] && [ \$((y - ft)) -ge 0 ] && [ \$((x + w + fr)) -le 1366 ] && [ \$((y + h + fb)) -le 768 ] || inside=no
check "the first window (\$x,\$y \$w x \$h, frame \$fl \$fr \$ft \$fb) is on screen" "\$inside" yes
check "the first window's height, with its frame, is the screen's" "\$((h + ft + fb))" 768
check "the first window is 9:16" "\$((w * 16 / 9 / 4))" "\$((h / 4))"
xdotool windowsize "\$wid" 300 534
sleep 1
stop
launch
read -r x y w h <<<"\$(geometry "\$wid")"
check "the window after a resize and a new launch" "\$w \$h" "300 534"
xdotool mousemove --window "\$wid" 150 260
xdotool windowfocus --sync "\$wid" || true
xdotool key F11
sleep 1
read -r x y w h <<<"\$(geometry "\$wid")"
check "F11" "\$x \$y \$w \$h" "0 0 1366 768"
xdotool key F11
sleep 1
read -r x y w h <<<"\$(geometry "\$wid")"
check "F11 again" "\$w \$h" "300 534"
stop
if [ -x "$build/zorblet_tests" ]; then
  ZORBLET_TEST_DISPLAY=1 "$build/zorblet_tests" --gtest_filter='WindowPlay.*' >"$work/pad.log" 2>&1 ||
    { echo "window-test: a controller's A did not start a run"; cat "$work/pad.log"; failed=1; }
else
  echo "window-test: no zorblet_tests in $build for the controller's A"; failed=1
fi
kill "\$wm" 2>/dev/null
exit \$failed
SCRIPT
chmod +x "$work/run.sh"
if ! xvfb-run -a -s "-screen 0 1366x768x24" "$work/run.sh"; then
  echo "window-test: the game said:"; tail -20 "$work/game.log"; exit 1
fi
echo "window-test: 7 passed, 0 failed"
