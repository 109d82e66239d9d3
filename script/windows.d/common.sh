# Sourced by every step of script/windows: Wine's commands, the version, bounded waits and a clean end.
#   source script/windows.d/common.sh STEP
# Every wait has a bound and names what it waited for when the bound runs out; whatever a step started in the
# background (simulators, virtual displays, Wine servers) is ended when the step ends, however it ends.
_step_name="$1"
_root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"

# Debian's wine64 package has no plain "wine" command; its loader does the same.
wine="$(command -v wine || command -v wine64 || echo /usr/lib/wine/wine64)"
wineserver="$(command -v wineserver || echo "$(dirname "$(readlink -f "$wine")")/wineserver")"
version="$(sed -n 's/^project(SobytexLK VERSION \([0-9.]*\).*/\1/p' "$_root/CMakeLists.txt")"

say() { echo "$_step_name: $*"; }
fail() {
    echo "$_step_name: $*" >&2
    exit 1
}

_background=()
_on_exit=()
# Runs a command in the background and ends it with the step; its pid is in $last_started.
start() {
    "$@" &
    last_started=$!
    _background+=("$last_started")
}
# A command to run when the step ends (after the background processes are ended).
on_exit() { _on_exit+=("$1"); }
_finish() {
    local code=$?
    local pid
    for pid in "${_background[@]}"; do
        kill "$pid" 2>/dev/null || true
    done
    [ -n "${WINEPREFIX:-}" ] && timeout 20 "$wineserver" -k 2>/dev/null || true
    local action
    for action in "${_on_exit[@]}"; do
        eval "$action" || true
    done
    for pid in "${_background[@]}"; do
        kill -9 "$pid" 2>/dev/null || true
    done
    exit "$code"
}
trap _finish EXIT
trap 'exit 130' INT TERM

# bounded SECONDS WHAT COMMAND...: the command, ended after SECONDS; then the step fails naming WHAT.
# Otherwise the command's own exit code.
bounded() {
    local seconds="$1" what="$2" code=0
    shift 2
    timeout --kill-after=10 "$seconds" "$@" || code=$?
    if [ "$code" -eq 124 ] || [ "$code" -eq 137 ]; then
        fail "gave up after $seconds s waiting for $what"
    fi
    return "$code"
}

# wait_until SECONDS WHAT COMMAND...: polls the command until it succeeds; fails naming WHAT after SECONDS.
wait_until() {
    local seconds="$1" what="$2"
    shift 2
    local deadline=$((SECONDS + seconds))
    until "$@" >/dev/null 2>&1; do
        [ "$SECONDS" -ge "$deadline" ] && fail "gave up after $seconds s waiting for $what"
        sleep 0.2
    done
}

# wait_exit PID SECONDS WHAT: waits for a background process of this step to end and sets $exit_code to its exit
# code; ends it and fails naming WHAT when it has not ended after SECONDS.
wait_exit() {
    local pid="$1" seconds="$2" what="$3"
    local deadline=$((SECONDS + seconds))
    while kill -0 "$pid" 2>/dev/null; do
        if [ "$SECONDS" -ge "$deadline" ]; then
            kill "$pid" 2>/dev/null || true
            fail "gave up after $seconds s waiting for $what"
        fi
        sleep 0.2
    done
    exit_code=0
    wait "$pid" || exit_code=$?
}

# wine_settle SECONDS WHAT: waits until every Wine program of the prefix has ended.
wine_settle() {
    if ! timeout "$1" "$wineserver" -w 2>/dev/null; then
        timeout 20 "$wineserver" -k 2>/dev/null || true
        fail "gave up after $1 s waiting for $2 (Wine's programs still running)"
    fi
}

# start_display WIDTHxHEIGHT: a virtual display of its own for this step, ended with it; sets DISPLAY.
start_display() {
    local number_file
    number_file="$(mktemp)"
    on_exit "rm -f '$number_file'"
    # Xvfb picks a free display itself and writes its number.
    start Xvfb -displayfd 3 -screen 0 "$1x24" -nolisten tcp 3>"$number_file" >/dev/null 2>&1
    wait_until 30 "the virtual display to start" test -s "$number_file"
    export DISPLAY=":$(head -1 "$number_file")"
}
