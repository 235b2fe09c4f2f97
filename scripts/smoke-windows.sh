#!/usr/bin/env bash
# Takes one month through the batch front end of both builds: init, password, import of a small payroll
# file, credit (no reports), verify. The crediting file that build-windows/salvora.exe writes under Wine
# must equal the one build/salvora writes, byte for byte. Both write it at the same frozen instant, since
# the file carries the time of writing. Called by scripts/test-windows.sh after its build.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
work=$root/build-windows/smoke
rm -rf "$work" && mkdir -p "$work"

if [ -f build/build.ninja ]; then
    cmake --build build --target salvora >/dev/null
else
    scripts/build.sh >/dev/null
fi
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

# run_month NAME PROGRAM...: the month's commands in the application folder work/NAME.
run_month() {
    local name=$1 home=$work/$1
    shift
    local salvora=("$@")
    mkdir -p "$home" "$work/$name-target"
    {
        "${salvora[@]}" --home "$home" init
        SALVORA_PASSWORD=246135 SALVORA_NEW_PASSWORD=Pay202 "${salvora[@]}" --home "$home" password
        set_up_company "$home"
        SALVORA_PASSWORD=Pay202 "${salvora[@]}" --home "$home" import "$payroll_file"
        SALVORA_PASSWORD=Pay202 faketime -f "$instant" "${salvora[@]}" --home "$home" credit \
            --to "$work/$name-target" --date "$crediting_date" --include salary,epf
        "${salvora[@]}" --home "$home" verify "$(ls "$work/$name-target"/*.DAT)"
    } >"$work/$name.log" 2>&1 || {
        cat "$work/$name.log"
        echo "smoke test: the $name run failed" >&2
        return 1
    }
}

run_month linux "$root/build/salvora"
run_month windows /usr/lib/wine/wine64 "$root/build-windows/salvora.exe"

linux_file=$(ls "$work/linux-target"/*.DAT)
windows_file=$(ls "$work/windows-target"/*.DAT)
if [ "$(basename "$linux_file")" != "$(basename "$windows_file")" ] || ! cmp "$linux_file" "$windows_file"; then
    echo "smoke test: the crediting files differ: $linux_file $windows_file" >&2
    exit 1
fi
echo "smoke test: $(basename "$windows_file") from salvora.exe equals the Linux build's byte for byte"
