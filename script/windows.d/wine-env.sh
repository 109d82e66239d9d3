# Sourced after common.sh: the environment in which the cross-built programs run under Wine, headless unless DISPLAY
# is set, and a Wine server that stays until the step ends.
#   source script/windows.d/wine-env.sh QT_PREFIX BUILD_DIR
_qt="$1"
_build="$2"
export WINEPREFIX="${WINEPREFIX:-$(realpath "$_build")/wine}"
export WINEDEBUG=-all
# No Mono or Gecko to install: nothing here needs them.
export WINEDLLOVERRIDES="mscoree=;mshtml=;winemenubuilder.exe=d"
_runtime="$(readlink -f "$(dirname "$(x86_64-w64-mingw32-g++-posix -print-file-name=libstdc++-6.dll)")")"
_pthread="$(readlink -f "$(dirname "$(x86_64-w64-mingw32-g++-posix -print-file-name=libwinpthread-1.dll)")")"
export WINEPATH="Z:$_qt/bin;Z:$_runtime;Z:$_pthread"
export QT_PLUGIN_PATH="Z:$_qt/plugins"
# A server left by an earlier step runs with that step's environment: a window would then find no display.
timeout 20 "$wineserver" -k 2>/dev/null || true
wine_settle 60 "an earlier step's Wine server to end"
if [ ! -f "$WINEPREFIX/system.reg" ]; then
    echo "windows: making the Wine prefix $WINEPREFIX" >&2
    bounded 300 "Wine to make its prefix" "$wine" wineboot -i >/dev/null 2>&1 || true
fi
"$wineserver" -p 120 2>/dev/null || true # one server for all that follows: a Wine start is no part of what is measured
winpath() { timeout 60 "$wine" winepath.exe -w "$1" 2>/dev/null | tr -d '\r'; }
unset _qt _build _runtime _pthread
