#!/usr/bin/env bash
# Cross-builds both programs and the tests for 64-bit Windows with the cached Qt (qt.sh) and Debian's MinGW zlib
# (libz-mingw-w64-dev) into build-win64/ (or $BUILD_DIR), warnings as errors, and puts Qt's Russian texts beside the
# programs (bin/translations/). Idempotent: a second run only builds what changed. Extra arguments go to cmake's configure step.
#   script/windows.d/build.sh            prints the build folder at the end
# The tests run under Wine through test.sh (CTest starts each one through Wine).
set -euo pipefail

here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/../.." && pwd)"
build_dir="${BUILD_DIR:-$root/build-win64}"
source "$here/common.sh" build
qt_prefix="$("$here/qt.sh")"

cmake -S "$root" -B "$build_dir" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$qt_prefix/lib/cmake/Qt6/qt.toolchain.cmake" \
    -DQT_CHAINLOAD_TOOLCHAIN_FILE="$here/mingw-toolchain.cmake" \
    -DCMAKE_CROSSCOMPILING_EMULATOR="$wine" \
    -DCMAKE_BUILD_TYPE=Release -DSOBYTEX_WERROR=ON "$@" >/dev/null
cmake --build "$build_dir" --parallel "$(nproc)" >&2

# Qt's own texts in Russian (dialog buttons, the system's reasons): the program reads them from translations/ beside
# itself on Windows. Debian's qt6-translations-l10n holds the same catalogs for every platform. The program's own
# English catalog is made by the host's lrelease (qt6-l10n-tools; this Qt has no Linguist tools) and embedded.
mkdir -p "$build_dir/bin/translations"
cp -u /usr/share/qt6/translations/qtbase_ru.qm "$build_dir/bin/translations/"
echo "$build_dir"
