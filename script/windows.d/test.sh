#!/usr/bin/env bash
# Runs every test of the Windows build (build.sh) under Wine, headless (the offscreen platform), in a Wine prefix of
# the build folder's own. CTest prints the summary; the exit status is non-zero when a test fails.
#   script/windows.d/test.sh [CTEST ARGUMENTS]    e.g. -R tst_link
set -euo pipefail

here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/../.." && pwd)"
build_dir="${BUILD_DIR:-$root/build-win64}"
qt_prefix="$("$here/qt.sh")"
wine="$(command -v wine || command -v wine64 || echo /usr/lib/wine/wine64)"
wineserver="$(command -v wineserver || echo "$(dirname "$(readlink -f "$wine")")/wineserver")"
if [ ! -d "$build_dir/bin" ]; then
    echo "windows: no Windows build in $build_dir: run script/windows.d/build.sh first" >&2
    exit 1
fi

export WINEPREFIX="${WINEPREFIX:-$build_dir/wine}"
export WINEDEBUG=-all
# No Mono or Gecko to install: nothing here needs them.
export WINEDLLOVERRIDES="mscoree=;mshtml="
export QT_QPA_PLATFORM=offscreen
unset DISPLAY WAYLAND_DISPLAY

if [ ! -f "$WINEPREFIX/system.reg" ]; then
    echo "windows: making the Wine prefix $WINEPREFIX" >&2
    "$wine" wineboot.exe -i >/dev/null 2>&1
fi
# One Wine server for the whole run, ended with it.
"$wineserver" -p
trap '"$wineserver" -k 2>/dev/null || true' EXIT

winpath() { "$wine" winepath.exe -w "$1" 2>/dev/null | tr -d '\r'; }
# Qt's DLLs and plugins, and the MinGW runtime of the posix-threads compilers.
gcc_runtime="$(dirname "$(x86_64-w64-mingw32-g++-posix -print-file-name=libstdc++-6.dll)")"
pthread_runtime="$(readlink -f "$(dirname "$(x86_64-w64-mingw32-g++-posix -print-file-name=libwinpthread-1.dll)")")"
WINEPATH="$(winpath "$qt_prefix/bin");$(winpath "$gcc_runtime");$(winpath "$pthread_runtime")"
QT_PLUGIN_PATH="$(winpath "$qt_prefix/plugins")"
export WINEPATH QT_PLUGIN_PATH

cd "$build_dir"
ctest --output-on-failure --timeout 900 -j "$(nproc)" "$@"
