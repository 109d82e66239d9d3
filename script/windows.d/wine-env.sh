# Sourced: the environment in which the cross-built programs run under Wine, headless unless DISPLAY is set.
#   source script/windows.d/wine-env.sh QT_PREFIX BUILD_DIR
_qt="$1"
_build="$2"
export WINEPREFIX="${WINEPREFIX:-$(realpath "$_build")/wineprefix}"
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
_runtime="$(dirname "$(x86_64-w64-mingw32-g++-posix -print-file-name=libstdc++-6.dll)")"
_pthread="$(dirname "$(x86_64-w64-mingw32-g++-posix -print-file-name=libwinpthread-1.dll)")"
export WINEPATH="Z:$_qt/bin;Z:$_runtime;Z:$_pthread"
export QT_PLUGIN_PATH="Z:$_qt/plugins"
if [ ! -f "$WINEPREFIX/system.reg" ]; then
    echo "windows: making the Wine prefix $WINEPREFIX" >&2
    wineboot -i >/dev/null 2>&1 || true
    wineserver -w
fi
unset _qt _build _runtime _pthread
