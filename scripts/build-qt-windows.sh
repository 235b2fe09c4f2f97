#!/usr/bin/env bash
# Builds the static Qt for 64-bit Windows that the Windows build of Salvora links, from Debian's qt6-base
# source package (the version of the machine's own Qt tools, whose moc, rcc and uic it uses), and installs
# it into a cache outside the clone:
#   ${XDG_CACHE_HOME:-$HOME/.cache}/salvora/qt-<Qt version>-<compiler>-<options hash>
# Every later build on the machine takes it from there; a change of the Qt version, the compiler or the
# options below gives a new folder. Prints the installed folder on its last line of output.
# The build takes some 35-40 minutes of two cores (run it with nice on a shared machine); its log is kept
# in the installed folder.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
host=x86_64-w64-mingw32
cache=${XDG_CACHE_HOME:-$HOME/.cache}/salvora
jobs=$(nproc)

qt_package_version=$(dpkg-query -W -f='${Version}' qt6-base-dev-tools 2>/dev/null) ||
    { echo "Qt for Windows: the package qt6-base-dev-tools (the host's moc, rcc, uic) is not installed" >&2; exit 1; }
qt_version=${qt_package_version%%+*}
command -v "$host-g++-posix" >/dev/null ||
    { echo "Qt for Windows: $host-g++-posix is missing (Debian package mingw-w64)" >&2; exit 1; }
compiler=gcc$("$host-g++-posix" -dumpfullversion)
compiler_packages=$(dpkg-query -W -f='${Package} ${Version}\n' g++-mingw-w64-x86-64-posix mingw-w64-x86-64-dev)

# Only what Salvora uses: Core, Gui, Widgets, PrintSupport and Test, with the Windows platform plugin and
# styles, and the offscreen platform (with the bundled FreeType) for the screen tests. The host's tools
# build the code generated at build time.
#  - tabletevent: Debian's source drops the Wintab headers the Windows platform plugin needs for it.
#  - dynamicgl: with OpenGL off it must be off too, or the Windows platform plugin does not compile.
options=(
    -DCMAKE_BUILD_TYPE=Release
    -DBUILD_SHARED_LIBS=OFF
    -DQT_HOST_PATH=/usr
    -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake
    -DQT_BUILD_EXAMPLES=OFF
    -DQT_BUILD_TESTS=OFF
    -DFEATURE_sql=OFF
    -DFEATURE_network=OFF
    -DFEATURE_dbus=OFF
    -DFEATURE_concurrent=OFF
    -DFEATURE_xml=OFF
    -DFEATURE_opengl=OFF
    -DFEATURE_dynamicgl=OFF
    -DFEATURE_vulkan=OFF
    -DFEATURE_direct2d=OFF
    -DFEATURE_tabletevent=OFF
    -DFEATURE_jpeg=OFF
    -DFEATURE_gif=OFF
    -DFEATURE_icu=OFF
    -DFEATURE_freetype=ON
    -DFEATURE_system_freetype=OFF
    -DFEATURE_system_harfbuzz=OFF
    -DFEATURE_system_zlib=OFF
    -DFEATURE_system_png=OFF
    -DFEATURE_system_pcre2=OFF
    -DFEATURE_system_doubleconversion=OFF
    -DFEATURE_zstd=OFF
)

# The cross toolchain of the Qt build: Debian's POSIX-threads MinGW-w64 compilers, target libraries
# only from the compiler's own folder.
toolchain_text="set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(CMAKE_C_COMPILER $host-gcc-posix)
set(CMAKE_CXX_COMPILER $host-g++-posix)
set(CMAKE_RC_COMPILER $host-windres)
set(CMAKE_FIND_ROOT_PATH /usr/$host)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
"

key=$(printf '%s\n' "$qt_package_version" "$compiler_packages" "${options[@]}" "$toolchain_text" |
    sha256sum | cut -c1-12)
prefix=$cache/qt-$qt_version-$compiler-$key
if [ -f "$prefix/.complete" ]; then
    echo "$prefix"
    exit 0
fi

mkdir -p "$cache"
# One build per key at a time: a second caller waits for the first and then takes its result.
exec 9>"$cache/qt-$key.lock"
flock -n 9 || { echo "Qt for Windows: waiting for another build of $prefix" >&2; flock 9; }
if [ -f "$prefix/.complete" ]; then
    echo "$prefix"
    exit 0
fi

work=$cache/qt-work-$key
log=$work/build.log
started=$SECONDS
mkdir -p "$work"
echo "Qt for Windows: building $qt_package_version into $prefix (some 35-40 minutes on two cores; log: $log)" >&2

fail() {
    echo "Qt for Windows: $1 failed; the last lines of $log:" >&2
    tail -n 40 "$log" >&2
    exit 1
}

export debian_source_dir=$cache/apt
# shellcheck source=scripts/debian-source.sh
source "$root/scripts/debian-source.sh"
source_dir=$(fetch_source "qt6-base=$qt_package_version" "$work/source" 2>>"$log") || fail "fetching the qt6-base source"

# A build cut short (a machine switched off) goes on where it stopped: the folder holds this key only.
if [ ! -f "$work/build/build.ninja" ]; then
    printf '%s' "$toolchain_text" >"$work/toolchain.cmake"
    rm -rf "$work/build"
    cmake -S "$source_dir" -B "$work/build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$work/toolchain.cmake" \
        -DCMAKE_INSTALL_PREFIX="$prefix" "${options[@]}" >>"$log" 2>&1 || fail "configuring Qt"
fi
rm -rf "$prefix"
cmake --build "$work/build" --parallel "$jobs" >>"$log" 2>&1 || fail "building Qt"
cmake --install "$work/build" >>"$log" 2>&1 || fail "installing Qt"

echo "Qt for Windows: built in $(((SECONDS - started) / 60)) min $(((SECONDS - started) % 60)) s" | tee -a "$log" >&2
cp "$log" "$prefix/build.log"
touch "$prefix/.complete"
rm -rf "$work"
echo "$prefix"
