#!/usr/bin/env bash
# Whole batch commands on the largest month a crediting file holds (9,997 employees x 7 records), each
# timed as a process beside its floor: what the sqlite3 shell needs for the same rows in the same run,
# the command and its floor run by turns.
# Usage: bench/commands.sh [BUILD_FOLDER] [RUNS]   (after scripts/build.sh; needs the sqlite3 shell)
# KEEP=1 keeps the work folder (application folder, payroll file) for a look afterwards.
set -euo pipefail
cd "$(dirname "$0")/.."
build=$(realpath "${1:-build}")
salvora=$build/salvora
runs=${2:-5}
employees=9997
command -v sqlite3 >/dev/null || { echo "the sqlite3 shell is needed (apt-get install sqlite3)" >&2; exit 2; }

work=$(mktemp -d "${TMPDIR:-/tmp}/salvora-bench-commands.XXXXXX")
[ -n "${KEEP:-}" ] || trap 'rm -rf "$work"' EXIT
home=$work/app
mkdir -p "$work/usb" "$work/reports" "$work/pdf"

# The payroll file: records of 144 characters, each field at its position (as bench_import writes them).
awk -v employees=$employees -v crdate="$(date -d tomorrow +%Y%m%d)" '
function put(r, pos, value) { return substr(r, 1, pos - 1) value substr(r, pos + length(value)) }
function rec(kind, account, payee, a1, a2,    r) {
    r = sprintf("%144s", "")
    r = put(r, 1, kind); r = put(r, 2, "MBBE" account); r = put(r, 32, payee); r = put(r, 101, "0")
    if (kind == "S") {
        r = put(r, 24, crdate); r = put(r, 51, "E" substr(account, 9))
        r = put(r, 61, "EMPLOYEE NUMBER " substr(account, 9)); r = put(r, 102, "810101145515")
        r = put(r, 122, "MY0")
    }
    r = put(r, 125, sprintf("%010d", a1)); r = put(r, 135, sprintf("%010d", a2))
    printf "%s\r\n", r
}
BEGIN {
    for (i = 0; i < employees; ++i) {
        account = sprintf("%.0f", 5140000000000 + i)
        rec("S", account, "", 350000 + i, 0); rec("E", account, "12345678", 38500, 45500)
        rec("C", account, "810101145515", 1975, 6905); rec("I", account, "810101145515", 790, 790)
        rec("T", account, "12345678010", 20000, 0)
        rec("L", account, sprintf("%.0f", 1000000000000 + i), 50000, 0)
        rec("L", account, sprintf("%.0f", 12340000000000 + i), 25000, 0)
    }
}' >"$work/SVASCII.DAT"

# The application folder: the delivered database, the login password changed, a company paying every
# category. Password hashing keeps its normal cost: it is part of every command.
export SALVORA_PASSWORD=246135 SALVORA_NEW_PASSWORD=Pay202
"$salvora" --home "$home" init >/dev/null
"$salvora" --home "$home" password >/dev/null
export SALVORA_PASSWORD=Pay202
unset SALVORA_NEW_PASSWORD
sqlite3 "$home/SecureDB5.exe" "UPDATE tbl_Identity SET fld_Source = '1', fld_CoCode = 'AB12', fld_CoName = 'ACME TRADING SDN BHD',
    fld_OriCoAcNo = '8881123456781', fld_CoAcNo = '000008881123456781', fld_CoEPF = '12345678',
    fld_CoSocso = 'A1234567890', fld_CoTaxHQ = '1234567890', fld_CoTax = '1234567890', fld_StateCode = '14', fld_ActEPF = 'Y',
    fld_ActSocso = 'Y', fld_ActTax = 'Y', fld_EPFMode = 'Y', fld_SocsoMode = 'Y'"

# One run of a command (its output discarded) in milliseconds: "wall cpu", the wall clock and the
# processor time (user + system) that stays meaningful on a busy machine.
once() {
    /usr/bin/time -f "%e %U %S" -o "$work/time" "$@" >/dev/null 2>"$work/stderr" ||
        { cat "$work/stderr" >&2; echo "failed: $*" >&2; exit 1; }
    read -r wall user system <"$work/time"
    awk -v w="$wall" -v u="$user" -v s="$system" 'BEGIN { printf "%d %d\n", w * 1000, (u + s) * 1000 }'
}

median() { printf '%s\n' "$@" | sort -n | awk '{ t[NR] = $1 } END { print t[int((NR + 1) / 2)] }'; }

# The medians of $runs runs of a command: "wall cpu".
timed() {
    local walls=() cpus=() result
    for ((i = 0; i < runs; ++i)); do
        result=($(once "$@")) || exit 1
        walls+=("${result[0]}")
        cpus+=("${result[1]}")
    done
    echo "$(median "${walls[@]}") $(median "${cpus[@]}")"
}

# A command and its floor, given as the names of two arrays, run by turns, so that the two meet the
# machine equally loaded: the medians "wall cpu" of the command, then of the floor.
paired() {
    local -n command=$1 floor=$2
    local commandWalls=() commandCpus=() floorWalls=() floorCpus=() result
    for ((i = 0; i < runs; ++i)); do
        result=($(once "${command[@]}")) || exit 1
        commandWalls+=("${result[0]}")
        commandCpus+=("${result[1]}")
        result=($(once "${floor[@]}")) || exit 1
        floorWalls+=("${result[0]}")
        floorCpus+=("${result[1]}")
    done
    echo "$(median "${commandWalls[@]}") $(median "${commandCpus[@]}") $(median "${floorWalls[@]}")" \
        "$(median "${floorCpus[@]}")"
}

