#!/usr/bin/env bash
# Takes one month through the batch front end of both builds: init, password, import of a small payroll
# file, credit, verify. The crediting file that the Windows build writes under Wine must equal the one
# build/salvora writes, byte for byte. Both write at the same frozen instant, since the file and the
# reports carry the time of writing.
# With --desktop (a build with Qt, whose batch program is build-windows/salvora-cli.exe) the month runs in
# folders with non-ASCII names and also writes its reports and listings as PDF (credit --reports,
# list --pdf, changes --pdf): every PDF file of the Windows build must read as the Linux build's and embed
# its fonts, and the letter's QR code must read back. Called by scripts/test-windows.sh after its build;
# the Linux program is brought up to date here (build/salvora alone).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
work=$root/build-windows/smoke
rm -rf "$work" && mkdir -p "$work"

fail() {
    echo "smoke test: FAILED: $*" >&2
    exit 1
}

windows_program=$root/build-windows/salvora.exe
pdf=false
folder=month
if [ "${1:-}" = --desktop ]; then
    windows_program=$root/build-windows/salvora-cli.exe
    pdf=true
    folder="Gehälter Überweisung 工资"
    # Wine hands the programs their arguments in the locale's encoding: UTF-8, as the folder names are.
    export LC_ALL=C.UTF-8
fi

# The Linux program alone: a clean clone has no Linux build yet, and the rest of it is not needed here.
scripts/build.sh salvora >"$work/linux-build.log" 2>&1 ||
    { tail -n 40 "$work/linux-build.log" >&2; fail "building the Linux program build/salvora (scripts/build.sh salvora)"; }
export WINEPREFIX=${WINEPREFIX:-$root/build-windows/wine} WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
wineserver -p 600 2>/dev/null || true # a server with the real clock, before any clock is frozen

today=$(date +%Y-%m-%d)
instant="$today 10:30:00"
crediting_date=$(date -d "$today +1 day" +%d/%m/%Y)

# A salary and its EPF contribution for two employees, one at another bank (Interbank GIRO), one at
# Orvane; the crediting date is left to the credit command.
payroll_file=$work/SVASCII.DAT
printf '%s\r\n' \
    'SMBBE5140123456789                                E001      AHMAD BIN ALI                           0810101145515        MY10000350000          ' \
    'EMBBE5140123456789             12345678                                                                                     00000385000000045500' \
    'SORVB1230123456783                                E002      SITI AMINAH                             0850202145522        MY00000280000          ' \
    'EORVB1230123456783             87654321                                                                                     00000308000000036400' \
    >"$payroll_file"

# The company: its code, debiting account and EPF number, its payroll from the payroll system.
set_up_company() {
    python3 - "$1/SecureDB5.exe" <<'EOF'
import sqlite3, sys
db = sqlite3.connect(sys.argv[1])
db.execute("UPDATE tbl_Identity SET fld_CoCode = 'AB12', fld_CoName = 'ACME TRADING SDN BHD', "
           "fld_OriCoAcNo = '8881123456781', fld_CoAcNo = '000008881123456781', fld_Source = '1', "
           "fld_ActEPF = 'Y', fld_EPFMode = 'N', fld_CoEPF = '12345678'")
db.commit()
EOF
}

# run_month NAME PROGRAM...: the month's commands in the folder work/NAME/<folder>: the application
# folder home/, the crediting file's folder target/, the reports' reports/ and the listings' listings/.
run_month() {
    local name=$1 base=$work/$1/$folder
    shift
    local salvora=("$@") home=$base/home reports
    mkdir -p "$home" "$base/target" "$base/reports" "$base/listings"
    {
        "${salvora[@]}" --home "$home" init
        SALVORA_PASSWORD=246135 SALVORA_NEW_PASSWORD=Pay202 "${salvora[@]}" --home "$home" password
        set_up_company "$home"
        SALVORA_PASSWORD=Pay202 "${salvora[@]}" --home "$home" import "$payroll_file"
        if $pdf; then
            SALVORA_PASSWORD=Pay202 faketime -f "$instant" "${salvora[@]}" --home "$home" list \
                --pdf "$(native_path "$base/listings")"
            reports=(--reports "$(native_path "$base/reports")")
        else
            reports=()
        fi
        SALVORA_PASSWORD=Pay202 faketime -f "$instant" "${salvora[@]}" --home "$home" credit \
            --to "$(native_path "$base/target")" --date "$crediting_date" --include salary,epf "${reports[@]}"
        if $pdf; then
            SALVORA_PASSWORD=Pay202 faketime -f "$instant" "${salvora[@]}" --home "$home" changes \
                --pdf "$(native_path "$base/listings")"
        fi
        "${salvora[@]}" --home "$home" verify "$(ls "$base/target"/*.DAT)"
    } >"$work/$name.log" 2>&1 || {
        cat "$work/$name.log" >&2
        fail "the $name run (build-windows/smoke/$name.log)"
    }
}

native_path() { printf '%s' "$1"; }
run_month linux "$root/build/salvora"
# The Windows program is given the folders as a Windows user types them (Z:\...).
native_path() { winepath -w "$1"; }
run_month windows /usr/lib/wine/wine64 "$windows_program"

linux_file=$(ls "$work/linux/$folder/target"/*.DAT)
windows_file=$(ls "$work/windows/$folder/target"/*.DAT)
if [ "$(basename "$linux_file")" != "$(basename "$windows_file")" ] || ! cmp "$linux_file" "$windows_file"; then
    fail "the crediting files differ: $linux_file $windows_file"
fi
echo "smoke test: $(basename "$windows_file") from $(basename "$windows_program") equals the Linux build's byte for byte"
$pdf || exit 0

# The reports and listings: the same files, the same text; fonts embedded; the letter's QR code readable.
compare_pdfs() {
    local kind=$1 linux_pdf name windows_pdf count=0
    for linux_pdf in "$work/linux/$folder/$kind"/*.pdf; do
        name=$(basename "$linux_pdf")
        windows_pdf=$work/windows/$folder/$kind/$name
        [ -f "$windows_pdf" ] || fail "salvora-cli.exe wrote no $name"
        cmp -s <(pdftotext -layout "$linux_pdf" -) <(pdftotext -layout "$windows_pdf" -) ||
            fail "the text of $name differs between the builds"
        if pdffonts "$windows_pdf" | awk 'NR > 2 && $(NF - 4) != "yes"' | grep -q .; then
            fail "$name of the Windows build has fonts that are not embedded"
        fi
        count=$((count + 1))
    done
    [ $count -gt 0 ] || fail "the Linux build wrote no PDF files into $kind"
    echo "smoke test: $count PDF files of $kind from salvora-cli.exe read as the Linux build's, fonts embedded"
}
compare_pdfs reports
compare_pdfs listings

letter=$work/windows/$folder/reports/LetterOfPayrollInstruction.pdf
[ -f "$letter" ] || fail "salvora-cli.exe wrote no LetterOfPayrollInstruction.pdf"
pdftoppm -r 200 -png -f 1 -l 1 "$letter" "$work/letter"
zbarimg -q --raw "$work"/letter*.png >"$work/letter-qr.txt" 2>/dev/null || fail "the QR code of the letter cannot be read"
echo "smoke test: the QR code of the letter from salvora-cli.exe reads back"
