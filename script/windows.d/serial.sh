#!/usr/bin/env bash
# A real serial download through Wine: the Linux simulator serves a 1400-event log on a pseudo-terminal at the
# line's true pace, a Wine COM port leads to it, and the Windows tool downloads it through the Win32 serial calls.
# Its log must be byte-identical to the one the Linux tool downloads from the same log, in at most 1.05 x the wire
# time.
#   script/windows.d/serial.sh QT_PREFIX WIN_BUILD_DIR LINUX_BUILD_DIR
set -euo pipefail
cd "$(dirname "$0")/../.."
source script/windows.d/common.sh serial
qt="$1"
wbuild="$(realpath "$2")"
lbuild="$(realpath "$3")"
source script/windows.d/wine-env.sh "$qt" "$wbuild"
linux_cli="$lbuild/bin/sobytex-lk-cli"
work="$wbuild/serial"
rm -rf "$work" && mkdir -p "$work"
speed=4800
port=com7

# Serves panel.bin once on a new pty behind $work/panel (at the line's pace unless told "fast"); sets $sim.
serve() {
    rm -f "$work/panel" "$work/sim.out"
    local pace=(--pace --speed "$speed")
    [ "${1:-}" = fast ] && pace=()
    # In Russian whatever the locale: its last message is read below.
    start "$linux_cli" simulate --lang ru --link "$work/panel" "${source[@]}" "${pace[@]}" > "$work/sim.out" \
        2> "$work/sim.err"
    sim=$last_started
    wait_until 20 "the simulated panel's pseudo-terminal ($(cat "$work/sim.err" 2>/dev/null))" grep -q READY "$work/sim.out"
}
# Linux reads the full log once as it comes; both timed downloads then are served that very log.
source=(--events 1400 --seed 470)
serve fast
bounded 120 "the Linux tool's first download" \
    "$linux_cli" download --port "$work/panel" --out "$work/source.mes" --raw "$work/panel.bin" --report none 2>/dev/null
wait_exit "$sim" 30 "the simulated panel to end after the first download"
source=(--raw "$work/panel.bin")

serve
t0=$(date +%s%N)
bounded 180 "the Linux tool's timed download" \
    "$linux_cli" download --port "$work/panel" --speed "$speed" --out "$work/linux.mes" --report none 2> "$work/linux.err"
t1=$(date +%s%N)
wait_exit "$sim" 30 "the simulated panel to end after the Linux download"
linux_ns=$((t1 - t0))

serve
rm -f "$WINEPREFIX/dosdevices/$port"
ln -s "$(readlink -f "$work/panel")" "$WINEPREFIX/dosdevices/$port"
t0=$(date +%s%N)
code=0
bounded 180 "the Windows tool's download through $port" "$wine" "$wbuild/bin/sobytex-lk-cli.exe" download \
    --port "$port" --speed "$speed" --out "$(winpath "$work/windows.mes")" --report none 2> "$work/windows.err" || code=$?
t1=$(date +%s%N)
wait_exit "$sim" 30 "the simulated panel to end after the Windows download"
frames=$(sed -n 's/.* из \([0-9]*\)\..*/\1/p' "$work/sim.err")

wire_bytes=$(( frames * 133 + 2 * frames * 6 ))
awk -v ns=$((t1 - t0)) -v lns=$linux_ns -v bytes=$wire_bytes -v speed=$speed -v code=$code -v frames="$frames" 'BEGIN {
    wire = bytes * 10 / speed; took = ns / 1e9;
    printf "serial: Wine COM port at %d baud: exit %d, %d frames, %.2f s for %.2f s of wire time = %.3f x", \
        speed, code, frames, took, wire, took / wire;
    printf " (Linux on the same pseudo-terminal: %.2f s = %.3f x)\n", lns / 1e9, lns / 1e9 / wire;
    exit !(code == 0 && took / wire <= 1.05) }' || { cat "$work/windows.err" >&2; exit 1; }
if cmp "$work/linux.mes" "$work/windows.mes"; then
    echo "serial: the log downloaded under Wine is byte-identical to the Linux download ($(stat -c %s "$work/windows.mes") bytes)"
else
    echo "serial: the log downloaded under Wine differs from the Linux download" >&2
    exit 1
fi
