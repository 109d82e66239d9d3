#!/usr/bin/env bash
# The window under Wine on a virtual display, used from the keyboard as a user does it: the main window found by
# its caption, "com 7" chosen in the port list with the arrow keys (the list has the focus at start), F5 for "Считать журнал", the end
# message answered, Ctrl+S for "Сохранить всё" and the proposed name accepted, Alt+F4. What it saw is named: the
# caption, the window's place and size, the messages' captions, and the saved log compared byte for byte with
# the Linux tool's download of the same panel log. Then the window in each language, Russian and English, the
# language remembered in the user's settings (as the language menu leaves it): its caption, and the text of one
# message box (Ctrl+S on the empty table), copied from the box with Ctrl+C as Windows' message boxes allow and
# read from the clipboard with xclip; the English texts are those of translations/sobytex-lk_en.ts.
# Nothing depends on fonts or screen places: no pixel is clicked. Screenshots go to WIN_BUILD_DIR/window/.
#   script/windows.d/window.sh QT_PREFIX WIN_BUILD_DIR LINUX_BUILD_DIR
set -euo pipefail
cd "$(dirname "$0")/../.."
root="$PWD"
source script/windows.d/common.sh window
qt="$1"
wbuild="$(realpath "$2")"
lbuild="$(realpath "$3")"
work="$wbuild/window"
rm -rf "$work" && mkdir -p "$work"
caption='Программа "Журнал событий" для Ровен-470-ЛК (для версии ПО прибора 5_3 и выше)'
linux_cli="$lbuild/bin/sobytex-lk-cli"

start_display 1600x1000
source script/windows.d/wine-env.sh "$qt" "$wbuild"
shot() { import -display "$DISPLAY" -window "${2:-root}" "$work/$1.png" 2>/dev/null || true; }
on_exit "shot last"

# The ids of the shown windows whose whole caption is $1.
windows_named() {
    xdotool search --onlyvisible --name "^$(printf '%s' "$1" | sed 's/[][\\.*^$()+?{}|]/\\&/g')\$" 2>/dev/null
}
# Waits up to $2 seconds for a window named $1, gives it the keyboard, and sets $window to its id.
focus_window() {
    wait_until "$2" "a window «$1»" windows_named "$1"
    window="$(windows_named "$1" | tail -1)"
    bounded 20 "the keyboard focus on «$1»" xdotool windowfocus --sync "$window"
}

# The panel's log once, read by the Linux tool; the window is then served that very log.
serve() {
    rm -f "$work/panel" "$work/sim.out"
    start "$linux_cli" simulate --link "$work/panel" "$@" >"$work/sim.out" 2>"$work/sim.err"
    sim=$last_started
    wait_until 20 "the simulated panel's pseudo-terminal" grep -q READY "$work/sim.out"
}
serve --events 1400 --seed 470
bounded 120 "the Linux tool's download" "$linux_cli" download --port "$work/panel" --out "$work/linux.mes" \
    --raw "$work/panel.bin" --report none 2>/dev/null
wait_exit "$sim" 30 "the simulated panel to end after the Linux download"

serve --raw "$work/panel.bin"
rm -f "$WINEPREFIX/dosdevices/com7"
ln -s "$(readlink -f "$work/panel")" "$WINEPREFIX/dosdevices/com7"

cd "$work"
export QT_QPA_PLATFORM=windows
start "$wine" "$wbuild/bin/sobytex-lk.exe"
program=$last_started
focus_window "$caption" 240
main="$window"
eval "$(xdotool getwindowgeometry --shell "$main")"
say "the main window «$caption» is shown at $X,$Y, $WIDTH x $HEIGHT"
shot start

# The port list has the focus and begins "com 1" .. "com 10": Home, then six steps down.
xdotool key Home Down Down Down Down Down Down
sleep 0.5
shot port
xdotool key F5
wait_exit "$sim" 240 "the window to read the simulated panel through com 7 (see $work/port.png)"
[ "$exit_code" -eq 0 ] || fail "the simulated panel ended with $exit_code: $(cat "$work/sim.err")"
say "the simulated panel says «$(tail -1 "$work/sim.err")»"

focus_window Sobytex-LK 60
shot message
xdotool key Return
wait_until 30 "the end message to close" bash -c "! xdotool search --onlyvisible --name '^Sobytex-LK\$'"
shot filled "$main"
cp "$work/filled.png" "$work/window.png"

