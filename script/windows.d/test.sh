#!/usr/bin/env bash
# Runs every test of the Windows build (build.sh) under Wine, headless (the offscreen platform), in a Wine prefix of
# the build folder's own. CTest prints the summary; the exit status is non-zero when a test fails.
#   script/windows.d/test.sh [CTEST ARGUMENTS]    e.g. -R tst_link
set -euo pipefail

here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/../.." && pwd)"
build_dir="${BUILD_DIR:-$root/build-win64}"
source "$here/common.sh" tests
qt_prefix="$("$here/qt.sh")"
if [ ! -d "$build_dir/bin" ]; then
    echo "windows: no Windows build in $build_dir: run script/windows.d/build.sh first" >&2
    exit 1
fi

# One Wine server for the whole run, ended with it.
source "$here/wine-env.sh" "$qt_prefix" "$build_dir"
# Wine hands on no QT_ variable, only WINEQT_ ones (as QT_); the tests' own come from CTest the same way.
export WINEQT_QPA_PLATFORM=offscreen
WINEQT_PLUGIN_PATH="$(winpath "$qt_prefix/plugins")"
unset DISPLAY WAYLAND_DISPLAY
# The offscreen platform on Windows reads fonts from a folder, not from the system: the Linux tests' own
# (DejaVu, as fontconfig picks there), so the windows are laid out alike.
WINEQT_QPA_FONTDIR="$(winpath /usr/share/fonts/truetype/dejavu)"
export WINEQT_PLUGIN_PATH WINEQT_QPA_FONTDIR

cd "$build_dir"
find tests -name '*.log' -delete
status=0
ctest --timeout 900 -j "$(nproc)" "$@" || status=$?

# QtTest on Windows writes to the debugger, so each test left its log beside it (tests/CMakeLists.txt): what failed
# and why, what was skipped and why, then one line per test.
echo
for log in $(find tests -name '*.log' | sort); do
    grep -E '^(FAIL!|XPASS|QFATAL)' -A4 "$log" | sed "s|^|$(basename "$log" .log): |" || true
done
echo
echo "Skipped under Wine, and why:"
for log in $(find tests -name '*.log' | sort); do
    grep -E '^SKIP' -A0 "$log" | sed "s|^SKIP *: *|  $(basename "$log" .log): |" | sort -u || true
done
echo
printf '%-22s %s\n' "test" "totals under Wine"
for log in $(find tests -name '*.log' | sort); do
    printf '%-22s %s\n' "$(basename "$log" .log)" "$(grep -E '^Totals:' "$log" | tail -1 | sed 's/^Totals: //' | tr -d '\r')"
done
exit "$status"
