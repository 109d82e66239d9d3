#!/usr/bin/env bash
# Installs what the Windows build needs, only what is missing, and lets apt fetch Debian's source of Qt's base
# module (a deb-src twin of the system's own Debian entries). Idempotent; as root or through sudo.
set -euo pipefail

SUDO=
[ "$(id -u)" -ne 0 ] && SUDO=sudo
export DEBIAN_FRONTEND=noninteractive

packages=(
    g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64
    wine64 nsis ninja-build cmake dpkg-dev zip unzip xvfb xauth x11-apps imagemagick xdotool xclip librsvg2-bin icoutils fonts-dejavu-core
    qt6-base-dev qt6-base-dev-tools qt6-translations-l10n qt6-l10n-tools perl python3
    libz-mingw-w64-dev python3-openpyxl
)
missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done

srcs=/etc/apt/sources.list.d/sobytex-lk-deb-src.sources
need_update=
if ! grep -rqs '^Types:.*deb-src\|^deb-src ' /etc/apt/sources.list /etc/apt/sources.list.d/; then
    if [ -f /etc/apt/sources.list.d/debian.sources ]; then
        sed 's/^Types: *deb$/Types: deb-src/' /etc/apt/sources.list.d/debian.sources | $SUDO tee "$srcs" >/dev/null
    elif [ -f /etc/apt/sources.list ]; then
        grep '^deb ' /etc/apt/sources.list | sed 's/^deb /deb-src /' | $SUDO tee "${srcs%.sources}.list" >/dev/null
    else
        echo "windows: no Debian entry in the apt sources to take a deb-src entry from" >&2
        exit 1
    fi
    need_update=1
fi

if [ ${#missing[@]} -gt 0 ] || [ -n "$need_update" ]; then
    echo "windows: installing ${missing[*]:-(source entries only)}" >&2
    $SUDO apt-get update -qq
    if [ ${#missing[@]} -gt 0 ]; then
        $SUDO apt-get -o DPkg::Lock::Timeout=600 install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
    fi
fi
