#!/usr/bin/env bash
# Builds Qt's base module for 64-bit Windows once, with the MinGW-w64 (posix threads) cross compilers and the
# host tools of the installed Linux Qt. The result is cached outside the work tree and reused while the source
# version, the options and the compilers are unchanged.
#   script/windows.d/qt.sh            prints the Qt prefix (building it first when needed)
# Environment: SOBYTEX_WINDOWS_CACHE (default /var/cache/sobytex-lk-windows).
set -euo pipefail

here="$(cd "$(dirname "$0")" && pwd)"
cache="${SOBYTEX_WINDOWS_CACHE:-/var/cache/sobytex-lk-windows}"
qt_version="$(dpkg-query -W -f='${Version}' qt6-base-dev | sed 's/+.*//; s/^[0-9]*://')"
toolchain="$here/mingw-toolchain.cmake"

options=(
    -xplatform win32-g++ -qt-host-path /usr -release -nomake examples -nomake tests
    -no-opengl -no-dbus -no-icu -no-feature-sql
    -no-feature-accessibility -no-feature-tabletevent
    -qt-zlib -qt-pcre -qt-libpng -qt-libjpeg -qt-freetype -qt-harfbuzz
)
key="$( { echo "$qt_version"; printf '%s\n' "${options[@]}"; cat "$toolchain";
          x86_64-w64-mingw32-g++-posix --version | head -1; } | sha256sum | cut -c1-16)"
prefix="$cache/qt-$qt_version-win64-$key"

if [ -f "$prefix/.complete" ]; then
    echo "$prefix"
    exit 0
fi

work="$cache/build-$key"
mkdir -p "$work"
cd "$work"
if [ ! -d source ]; then
    echo "windows: fetching the source of qt6-base $qt_version" >&2
    rm -rf fetch && mkdir fetch
    (cd fetch && apt-get source --download-only "qt6-base=$(dpkg-query -W -f='${Version}' qt6-base-dev)" >&2 \
        && dpkg-source -x --no-check ./*.dsc src >&2)
    mv fetch/src source
    rm -rf fetch
fi

echo "windows: building Qt $qt_version for Windows into $prefix (about an hour on two cores)" >&2
rm -rf build && mkdir build && cd build
../source/configure -prefix "$prefix" "${options[@]}" -- \
    -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
    -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake -G Ninja >&2
cmake --build . --parallel "$(nproc)" >&2
cmake --install . >&2
touch "$prefix/.complete"
cd "$work/.." && rm -rf "$work"
echo "$prefix"
