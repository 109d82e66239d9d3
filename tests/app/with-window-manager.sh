#!/usr/bin/env bash
# Runs a test program on a virtual display of its own (Xvfb; 1920 x 1080, or the WIDTHxHEIGHT of
# SOBYTEX_SCREEN) under a real window
# manager (openbox), so that where windows go and which one is in front is the manager's word.
#   with-window-manager.sh PROGRAM [ARGUMENTS...]
# Exits 77 (skipped) when a tool is missing; script/bootstrap installs them.
set -euo pipefail

for tool in Xvfb openbox xdotool xprop; do
    if ! command -v "$tool" >/dev/null; then
        echo "SKIP: $tool is not installed (script/bootstrap installs it)"
        exit 77
    fi
done

scratch=$(mktemp -d)
pids=()
cleanup() {
    for pid in "${pids[@]}"; do
        kill "$pid" 2>/dev/null || true
    done
    for pid in "${pids[@]}"; do
        wait "$pid" 2>/dev/null || true
    done
    rm -rf "$scratch"
}
trap cleanup EXIT

# The server picks a free display itself and writes its number.
Xvfb -displayfd 3 -screen 0 "${SOBYTEX_SCREEN:-1920x1080}x24" -nolisten tcp 3>"$scratch/display" 2>"$scratch/xvfb.log" &
pids+=($!)
for _ in $(seq 100); do
    [ -s "$scratch/display" ] && break
    sleep 0.1
done
if [ ! -s "$scratch/display" ]; then
    echo "with-window-manager: gave up after 10 s waiting for Xvfb" >&2
    cat "$scratch/xvfb.log" >&2
    exit 1
fi
export DISPLAY=":$(head -n1 "$scratch/display")"

HOME="$scratch" openbox --sm-disable >"$scratch/openbox.log" 2>&1 &
pids+=($!)
for _ in $(seq 100); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
    sleep 0.1
done
if ! xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; then
    echo "with-window-manager: gave up after 10 s waiting for openbox" >&2
    cat "$scratch/openbox.log" >&2
    exit 1
fi

QT_QPA_PLATFORM=xcb "$@"
