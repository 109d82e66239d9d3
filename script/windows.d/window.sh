#!/usr/bin/env bash
# The window under Wine on a virtual display: its caption as the system sees it, then, in a Wine desktop, a real
# download through a Wine COM port as a user does it: "com 7" picked in the port list, "Считать журнал", the
# message, the table filled. Screenshots go to BUILD_DIR/window/.
#   script/windows.d/window.sh QT_PREFIX WIN_BUILD_DIR LINUX_BUILD_DIR
set -euo pipefail
cd "$(dirname "$0")/../.."
qt="$1"
wbuild="$(realpath "$2")"
lbuild="$(realpath "$3")"
work="$wbuild/window"
rm -rf "$work" && mkdir -p "$work"
caption='Программа "Журнал событий" для Ровен-470-ЛК (для версии ПО прибора 5_3 и выше)'

display=:$((90 + RANDOM % 9))
Xvfb "$display" -screen 0 1600x1000x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
export DISPLAY="$display"
source script/windows.d/wine-env.sh "$qt" "$wbuild"
sim=
cleanup() {
    "$wineserver" -k 2>/dev/null || true
    [ -n "$sim" ] && kill "$sim" 2>/dev/null
    kill "$xvfb" 2>/dev/null || true
}
trap cleanup EXIT
shot() { import -display "$display" -window root "$work/$1.png"; }
# The mean brightness of the table's area (0..1): text makes it darker.
table_mean() { convert "$work/$1.png" -crop 800x300+220+380 -colorspace Gray -format '%[fx:mean]' info:; }

cd "$work"
export QT_QPA_PLATFORM=windows

# 1. The caption, from the window system.
("$wine" "$wbuild/bin/sobytex-lk.exe" >/dev/null 2>&1 &)
seen="$(timeout 240 xdotool search --sync --name 'Ровен' getwindowname 2>/dev/null | head -1 || true)"
"$wineserver" -k 2>/dev/null || true
sleep 1
if [ "$seen" != "$caption" ]; then
    echo "window: the caption under Wine is «$seen», not «$caption»" >&2
    exit 1
fi
echo "window: the caption under Wine is exactly «$seen»"

# 2. A download from the window, through a COM port that leads to the Linux simulator's pseudo-terminal.
"$lbuild/bin/sobytex-lk-cli" simulate --link "$work/panel" --events 1400 > sim.out 2> sim.err &
sim=$!
for _ in $(seq 100); do grep -q READY sim.out 2>/dev/null && break; sleep 0.1; done
rm -f "$WINEPREFIX/dosdevices/com7"
ln -s "$(readlink -f "$work/panel")" "$WINEPREFIX/dosdevices/com7"

"$wineserver" -p 120 2>/dev/null || true
("$wine" explorer /desktop=Sobytex-LK,1600x1000 "$(winpath "$wbuild/bin/sobytex-lk.exe")" >/dev/null 2>&1 &)
# Wine centres the window in its desktop; the places below are those of the port list and the button there.
for _ in $(seq 180); do
    sleep 1
    shot empty
    [ "$(convert empty.png -crop 400x40+1040+455 -colorspace Gray -format '%[fx:mean>0.8]' info:)" = 1 ] && break
done
sleep 2
shot empty
xdotool mousemove 1219 369 click 1
sleep 1
xdotool key Down Down Down Down Down Down Return
sleep 1
shot port
xdotool mousemove 1219 472 click 1
for _ in $(seq 120); do kill -0 "$sim" 2>/dev/null || break; sleep 0.5; done
sim_code=0
wait "$sim" || sim_code=$?
sim=
sleep 2
shot message
xdotool key Return
sleep 2
shot filled
convert filled.png -crop 1238x498+181+265 +repage window.png

before="$(table_mean empty)"
after="$(table_mean filled)"
echo "window: the simulator says «$(cat sim.err)» (exit $sim_code); the table's area went from $before to $after in brightness"
if [ "$sim_code" -ne 0 ] || ! awk -v a="$before" -v b="$after" 'BEGIN { exit !(b < a - 0.02) }'; then
    echo "window: the table did not fill (see $work/*.png)" >&2
    exit 1
fi
echo "window: the download from the window filled the table; pictures in $work (window.png: the window)"
