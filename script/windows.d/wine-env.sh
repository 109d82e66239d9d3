# Sourced: the environment in which the cross-built programs run under Wine, headless unless DISPLAY is set.
#   source script/windows.d/wine-env.sh QT_PREFIX BUILD_DIR
# Gives $wine and $wineserver (Debian's wine64 package has no plain "wine" command) and starts a Wine server that stays.
_qt="$1"
_build="$2"
wine="$(command -v wine || command -v wine64 || echo /usr/lib/wine/wine64)"
wineserver="$(command -v wineserver || echo "$(dirname "$(readlink -f "$wine")")/wineserver")"
export WINEPREFIX="${WINEPREFIX:-$(realpath "$_build")/wine}"
export WINEDEBUG=-all
# No Mono or Gecko to install: nothing here needs them.
export WINEDLLOVERRIDES="mscoree=;mshtml=;winemenubuilder.exe=d"
_runtime="$(readlink -f "$(dirname "$(x86_64-w64-mingw32-g++-posix -print-file-name=libstdc++-6.dll)")")"
_pthread="$(readlink -f "$(dirname "$(x86_64-w64-mingw32-g++-posix -print-file-name=libwinpthread-1.dll)")")"
export WINEPATH="Z:$_qt/bin;Z:$_runtime;Z:$_pthread"
export QT_PLUGIN_PATH="Z:$_qt/plugins"
# A server left by an earlier step runs with that step's environment: a window would then find no display.
"$wineserver" -k 2>/dev/null || true
"$wineserver" -w 2>/dev/null || true
if [ ! -f "$WINEPREFIX/system.reg" ]; then
    echo "windows: making the Wine prefix $WINEPREFIX" >&2
    "$wine" wineboot -i >/dev/null 2>&1 || true
fi
"$wineserver" -p 120 2>/dev/null || true # one server for all that follows: a Wine start is no part of what is measured
winpath() { "$wine" winepath.exe -w "$1" 2>/dev/null | tr -d '\r'; }
unset _qt _build _runtime _pthread