bounded 20 "the keyboard focus on the main window" xdotool windowfocus --sync "$main"
xdotool key ctrl+s
focus_window 'Сохранить всё содержимое журнала' 60
shot save
xdotool key Return
wait_until 60 "the saved log in $work" bash -c 'ls *.mes | grep -v "^linux.mes$" | grep -q .'
saved="$(ls ./*.mes | grep -v '^./linux.mes$' | head -1)"
saved="${saved#./}"
events="$(head -1 "$saved" | tr -d '\r')"
if ! cmp -s "$saved" linux.mes; then
    fail "the window saved «$saved», which differs from the Linux download linux.mes"
fi
say "the window saved «$saved» with its report: $events events, byte-identical to the Linux download"

bounded 20 "the keyboard focus on the main window" xdotool windowfocus --sync "$main"
xdotool key alt+F4
wait_exit "$program" 60 "the window to close after Alt+F4"
say "the window closed on Alt+F4 (exit $exit_code); pictures in $work (window.png: the window after the download)"

# translated CONTEXT TEXT: the English translation of a text of the program in its context (the class or
# namespace that shows it), as translations/sobytex-lk_en.ts has it finished.
translated() {
    python3 - "$PWD/translations/sobytex-lk_en.ts" "$1" "$2" <<'PYTHON'
import sys
import xml.etree.ElementTree as tree
for context in tree.parse(sys.argv[1]).iter("context"):
    if context.findtext("name") != sys.argv[2]:
        continue
    for message in context.iter("message"):
        translation = message.find("translation")
        if message.findtext("source") == sys.argv[3] and translation is not None and \
                translation.get("type") is None and translation.text:
            print(translation.text)
            sys.exit(0)
sys.exit("translations/sobytex-lk_en.ts has no finished English text for «%s» in %s" % (sys.argv[3], sys.argv[2]))
PYTHON
}
# The clipboard holds the line $1.
clipboard_has() { xclip -o -selection clipboard 2>/dev/null | tr -d '\r' | grep -qxF -- "$1"; }

# check_language CODE CAPTION MESSAGE: the window started with CODE remembered shows CAPTION, and Ctrl+S on its
# empty table the message box with MESSAGE.
check_language() {
    local code="$1" caption="$2" message="$3"
    cd "$work"
    printf '[interface]\nlanguage=%s\n' "$code" >"user-$code.ini"
    SOBYTEX_USER_SETTINGS="$(winpath "$work/user-$code.ini")"
    export SOBYTEX_USER_SETTINGS
    start "$wine" "$wbuild/bin/sobytex-lk.exe"
    program=$last_started
    unset SOBYTEX_USER_SETTINGS
    focus_window "$caption" 240
    main="$window"
    shot "language-$code" "$main"
    say "$code: the main window «$caption» is shown"
    xdotool key ctrl+s
    focus_window Sobytex-LK 60
    shot "language-$code-message" "$window"
    # The clipboard emptied first, so that what it holds after Ctrl+C comes from the box.
    printf 'empty' | xclip -selection clipboard -i
    wait_until 10 "the clipboard to be emptied" clipboard_has empty
    xdotool key ctrl+c
    wait_until 20 "the message «$message» on the clipboard (see $work/language-$code-message.png; it has «$(
        xclip -o -selection clipboard 2>/dev/null | tr -d '\r' | tr '\n' ' ')»)" clipboard_has "$message"
    say "$code: Ctrl+S on the empty table says «$message»"
    xdotool key Return
    wait_until 30 "the message to close" bash -c "! xdotool search --onlyvisible --name '^Sobytex-LK\$'"
    bounded 20 "the keyboard focus on the main window" xdotool windowfocus --sync "$main"
    xdotool key alt+F4
    wait_exit "$program" 60 "the $code window to close after Alt+F4"
}
no_events='Нет событий для записи!'
check_language ru "$caption" "$no_events"
cd "$root"
caption_en="$(translated MainWindow "$caption")"
no_events_en="$(translated SaveOpenActions "$no_events")"
check_language en "$caption_en" "$no_events_en"
say "the window speaks Russian and English as the user's settings remember; pictures language-*.png in $work"
