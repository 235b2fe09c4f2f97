#!/usr/bin/env bash
# Cross-builds Salvora for 64-bit Windows into build-windows/ and tests it under Wine. Every failure names
# what failed.
#
# scripts/test-windows.sh: the core, the batch front end (build-windows/salvora.exe, no desktop
# application, no PDF output) and the core tests; the core tests under Wine and a smoke test that
# compares a crediting file written by salvora.exe with the Linux build's.
#
# scripts/test-windows.sh --desktop: the whole application with Qt for Windows, which
# scripts/build-qt-windows.sh builds once into a cache outside the clone (some 35-40 minutes of two
# cores): the desktop application salvora.exe, its console twin salvora-cli.exe for the batch commands,
# the screen tests and the installer Salvora-Setup-<version>.exe. Then, under Wine: the core tests, the
# screen tests (offscreen), the smoke test with the reports and listings as PDF in folders with non-ASCII
# names, and the desktop run (scripts/desktop-windows.sh: silent install into a fresh prefix, keyboard
# login on Xvfb, upgrade and uninstall keep the data).
#
# SQLite, libsodium and libqrencode are built from Debian's source packages, GoogleTest from Debian's
# googletest sources; everything downloaded or built stays below build-windows/. Finished steps are reused.
set -eEuo pipefail
cd "$(dirname "$0")/.."
root=$PWD
out=$root/build-windows
third=$out/third-party
prefix=$third/prefix
host=x86_64-w64-mingw32
jobs=$(nproc)
started=$SECONDS
desktop=false
case "${1:-}" in
--desktop) desktop=true ;;
"") ;;
*)
    echo "usage: scripts/test-windows.sh [--desktop]" >&2
    exit 2
    ;;
esac

current_step=set-up
step() {
    current_step=$*
    echo "== $* ($((SECONDS - started)) s)"
}
trap 'echo "test-windows: FAILED at \"$current_step\" (scripts/test-windows.sh line $LINENO: $BASH_COMMAND)" >&2' ERR

# quiet LOG COMMAND...: runs the command with its output in build-windows/logs/LOG.log, shown when it fails.
quiet() {
    local log=$out/logs/$1.log
    shift
    mkdir -p "$out/logs"
    "$@" >"$log" 2>&1 && return 0
    echo "test-windows: $current_step failed; the last lines of build-windows/logs/${log##*/}:" >&2
    tail -n 40 "$log" >&2
    return 1
}

scripts/setup.sh windows
mkdir -p "$third/sources" "$prefix/include" "$prefix/lib"

# --- Debian source packages through a private apt configuration (scripts/debian-source.sh) --------------
export debian_source_dir=$third/apt
# shellcheck source=scripts/debian-source.sh
source scripts/debian-source.sh

# --- SQLite: the single-file amalgamation, generated on the build machine, compiled once --------------
build_sqlite() {
    [ -f "$prefix/lib/libsqlite3.a" ] && return
    step "SQLite"
    local source generated=$third/sqlite-generate
    source=$(fetch_source sqlite3 "$third/sources/sqlite3")
    rm -rf "$generated" && mkdir -p "$generated"
    (cd "$generated" && quiet sqlite-configure "$source/configure" --disable-tcl &&
        quiet sqlite-generate make -s sqlite3.c sqlite3.h)
    "$host-gcc-posix" -O2 -DSQLITE_THREADSAFE=1 -DSQLITE_OMIT_LOAD_EXTENSION -c "$generated/sqlite3.c" \
        -o "$generated/sqlite3.o"
    "$host-ar" rcs "$prefix/lib/libsqlite3.a" "$generated/sqlite3.o"
    cp "$generated/sqlite3.h" "$prefix/include/"
}

# --- libsodium: static, minimal (Argon2id password hashing and SHA-256 stay in) ------------------------
build_sodium() {
    [ -f "$prefix/lib/libsodium.a" ] && return
    step "libsodium"
    local source work=$third/sodium-build
    source=$(fetch_source libsodium "$third/sources/libsodium")
    [ -x "$source/configure" ] || (cd "$source" && quiet sodium-autoreconf autoreconf -fi)
    rm -rf "$work" && mkdir -p "$work"
    (cd "$work" && quiet sodium-configure env CC="$host-gcc-posix" "$source/configure" --host="$host" \
        --prefix="$prefix" --disable-shared --enable-static --enable-minimal --disable-ssp \
        --disable-dependency-tracking && quiet sodium-build make -s -j"$jobs" && quiet sodium-install make -s install)
    # The static library's users must not expect DLL imports.
    sed -i 's/^Cflags: \(.*\)$/Cflags: \1 -DSODIUM_STATIC/' "$prefix/lib/pkgconfig/libsodium.pc"
}

