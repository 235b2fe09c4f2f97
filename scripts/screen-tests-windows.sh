#!/usr/bin/env bash
# Runs the screen tests of the Windows build (build-windows/tests/*_test.exe, Qt Test) under Wine with
# Qt's offscreen platform, as CTest runs them on Linux. A failing test program is named and its output
# shown; the output of every program is kept in build-windows/screen-tests/.
# Called by scripts/test-windows.sh after its build, with its Wine prefix.
set -euo pipefail
cd "$(dirname "$0")/.."
out=$PWD/build-windows
logs=$out/screen-tests
rm -rf "$logs" && mkdir -p "$logs/tmp"

tests=("$out"/tests/*_test.exe)
[ -f "${tests[0]}" ] || { echo "screen tests: none built in build-windows/tests" >&2; exit 1; }

export WINEPREFIX=${WINEPREFIX:-$out/wine} WINEDEBUG=-all
export QT_QPA_PLATFORM=offscreen SALVORA_PASSWORDHASHCOST=min
# The tests read their PDF files back with the host's pdftotext and zbarimg, which Wine starts from here.
export WINEPATH='Z:\usr\bin'
# The regional settings the login accepts; Wine takes the user's locale from here.
export LC_ALL=en_MY.UTF-8
# The offscreen platform of Qt for Windows draws with FreeType from the fonts in this folder; the
# reports bring their own fonts.
QT_QPA_FONTDIR=$(winepath -w /usr/share/fonts/truetype/dejavu)
TMP=$(winepath -w "$logs/tmp")
TEMP=$TMP
export QT_QPA_FONTDIR TMP TEMP

failed=()
for test in "${tests[@]}"; do
    name=$(basename "$test" .exe)
    if (cd "$out/tests" && timeout 600 wine "$test") >"$logs/$name.log" 2>&1; then
        grep -E "^Totals:" "$logs/$name.log" | sed "s/^/$name: /"
    else
        sed "s/^/$name: /" "$logs/$name.log" | grep -vE "^$name: PASS " >&2 || true
        failed+=("$name")
    fi
done
if [ ${#failed[@]} -gt 0 ]; then
    echo "screen tests: FAILED: ${failed[*]} (output in build-windows/screen-tests/)" >&2
    exit 1
fi
echo "screen tests: all ${#tests[@]} programs passed under Wine"
