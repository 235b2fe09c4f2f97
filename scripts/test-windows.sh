#!/usr/bin/env bash
# Cross-builds the core, the batch front end and the core tests for 64-bit Windows into build-windows/
# (build-windows/salvora.exe: no desktop application, no PDF output), runs the tests under Wine and a
# smoke test that compares a crediting file written by salvora.exe with the Linux build's.
# SQLite and libsodium are built from Debian's source packages, GoogleTest from Debian's googletest
# sources; everything downloaded or built stays below build-windows/. Finished steps are reused.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
out=$root/build-windows
third=$out/third-party
prefix=$third/prefix
host=x86_64-w64-mingw32
jobs=$(nproc)
started=$SECONDS

step() { echo "== $* ($((SECONDS - started)) s)"; }

scripts/setup.sh windows
mkdir -p "$third/sources" "$prefix/include" "$prefix/lib"

# --- Debian source packages through a private apt configuration -------------------------------------
apt_dir=$third/apt
apt_options=(-o "Dir::Etc::SourceList=$apt_dir/sources.list" -o "Dir::Etc::SourceParts=$apt_dir/sources.list.d"
             -o "Dir::State::Lists=$apt_dir/lists" -o "Dir::Cache=$apt_dir/cache"
             -o "APT::Sandbox::User=root")

# The source entries of the Debian archives the machine already installs from.
write_source_entries() {
    mkdir -p "$apt_dir/sources.list.d" "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial"
    : >"$apt_dir/sources.list"
    if [ -f /etc/apt/sources.list ]; then
        sed -n 's/^deb \(.*debian.*\)$/deb-src \1/p' /etc/apt/sources.list >>"$apt_dir/sources.list"
    fi
    for list in /etc/apt/sources.list.d/*.list; do
        [ -f "$list" ] && sed -n 's/^deb \(.*debian.*\)$/deb-src \1/p' "$list" >>"$apt_dir/sources.list"
    done
    for sources in /etc/apt/sources.list.d/*.sources; do
        [ -f "$sources" ] || continue
        awk 'BEGIN { RS = ""; ORS = "\n\n" }
             /(^|\n)Types:[^\n]*deb([ \n]|$)/ && /(^|\n)URIs:[^\n]*debian/ {
                 sub(/(^|\n)Types:[^\n]*/, "\nTypes: deb-src"); sub(/^\n/, ""); print }' \
            "$sources" >"$apt_dir/sources.list.d/$(basename "$sources")"
    done
}

# Unpacks a source package into third-party/sources/<package>; prints the folder.
fetch_source() {
    local package=$1 folder=$third/sources/$1
    if [ ! -f "$folder/.unpacked" ]; then
        [ -d "$apt_dir/lists" ] && ls "$apt_dir/lists/"*Sources* >/dev/null 2>&1 || {
            write_source_entries
            apt-get "${apt_options[@]}" -q update >&2
        }
        rm -rf "$folder" && mkdir -p "$folder"
        # A mirror may serve the package's upstream tarball but not its Debian part: the upstream
        # sources are then unpacked as they are (the library is built without Debian's patches).
        if ! (cd "$folder" && apt-get "${apt_options[@]}" -q source "$package" >&2); then
            local tarball
            tarball=$(find "$folder" -maxdepth 1 -name "*.orig.tar.*" | head -1)
            [ -n "$tarball" ] || { echo "the sources of $package cannot be fetched" >&2; exit 1; }
            echo "Debian's part of $package is missing on the mirror: its upstream sources are used" >&2
            tar -xf "$tarball" -C "$folder"
        fi
        touch "$folder/.unpacked"
    fi
    find "$folder" -mindepth 1 -maxdepth 1 -type d | head -1
}

