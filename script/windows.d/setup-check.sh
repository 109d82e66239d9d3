#!/usr/bin/env bash
# The setup under Wine, in a new Wine prefix, for one user and for all: a silent install, the files, shortcuts and
# uninstall entry it makes, the installed programs run, then the uninstaller: all it installed gone, the user's
# logs, archive and Settings.set kept.
#   script/windows.d/setup-check.sh SETUP.exe WORK_DIR
set -euo pipefail
cd "$(dirname "$0")/../.."
setup="$(realpath "$1")"
work="$(realpath -m "$2")"
rm -rf "$work" && mkdir -p "$work/home"
wine="$(command -v wine || command -v wine64 || echo /usr/lib/wine/wine64)"
wineserver="$(command -v wineserver || echo "$(dirname "$(readlink -f "$wine")")/wineserver")"
export WINEPREFIX="$work/prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree=;mshtml=;winemenubuilder.exe=d"
export HOME="$work/home" # the prefix's Documents may lead to $HOME: keep it inside the work folder
unset DISPLAY
export QT_QPA_PLATFORM=offscreen
"$wine" wineboot -i >/dev/null 2>&1 || true
"$wineserver" -w
drive="$WINEPREFIX/drive_c"
fail=0
check() { if eval "$2"; then echo "  ok: $1"; else echo "  FAILED: $1" >&2; fail=1; fi; }

for mode in CurrentUser AllUsers; do
    echo "setup-check: /$mode"
    "$wine" "$setup" /S "/$mode" >/dev/null 2>&1 || true
    "$wineserver" -w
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
    check "Qt, its plugins, the Russian texts and the help beside the programs" \
        '[ -f "$inst/Qt6Widgets.dll" ] && [ -f "$inst/platforms/qwindows.dll" ] && [ -f "$inst/translations/qtbase_ru.qm" ] && [ -f "$inst/help/index.html" ]'
    check "the working folder ${docs#"$drive"/}" '[ -n "$docs" ] && [ -d "$docs" ]'
    check "Start-menu shortcuts" '[ -n "$menu" ] && [ -f "$menu/Sobytex-LK.lnk" ]'
    check "desktop shortcut" '[ -n "$(find -L "$drive/users" -maxdepth 4 -name Sobytex-LK.lnk -path "*Desktop*")" ]'
    check "uninstall entry" 'grep -q "Uninstall\\\\\\\\Sobytex-LK" "$hive"'
    files=$(find "$inst" -type f | wc -l)
    echo "  $files files, $(du -sh "$inst" | cut -f1)"

    # The installed tool, run from the working folder as the shortcut does.
    # Only inside the working folder: with none found, nothing is written where this script stands.
    [ -n "$docs" ] && [ -d "$docs" ] && (cd "$docs" && "$wine" "$inst/sobytex-lk-cli.exe" download --port sim --out "журнал.mes" --report txt \
        >/dev/null 2>"$work/cli.err") || true
    check "the installed tool downloads from the simulated panel into the working folder" \
        '[ -s "$docs/журнал.mes" ] && [ -s "$docs/журнал.txt" ]'
    printf '30\r\n1\r\n' > "$docs/Settings.set"
    echo "мое" > "$inst/заметки.txt" # something of the user's in the program's folder

    "$wine" "$inst/uninstall.exe" /S "/$mode" >/dev/null 2>&1 || true
    "$wineserver" -w
    sleep 1
    "$wineserver" -w
    left=$(find "$inst" -type f ! -name 'заметки.txt' 2>/dev/null | wc -l)
    check "the uninstaller removed every file it installed ($left left)" '[ "$left" -eq 0 ]'
    check "the user's file in the program's folder stays" '[ -f "$inst/заметки.txt" ]'
    check "the logs and Settings.set stay" '[ -f "$docs/журнал.mes" ] && [ -f "$docs/Settings.set" ]'
    check "shortcuts and uninstall entry gone" \
        '[ ! -e "$menu" ] && [ -z "$(find -L "$drive/users" -maxdepth 4 -name Sobytex-LK.lnk -path "*Desktop*")" ] && ! grep -q "Uninstall\\\\\\\\Sobytex-LK" "$hive"'
    rm -rf "$inst"
done
"$wineserver" -k 2>/dev/null || true
[ "$fail" -eq 0 ] && echo "setup-check: all passed" || { echo "setup-check: failures above" >&2; exit 1; }
