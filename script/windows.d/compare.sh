#!/usr/bin/env bash
# The Windows command-line tool must write the very same files as the Linux one: decode, report, filter, sync and
# export over the same inputs (file names with Cyrillic letters among them), compared byte for byte, with the same
# exit codes. A workbook holds the moment it was made, so workbooks are compared by their cells (openpyxl).
#   script/windows.d/compare.sh QT_PREFIX WIN_BUILD_DIR LINUX_BUILD_DIR
set -euo pipefail
cd "$(dirname "$0")/../.."
source script/windows.d/common.sh compare
qt="$1"
wbuild="$(realpath "$2")"
lbuild="$(realpath "$3")"
source script/windows.d/wine-env.sh "$qt" "$wbuild"
work="$wbuild/compare"
rm -rf "$work"
mkdir -p "$work/input"

linux_cli="$lbuild/bin/sobytex-lk-cli"
# Raw logs of the simulated panel: a full one and a short one.
bounded 120 "the Linux tool's download from the simulated panel" \
    "$linux_cli" download --port sim --out "$work/input/full.mes" --raw "$work/input/сырой журнал.bin" \
    --report none 2>/dev/null
"$linux_cli" decode "$work/input/сырой журнал.bin" --out "$work/input/старый.mes" --report none 2>/dev/null

# One side's run: every command, each exit code into codes.txt.
run_side() {
    local dir="$1"
    shift
    local -a cli=("$@")
    mkdir -p "$dir"
    cp "$work/input/"* "$dir/"
    (
        cd "$dir"
        # Each command's exit code, and what it prints on stdout (the statistics), are compared too; in one
        # language on both sides, whatever the locale each would go by.
        c() {
            local code=0
            bounded 120 "«$*» of $(basename "$dir")" "${cli[@]}" "$@" --lang ru >>stdout.txt 2>/dev/null || code=$?
            echo "$* -> $code" >> codes.txt
        }
        c decode "сырой журнал.bin" --out "журнал.mes" --report txt
        c decode "сырой журнал.bin" --out "журнал doc.mes" --report doc
        c report "журнал.mes" --out "отчет все.txt" --variant all
        c report "журнал.mes" --out "отчет выбранное.txt" --variant selection
        c report "журнал.mes" --out "отчет архив.txt" --variant archive
        c filter "журнал.mes" --out "тревоги.mes" --report txt --type alarm,fire,tamper
        c filter "журнал.mes" --out "объекты.mes" --report doc --object 1-40 --zone all --rpu 1,2
        c filter "журнал.mes" --out "период.mes" --report txt --period 01.01.2006-31.12.2099 --code 1-32
        c filter "журнал.mes" --out "пусто.mes" --report txt --period 01.01.2006-02.01.2006
        # An older download (the log's first fifteen days) and a newer one that has lost its first five days, as
        # the panel's memory turns over.
        local first
        first=$(sed -n '2p' "журнал.mes" | cut -c1-8 | awk -F. '{print "20" $3 "-" $2 "-" $1}')
        mkdir -p архив
        c filter "журнал.mes" --out "архив/прошлый.mes" --report none \
            --period "01.01.2006-$(date -d "$first + 15 days" +%d.%m.%Y)"
        c filter "журнал.mes" --out "новый.mes" --report none \
            --period "$(date -d "$first + 5 days" +%d.%m.%Y)-31.12.2099"
        c sync "новый.mes" "архив/прошлый.mes" --days 366 --report txt --yes
        c sync "журнал doc.mes" "архив/Archive_Sobytex-LK.mes" --days 30 --report doc --yes
        c sync "тревоги.mes" "архив/Archive_Sobytex-LK.mes" --days 366 --report txt --yes
        c report "архив/Archive_Sobytex-LK.mes" --out "архив отчет.txt" --variant archive
        c export "журнал.mes" --format csv --out "журнал.csv"
        c export "архив/Archive_Sobytex-LK.mes" --format csv --out "архив.csv"
        c export "журнал.mes" --format jsonl --out "журнал.jsonl"
        c export "архив/Archive_Sobytex-LK.mes" --format jsonl --out "архив.jsonl"
        c export "журнал.mes" --format csv --out -
        c export "архив/Archive_Sobytex-LK.mes" --format jsonl --out -
        c show "журнал.mes" --format jsonl
        c export "журнал.mes" --format xlsx --out "журнал.xlsx"
        c export "архив/Archive_Sobytex-LK.mes" --format xlsx --out "архив.xlsx"
        local by
        for by in day object zone rpd rpu type; do
            c stats "журнал.mes" --by "$by" --format csv
        done
        c stats "архив/Archive_Sobytex-LK.mes" --by type --format text
        c stats "архив/Archive_Sobytex-LK.mes" --by day --format json
    )
}

run_side "$work/linux" "$linux_cli"
run_side "$work/windows" "$wine" "$wbuild/bin/sobytex-lk-cli.exe"

# Each workbook as its cells, types, formats and layout: that must be the same.
workbooks=0
while IFS= read -r -d '' book; do
    /usr/bin/python3 tests/export/sheet_cells.py "$book" > "$book.cells.json" || fail "openpyxl could not read $book"
    rm "$book"
    workbooks=$((workbooks + 1))
done < <(find "$work/linux" "$work/windows" -name '*.xlsx' -print0)
[ "$workbooks" -eq 4 ] || fail "expected 2 workbooks from each side, found $workbooks"

# A report's title names the log with its full path, which each system spells its own way
# (/…/linux/журнал.txt, Z:\…\windows\журнал.txt): that spelling is set to the Linux one before comparing, and
# counted. Every other byte must be the same.
python3 - "$work" <<'PY'
import os, sys
work = sys.argv[1]
lin, win = os.path.join(work, "linux"), os.path.join(work, "windows")
prefix_w = ("Z:" + win.replace("/", "\\") + "\\").encode()
prefix_l = (lin + "/").encode()
respelled = 0
for folder, _, names in os.walk(win):
    for name in names:
        path = os.path.join(folder, name)
        data = open(path, "rb").read()
        if prefix_w not in data:
            continue
        lines = data.split(b"\n")
        for i, line in enumerate(lines):
            at = line.find(prefix_w)
            if at >= 0:
                rest = line[at + len(prefix_w):]
                lines[i] = line[:at] + prefix_l + rest.replace(b"\\", b"/")
        open(path, "wb").write(b"\n".join(lines))
        respelled += 1
open(os.path.join(work, "respelled.txt"), "w").write(str(respelled))
PY

files=$(cd "$work/linux" && find . -type f | wc -l)
if diff -r "$work/linux" "$work/windows" > "$work/diff.txt"; then
    echo "compare: the Linux and Windows tools wrote the same $files files, byte for byte, with the same exit codes"
    echo "  (the $((workbooks / 2)) workbooks of each compared by their cells)"
    echo "  (the path in the title of $(cat "$work/respelled.txt") reports spelled the Linux way first):"
    sed 's/^/  /' "$work/linux/codes.txt"
else
    echo "compare: the Linux and Windows tools differ (see $work/diff.txt):" >&2
    head -40 "$work/diff.txt" >&2
    exit 1
fi