# --- SQLite: the single-file amalgamation, generated on the build machine, compiled once --------------
build_sqlite() {
    [ -f "$prefix/lib/libsqlite3.a" ] && return
    step "SQLite"
    local source generated=$third/sqlite-generate
    source=$(fetch_source sqlite3)
    rm -rf "$generated" && mkdir -p "$generated"
    (cd "$generated" && "$source/configure" --disable-tcl >/dev/null && make -s sqlite3.c sqlite3.h >/dev/null)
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
    source=$(fetch_source libsodium)
    [ -x "$source/configure" ] || (cd "$source" && autoreconf -fi >/dev/null 2>&1)
    rm -rf "$work" && mkdir -p "$work"
    (cd "$work" && CC="$host-gcc-posix" "$source/configure" --host="$host" --prefix="$prefix" --disable-shared \
        --enable-static --enable-minimal --disable-ssp --disable-dependency-tracking >/dev/null &&
        make -s -j"$jobs" >/dev/null && make -s install >/dev/null)
    # The static library's users must not expect DLL imports.
    sed -i 's/^Cflags: \(.*\)$/Cflags: \1 -DSODIUM_STATIC/' "$prefix/lib/pkgconfig/libsodium.pc"
}

# --- GoogleTest from Debian's googletest sources ---------------------------------------------------------
build_googletest() {
    [ -f "$prefix/lib/libgtest.a" ] && return
    step "GoogleTest"
    cmake -S /usr/src/googletest -B "$third/googletest-build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64.cmake" -DCMAKE_INSTALL_PREFIX="$prefix" \
        -DBUILD_GMOCK=OFF -DINSTALL_GTEST=ON >/dev/null
    cmake --build "$third/googletest-build" --parallel "$jobs" >/dev/null
    cmake --install "$third/googletest-build" >/dev/null
}

# --- libqrencode: static, the library alone -------------------------------------------------------------
build_qrencode() {
    [ -f "$prefix/lib/libqrencode.a" ] && return
    step "libqrencode"
    local source
    source=$(fetch_source qrencode)
    cmake -S "$source" -B "$third/qrencode-build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64.cmake" -DCMAKE_INSTALL_PREFIX="$prefix" \
        -DBUILD_SHARED_LIBS=OFF -DWITH_TOOLS=OFF -DWITH_TESTS=OFF -DWITHOUT_PNG=ON >/dev/null
    cmake --build "$third/qrencode-build" --parallel "$jobs" >/dev/null
    cmake --install "$third/qrencode-build" >/dev/null
}

build_sqlite
build_sodium
build_googletest
build_qrencode

# --- Salvora for Windows ---------------------------------------------------------------------------------
step "Salvora"
launcher=()
if command -v ccache >/dev/null 2>&1; then
    export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$(cd .. && pwd)}"
    launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
export PKG_CONFIG_LIBDIR=$prefix/lib/pkgconfig PKG_CONFIG_PATH=
cmake -S . -B "$out" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64.cmake" \
    -DCMAKE_FIND_ROOT_PATH="$prefix" -DSALVORA_QT=OFF -DSALVORA_BENCH=OFF "${launcher[@]}" >/dev/null
cmake --build "$out" --parallel "$jobs"

# --- Wine: a prefix of its own, headless, started once --------------------------------------------------
export WINEPREFIX=$out/wine WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" WINEARCH=win64
unset DISPLAY WAYLAND_DISPLAY
step "Wine"
# One server for all the test processes, kept for ten minutes of idleness; one already running for
# this prefix (status 2) serves as well.
mkdir -p "$WINEPREFIX"
wineserver -p 600 || [ $? -eq 2 ]
wineboot -u

step "Tests"
status=0
# Every core test in one Wine process: each start of a Windows program under Wine takes time and, rarely,
# fails before the program runs at all (once in some 700 starts here, with no output), which says
# nothing about the tests. A failing test is listed with its output; the full run is in tests.log.
(cd "$out/tests" && timeout 1200 wine core_tests.exe --gtest_brief=1) >"$out/tests.log" 2>&1 || status=1
grep -E "^\[  (FAILED|PASSED|SKIPPED) *\]|Failure|Skipped|^\[==========\]" "$out/tests.log" || true

step "Smoke test"
scripts/smoke-windows.sh || status=1

wineserver -k || true
step "Done, status $status"
exit $status