# Every command pays a fixed cost that its floor does not: process start, the load step, the password
# check (Argon2id, slow by design) and the file put back, measured as a list of an empty month. The last
# two columns count it on the floor's side too.
fixed=(0 0)
row() { # name, then the names of the command's array and of its floor's
    local measured
    measured=($(paired "$2" "$3")) || exit 1
    local c=("${measured[0]}" "${measured[1]}") f=("${measured[2]}" "${measured[3]}")
    awk -v n="$1" -v cw="${c[0]}" -v cc="${c[1]}" -v fw="${f[0]}" -v fc="${f[1]}" -v xw="${fixed[0]}" \
        -v xc="${fixed[1]}" 'BEGIN { printf "%-26s %7d %7d   %7d %7d   %5.1fx %5.1fx   %5.1fx %5.1fx\n", n, cw, cc,
                                   fw, fc, cw / fw, cc / fc, cw / (fw + xw), cc / (fc + xc) }'
}

# The floors read or load the same rows with the sqlite3 shell, process start included.
floor_db=$work/floor.db
# The rows as tbl_Transaction holds them: seventeen columns each.
awk '{ printf "%s,%s,%s,%018d,%s,%s,%s,%s,0,%s,MY,0,0,%d,%d,SALARY PAYMENT,ACME\n", substr($0,1,1), substr($0,2,4),
       substr($0,6,13), substr($0,6,13), substr($0,24,8), substr($0,32,14), substr($0,51,10), substr($0,61,40),
       substr($0,102,12), substr($0,125,10), substr($0,135,10) }' "$work/SVASCII.DAT" >"$work/rows.csv"
import_floor=(bash -c "rm -f '$floor_db' && sqlite3 '$floor_db' 'CREATE TABLE t(a,b,c,d,e,f,g,h,i,j,k,l,m,n INTEGER,o INTEGER,p,q)' '.mode csv' '.import $work/rows.csv t'")
read_floor=(sqlite3 "$home/SecureDB5.exe" "SELECT * FROM tbl_Transaction ORDER BY rowid")
# The crediting file lists the rows by name, account and type: its floor reads them in that order.
file_order_floor=(sqlite3 "$home/SecureDB5.exe"
    "SELECT * FROM tbl_Transaction ORDER BY fld_EmpName, fld_AcBank || fld_AcNo, fld_AcType")

printf '%-26s %15s   %15s   %13s   %13s\n' "ms, median of $runs" "command" "floor" "ratio" "fixed counted"
printf '%-26s %7s %7s   %7s %7s   %6s %6s   %6s %6s\n' "" wall cpu wall cpu wall cpu wall cpu
fixed=($(timed "$salvora" --home "$home" list))
printf '%-26s %7d %7d\n' "fixed cost (empty month)" "${fixed[0]}" "${fixed[1]}"
check=("$salvora" --home "$home" check "$work/SVASCII.DAT")
import=("$salvora" --home "$home" import "$work/SVASCII.DAT")
list=("$salvora" --home "$home" list)
list_csv=("$salvora" --home "$home" list --csv)
credit=("$salvora" --home "$home" credit --to "$work/usb" --include salary,epf,socso,tax,loans,eis --allow-duplicate)
row "check" check import_floor
row "import" import import_floor
row "list" list read_floor
row "list --csv" list_csv read_floor
row "credit (six categories)" credit file_order_floor
# What credit must write besides, done by the shell on a copy of the database: the month staged into
# tbl_Encrypt, read in the file's order, and its lines entered in the register, each write committed.
work_db=$work/work.db
cp "$home/SecureDB5.exe" "$work_db"
staged="fld_AcType, fld_AcBank, fld_OriAcNo, fld_AcNo, fld_TxnAcNo, fld_EmpNo, fld_EmpName, fld_ICInd, fld_IDNo,
    fld_WifeCode, fld_CountryCode, fld_Amount1, fld_Amount2, fld_CrDate, fld_PayDesc, fld_PayRef"
credit_work_floor=(sqlite3 "$work_db"
    "BEGIN; DELETE FROM tbl_Encrypt; INSERT INTO tbl_Encrypt ($staged) SELECT $staged FROM tbl_Transaction; COMMIT"
    "SELECT $staged FROM tbl_Encrypt ORDER BY fld_EmpName, fld_AcBank || fld_AcNo, fld_AcType"
    "BEGIN; INSERT INTO tbl_CreditLogLine SELECT (SELECT ifnull(max(fld_LogNo), 0) + 1 FROM tbl_CreditLogLine),
         rowid, fld_AcType, fld_AcBank, fld_OriAcNo, fld_TxnAcNo, fld_EmpNo, fld_EmpName, fld_IDNo, fld_Amount1,
         ifnull(fld_Amount2, 0), fld_CrDate FROM tbl_Encrypt; COMMIT")
row "credit (floor with writes)" credit credit_work_floor

# Start-up: from the launch of the process to the login window exposed (off screen), goal 300 ms.
startup=()
for ((i = 0; i < runs; ++i)); do
    startup+=($(SALVORA_LAUNCH_NS=$(date +%s%N) QT_QPA_PLATFORM=offscreen LC_ALL=en_MY.UTF-8 \
        "$build/bench/bench_startup" "$home"))
done
printf '%s\n' "${startup[@]}" | sort -n |
    awk '{ t[NR] = $1 } END { printf "%-26s %7d %7d   goal 300 ms\n", "start to login window", t[1], t[int((NR + 1) / 2)] }'
