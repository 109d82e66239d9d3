#!/usr/bin/env bash
# The setup under Wine, in a new Wine prefix, for one user and for all: a silent install, the files, shortcuts and
# uninstall entry it makes, the installed programs run (the window on a virtual display of its own, found by its
# caption), then the uninstaller: all it installed gone, the user's logs, archive and Settings.set kept.
#   script/windows.d/setup-check.sh SETUP.exe WORK_DIR
set -euo pipefail
cd "$(dirname "$0")/../.."
source script/windows.d/common.sh setup-check
setup="$(realpath "$1")"
work="$(realpath -m "$2")"
rm -rf "$work" && mkdir -p "$work/home"
export WINEPREFIX="$work/prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree=;mshtml=;winemenubuilder.exe=d"
export HOME="$work/home" # the prefix's Documents may lead to $HOME: keep it inside the work folder
caption='Программа "Журнал событий" для Ровен-470-ЛК (для версии ПО прибора 5_3 и выше)'
# Wine's server keeps the display it started with: the window's display comes first.
start_display 1280x800
bounded 300 "Wine to make its prefix" "$wine" wineboot -i >/dev/null 2>&1 || true
wine_settle 120 "Wine to make its prefix"
drive="$WINEPREFIX/drive_c"
fail=0
check() { if eval "$2"; then echo "  ok: $1"; else echo "  FAILED: $1" >&2; fail=1; fi; }

for mode in CurrentUser AllUsers; do
    echo "setup-check: /$mode"
    bounded 300 "the setup (/$mode)" "$wine" "$setup" /S "/$mode" >/dev/null 2>&1 || true
    wine_settle 120 "the setup (/$mode) to end"
    if [ "$mode" = CurrentUser ]; then
        inst="$(find "$drive/users" -maxdepth 6 -type d -path '*AppData/Local/Programs/Sobytex-LK' | head -1)"
        docs="$(find -L "$drive/users" -maxdepth 4 -type d -path '*/Documents/Sobytex-LK' ! -path '*/Public/*' | head -1)"
        hive="$WINEPREFIX/user.reg"
        menu="$(find "$drive/users" -maxdepth 8 -type d -path '*Start Menu/Programs/Sobytex-LK' ! -path '*/Public/*' | head -1)"
    else
        inst="$drive/Program Files/Sobytex-LK"
        docs="$drive/users/Public/Documents/Sobytex-LK"
        hive="$WINEPREFIX/system.reg"
        menu="$(find "$drive" -maxdepth 8 -type d -path '*Start Menu/Programs/Sobytex-LK' -path '*ProgramData*' | head -1)"
    fi
    check "installed into ${inst#"$drive"/}" '[ -n "$inst" ] && [ -f "$inst/sobytex-lk.exe" ] && [ -f "$inst/sobytex-lk-cli.exe" ]'
    check "Qt, its plugins, the Russian texts and the help in both languages beside the programs" \
        '[ -f "$inst/Qt6Widgets.dll" ] && [ -f "$inst/platforms/qwindows.dll" ] && [ -f "$inst/translations/qtbase_ru.qm" ] && [ -f "$inst/help/index.html" ] && [ -f "$inst/help/en/index.html" ]'
    check "the working folder ${docs#"$drive"/}" '[ -n "$docs" ] && [ -d "$docs" ]'
    check "Start-menu shortcuts" '[ -n "$menu" ] && [ -f "$menu/Sobytex-LK.lnk" ]'
    check "desktop shortcut" '[ -n "$(find -L "$drive/users" -maxdepth 4 -name Sobytex-LK.lnk -path "*Desktop*")" ]'
    check "uninstall entry" 'grep -q "Uninstall\\\\\\\\Sobytex-LK" "$hive"'
    files=$(find "$inst" -type f | wc -l)
    echo "  $files files, $(du -sh "$inst" | cut -f1)"

    # The installed tool, run from the working folder as the shortcut does.
    # Only inside the working folder: with none found, nothing is written where this script stands.
    [ -n "$docs" ] && [ -d "$docs" ] && (cd "$docs" && bounded 120 "the installed tool's download" \
        "$wine" "$inst/sobytex-lk-cli.exe" download --port sim --out "журнал.mes" --report txt \
        >/dev/null 2>"$work/cli.err") || true
    check "the installed tool downloads from the simulated panel into the working folder" \
        '[ -s "$docs/журнал.mes" ] && [ -s "$docs/журнал.txt" ]'

    # The installed window program with only what the setup put beside it (no build folder on its path): a
    # missing DLL or plugin shows as a window that never comes or a caption of another.
    shown=
    if [ -n "$inst" ] && [ -f "$inst/sobytex-lk.exe" ]; then
        pushd "${docs:-$work}" >/dev/null
        start "$wine" "$inst/sobytex-lk.exe" >/dev/null 2>&1
        popd >/dev/null
        deadline=$((SECONDS + 180))
        until shown="$(xdotool search --onlyvisible --name 'Ровен' getwindowname 2>/dev/null | head -1)" \
            && [ -n "$shown" ] || [ "$SECONDS" -ge "$deadline" ]; do
            sleep 0.5
        done
        if [ -n "$shown" ]; then
            id="$(xdotool search --onlyvisible --name 'Ровен' | head -1)"
            eval "$(xdotool getwindowgeometry --shell "$id")"
            echo "  the installed window «$shown» at $X,$Y, $WIDTH x $HEIGHT"
            import -display "$DISPLAY" -window root "$work/window-$mode.png" 2>/dev/null || true
            timeout 20 xdotool windowfocus --sync "$id" key alt+F4 || true
        else
            echo "  no window of the installed program within 180 s" >&2
        fi
        wine_settle 60 "the installed window program to close on Alt+F4"
    fi
    check "the installed window program starts and shows its caption" '[ "$shown" = "$caption" ]'
    printf '30\r\n1\r\n' > "$docs/Settings.set"
    echo "мое" > "$inst/заметки.txt" # something of the user's in the program's folder

    bounded 300 "the uninstaller (/$mode)" "$wine" "$inst/uninstall.exe" /S "/$mode" >/dev/null 2>&1 || true
    wine_settle 120 "the uninstaller (/$mode) to end"
    # The uninstaller hands its work to a copy of itself in the temporary folder and ends.
    sleep 1
    wine_settle 120 "the uninstaller's copy (/$mode) to end"
    left=$(find "$inst" -type f ! -name 'заметки.txt' 2>/dev/null | wc -l)
    check "the uninstaller removed every file it installed ($left left)" '[ "$left" -eq 0 ]'
    check "the user's file in the program's folder stays" '[ -f "$inst/заметки.txt" ]'
    check "the logs and Settings.set stay" '[ -f "$docs/журнал.mes" ] && [ -f "$docs/Settings.set" ]'
    check "shortcuts and uninstall entry gone" \
        '[ ! -e "$menu" ] && [ -z "$(find -L "$drive/users" -maxdepth 4 -name Sobytex-LK.lnk -path "*Desktop*")" ] && ! grep -q "Uninstall\\\\\\\\Sobytex-LK" "$hive"'
    rm -rf "$inst"
done
[ "$fail" -eq 0 ] && echo "setup-check: all passed" || { echo "setup-check: failures above" >&2; exit 1; }
