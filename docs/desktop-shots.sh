#!/usr/bin/env bash
# The desktop screenshots in docs/: the window as it first opens on a 1366 × 768 screen, the
# same window fullscreen (F11), and the shade a paused game shows when the window loses focus.
# Under Xvfb with a window manager; needs xvfb-run, openbox, xdotool, xwd (x11-apps), python3.
#   bash docs/desktop-shots.sh [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
build=$(cd "${1:-build/test}" && pwd)
docs=$PWD/docs
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$build/zorblet" store set popup int 1 --store "$work/progress.db" >/dev/null
"$build/zorblet" store set Tuto int 1 --store "$work/progress.db" >/dev/null
"$build/zorblet" store set GameLevel int 12 --store "$work/progress.db" >/dev/null
cat > "$work/shots.sh" <<SCRIPT
#!/usr/bin/env bash
set -euo pipefail
export XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data" XDG_CACHE_HOME="$work/cache" XDG_STATE_HOME="$work/state"
openbox >/dev/null 2>&1 &
sleep 1
# Xvfb keeps its screen in an X window dump file (-fbdir).
shot() { cp "$work/Xvfb_screen0" "$work/shot.xwd"; python3 "$docs/xwd2png.py" "$work/shot.xwd" "\$1"; }
ZORBLET_LOG=1 "$build/zorblet" --store "$work/progress.db" >"$work/game.log" 2>&1 &
game=\$!
for i in \$(seq 1 100); do wid=\$(xdotool search --onlyvisible --name Zorblet 2>/dev/null | head -1 || true); [ -n "\$wid" ] && break; sleep 0.1; done
sleep 3
# The welcome-back reward a launch opens: its Collect button, a little below the window's middle.
read -r w h < <(xdotool getwindowgeometry "\$wid" | awk '/Geometry/{split(\$2, g, "x"); print g[1], g[2]}')
xdotool mousemove --window "\$wid" \$((w / 2)) \$((h * 535 / 743)) click 1
sleep 2
# The contest screen that opens next: Escape closes it.
xdotool key Escape
sleep 1
xdotool mousemove --window "\$wid" 10 10
shot "$docs/desktop-window.png"
xdotool key F11
sleep 2
# The keyboard's focus on the menu bar.
xdotool key Right Right
sleep 1
shot "$docs/desktop-fullscreen.png"
xdotool key F11
sleep 1
# Another window takes the focus: the game pauses and says so.
xmessage -geometry +20+20 "another window" &
other=\$!
sleep 1
xdotool search --name "another window" windowactivate 2>/dev/null || xdotool search --class xmessage windowactivate 2>/dev/null || true
sleep 1
shot "$docs/desktop-paused.png"
kill \$other
kill -TERM \$game
wait \$game || true
SCRIPT
chmod +x "$work/shots.sh"
xvfb-run -a -s "-screen 0 1366x768x24 -fbdir $work" "$work/shots.sh" || { tail -20 "$work/game.log"; exit 1; }
grep -E "Paused|Fullscreen|Windowed|Resumed" "$work/game.log" || true

# docs/window.png: the window's own last frame at 540 × 960, past the same two screens.
cat > "$work/window.sh" <<SCRIPT
#!/usr/bin/env bash
export XDG_CONFIG_HOME="$work/config2" XDG_DATA_HOME="$work/data" XDG_CACHE_HOME="$work/cache" XDG_STATE_HOME="$work/state"
"$build/zorblet" --store "$work/progress.db" --size 540x960 --frames 420 --screenshot "$docs/window.png" >/dev/null 2>&1 &
game=\$!
for i in \$(seq 1 100); do wid=\$(xdotool search --onlyvisible --name Zorblet 2>/dev/null | head -1 || true); [ -n "\$wid" ] && break; sleep 0.1; done
sleep 2
xdotool mousemove --window "\$wid" 270 695 click 1
sleep 1.5
xdotool key --window "\$wid" Escape
wait \$game
SCRIPT
chmod +x "$work/window.sh"
xvfb-run -a -s "-screen 0 1080x1920x24" "$work/window.sh"
echo "wrote docs/desktop-window.png, docs/desktop-fullscreen.png, docs/desktop-paused.png, docs/window.png"