# --- GoogleTest from Debian's googletest sources ---------------------------------------------------------
build_googletest() {
    [ -f "$prefix/lib/libgtest.a" ] && return
    step "GoogleTest"
    quiet googletest-configure cmake -S /usr/src/googletest -B "$third/googletest-build" -G Ninja \
        -DCMAKE_BUILD_TYPE=Release -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64.cmake" \
        -DCMAKE_INSTALL_PREFIX="$prefix" -DBUILD_GMOCK=OFF -DINSTALL_GTEST=ON
    quiet googletest-build cmake --build "$third/googletest-build" --parallel "$jobs"
    quiet googletest-install cmake --install "$third/googletest-build"
}

# --- libqrencode: static, the library alone -------------------------------------------------------------
build_qrencode() {
    [ -f "$prefix/lib/libqrencode.a" ] && return
    step "libqrencode"
    local source
    source=$(fetch_source qrencode "$third/sources/qrencode")
    quiet qrencode-configure cmake -S "$source" -B "$third/qrencode-build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64.cmake" -DCMAKE_INSTALL_PREFIX="$prefix" \
        -DBUILD_SHARED_LIBS=OFF -DWITH_TOOLS=OFF -DWITH_TESTS=OFF -DWITHOUT_PNG=ON
    quiet qrencode-build cmake --build "$third/qrencode-build" --parallel "$jobs"
    quiet qrencode-install cmake --install "$third/qrencode-build"
}

build_sqlite
build_sodium
build_googletest
build_qrencode

# --- Qt for Windows, from the cache outside the clone (built there the first time) ----------------------
qt_options=(-DSALVORA_QT=OFF)
if $desktop; then
    step "Qt for Windows"
    qt=$(scripts/build-qt-windows.sh | tail -n1)
    prefix_path="$prefix;$qt"
    qt_options=(-DSALVORA_QT=ON -DCMAKE_PREFIX_PATH="$qt" -DQT_HOST_PATH=/usr
                -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake)
else
    prefix_path=$prefix
fi

# --- Salvora for Windows ---------------------------------------------------------------------------------
step "Salvora"
launcher=()
if command -v ccache >/dev/null 2>&1; then
    export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$(cd .. && pwd)}"
    launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
export PKG_CONFIG_LIBDIR=$prefix/lib/pkgconfig PKG_CONFIG_PATH=
quiet configure cmake -S . -B "$out" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64.cmake" -DCMAKE_FIND_ROOT_PATH="$prefix_path" \
    "${qt_options[@]}" -DSALVORA_BENCH=OFF "${launcher[@]}"
quiet build cmake --build "$out" --parallel "$jobs"
if $desktop; then
    step "Installer"
    quiet installer cmake --build "$out" --target installer
    ls "$out"/Salvora-Setup-*.exe
fi

# --- Wine: a prefix of its own, headless, started once --------------------------------------------------
export WINEPREFIX=$out/wine WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d" WINEARCH=win64
unset DISPLAY WAYLAND_DISPLAY
step "Wine"
# One server for all the test processes, kept for ten minutes of idleness; one already running for
# this prefix (status 2) serves as well.
mkdir -p "$WINEPREFIX"
wineserver -p 600 || [ $? -eq 2 ]
quiet wineboot wineboot -u

# The tests run one after the other; each failure is named, and the run ends with the list of them.
trap - ERR
failed=()

step "Core tests"
# Every core test in one Wine process: each start of a Windows program under Wine takes time and, rarely,
# fails before the program runs at all (once in some 700 starts here, with no output), which says
# nothing about the tests. A failing test is listed with its output; the full run is in tests.log.
(cd "$out/tests" && timeout 1200 wine core_tests.exe --gtest_brief=1) >"$out/tests.log" 2>&1 ||
    failed+=("core tests (build-windows/tests.log)")
grep -E "^\[  (FAILED|PASSED|SKIPPED) *\]|Failure|Skipped|^\[==========\]" "$out/tests.log" || true

if $desktop; then
    step "Screen tests"
    scripts/screen-tests-windows.sh || failed+=("screen tests")
fi

step "Smoke test"
scripts/smoke-windows.sh "$@" || failed+=("smoke test")
wineserver -k || true

if $desktop; then
    step "Desktop run"
    scripts/desktop-windows.sh || failed+=("desktop run")
fi

step "Done"
if [ ${#failed[@]} -gt 0 ]; then
    printf 'test-windows: FAILED: %s\n' "${failed[@]}" >&2
    exit 1
fi
echo "test-windows: every Windows test passed"
