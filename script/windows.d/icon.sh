#!/usr/bin/env bash
# The program's icon for Windows (.ico with 16..256 px images), drawn from packaging/sobytex-lk.svg.
#   script/windows.d/icon.sh OUT.ico
set -euo pipefail
cd "$(dirname "$0")/../.."
out="$1"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
for s in 16 20 24 32 40 48 64 256; do
    rsvg-convert -w $s -h $s packaging/sobytex-lk.svg -o "$tmp/$s.png"
done
mkdir -p "$(dirname "$out")"
icotool -c -o "$out" "$tmp"/{16,20,24,32,40,48,64}.png -r "$tmp/256.png"
