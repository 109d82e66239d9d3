#!/usr/bin/env bash
# A download over the network under Wine: the Linux simulator listens on loopback as a serial server would, in raw
# TCP and in RFC 2217 mode, and the Windows tool downloads through Qt Network (tcp:// and rfc2217://). Each log must
# be byte-identical to the one the Linux tool downloads from the same raw log.
#   script/windows.d/network.sh QT_PREFIX WIN_BUILD_DIR LINUX_BUILD_DIR
set -euo pipefail
cd "$(dirname "$0")/../.."
source script/windows.d/common.sh network
qt="$1"
wbuild="$(realpath "$2")"
lbuild="$(realpath "$3")"
source script/windows.d/wine-env.sh "$qt" "$wbuild"
linux_cli="$lbuild/bin/sobytex-lk-cli"
work="$wbuild/network"
rm -rf "$work" && mkdir -p "$work"

bounded 120 "the Linux tool's download from the simulated panel" \
    "$linux_cli" download --port sim --out "$work/source.mes" --raw "$work/panel.bin" --report none 2>/dev/null

# Listens once on a free loopback port (mode: tcp or rfc2217); sets $sim and $address.
listen() {
    rm -f "$work/sim.out"
    local extra=()
    [ "$1" = rfc2217 ] && extra=(--rfc2217)
    start "$linux_cli" simulate --listen 127.0.0.1:0 "${extra[@]}" --raw "$work/panel.bin" \
        > "$work/sim.out" 2> "$work/sim.err"
    sim=$last_started
    wait_until 20 "the simulator's listener ($(cat "$work/sim.err" 2>/dev/null))" grep -q READY "$work/sim.out"
    address=$(sed -n 's/^READY //p' "$work/sim.out")
}

for mode in tcp rfc2217; do
    listen "$mode"
    bounded 120 "the Linux tool's download through $mode://$address" \
        "$linux_cli" download --port "$mode://$address" --out "$work/linux-$mode.mes" --report none 2>/dev/null
    wait_exit "$sim" 30 "the simulator to end after the Linux download"

    listen "$mode"
    code=0
    bounded 180 "the Windows tool's download through $mode://$address" "$wine" "$wbuild/bin/sobytex-lk-cli.exe" \
        download --port "$mode://$address" --out "$(winpath "$work/windows-$mode.mes")" --report none \
        2> "$work/windows-$mode.err" || code=$?
    wait_exit "$sim" 30 "the simulator to end after the Windows download"
    if [ "$code" != 0 ]; then
        cat "$work/windows-$mode.err" >&2
        echo "network: the Windows download through $mode:// ended with exit $code" >&2
        exit 1
    fi
    if cmp "$work/linux-$mode.mes" "$work/windows-$mode.mes"; then
        echo "network: $mode:// under Wine: byte-identical to the Linux download ($(stat -c %s "$work/windows-$mode.mes") bytes)"
    else
        echo "network: $mode:// under Wine: the log differs from the Linux download" >&2
        exit 1
    fi
done
