#!/usr/bin/env bash
# Builds libxlsxwriter (the Excel workbook export) for 64-bit Windows once: Debian's source of the installed
# libxlsxwriter-dev, a static library made with the MinGW-w64 cross compilers against Debian's MinGW zlib
# (libz-mingw-w64-dev). Cached like Qt (qt.sh) outside the work tree and reused while the source version, the
# options and the compilers are unchanged; well under a minute.
#   script/windows.d/xlsxwriter.sh    prints the library's prefix (include/, lib/libxlsxwriter.a)
# Environment: SOBYTEX_WINDOWS_CACHE (default /var/cache/sobytex-lk-windows).
set -euo pipefail

here="$(cd "$(dirname "$0")" && pwd)"
cache="${SOBYTEX_WINDOWS_CACHE:-/var/cache/sobytex-lk-windows}"
# The source package's name and version (a binary rebuild's "+bN" is no version of the source).
source_package="$(dpkg-query -W -f='${source:Package}' libxlsxwriter-dev)"
package_version="$(dpkg-query -W -f='${source:Version}' libxlsxwriter-dev)"
version="$(echo "$package_version" | sed 's/-[^-]*$//; s/^[0-9]*://')"
toolchain="$here/mingw-toolchain.cmake"

# The library's own minizip (Debian's build takes the system's, which MinGW has not); no tests or examples.
options=(
    -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=OFF -DUSE_SYSTEM_MINIZIP=OFF
    -DBUILD_TESTS=OFF -DBUILD_EXAMPLES=OFF -DUSE_STANDARD_TMPFILE=OFF
    -DZLIB_INCLUDE_DIR=/usr/x86_64-w64-mingw32/include -DZLIB_LIBRARY=/usr/x86_64-w64-mingw32/lib/libz.a
)
key="$( { echo "$package_version"; printf '%s\n' "${options[@]}"; cat "$toolchain";
          x86_64-w64-mingw32-gcc-posix --version | head -1;
          dpkg-query -W -f='${Version}' libz-mingw-w64-dev; } | sha256sum | cut -c1-16)"
prefix="$cache/xlsxwriter-$version-win64-$key"

if [ -f "$prefix/.complete" ]; then
    echo "$prefix"
    exit 0
fi
[ -f /usr/x86_64-w64-mingw32/lib/libz.a ] ||
    { echo "windows: Debian's MinGW zlib is missing (libz-mingw-w64-dev; install.sh installs it)" >&2; exit 1; }

work="$cache/build-xlsxwriter-$key"
rm -rf "$work"
mkdir -p "$work"
cd "$work"
echo "windows: fetching the source of libxlsxwriter $package_version" >&2
(mkdir fetch && cd fetch && apt-get source --download-only "$source_package=$package_version" >&2 \
    && dpkg-source -x --no-check ./*.dsc src >&2)

echo "windows: building libxlsxwriter $version for Windows into $prefix" >&2
cmake -S fetch/src -B build -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_INSTALL_PREFIX="$prefix" \
    "${options[@]}" >&2
cmake --build build --parallel "$(nproc)" >&2
cmake --install build >&2
[ -f "$prefix/lib/libxlsxwriter.a" ] || { echo "windows: the build left no lib/libxlsxwriter.a" >&2; exit 1; }
touch "$prefix/.complete"
cd "$cache" && rm -rf "$work"
echo "$prefix"
