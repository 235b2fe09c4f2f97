#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, when any is missing.
# `setup.sh windows`: those of the Windows cross build and its tests under Wine instead.
set -euo pipefail

packages=(cmake ninja-build g++ pkg-config qt6-base-dev libgl-dev libsqlite3-dev libsodium-dev
          googletest libgtest-dev libgmock-dev libbenchmark-dev libqrencode-dev poppler-utils zbar-tools
          sqlite3 xvfb xauth openbox xdotool x11-utils fonts-dejavu-core)
if [ "${1:-}" = windows ]; then
    # dpkg-dev unpacks source packages; tcl and make generate SQLite's single source file; the autotools
    # make libsodium's configure script (Debian's source carries none); Qt for Windows is built with the
    # host's Qt tools; nsis makes the installer; faketime holds the clock still while the smoke test
    # writes crediting files; poppler-utils and zbar-tools read its PDF files back; the desktop run
    # needs an X server, a window manager, xdotool and screenshots (xwd, ImageMagick).
    packages=(cmake ninja-build make gcc pkg-config dpkg-dev xz-utils tcl autoconf automake libtool mingw-w64
              wine wine64 googletest python3 faketime qt6-base-dev qt6-base-dev-tools fonts-dejavu-core nsis
              poppler-utils zbar-tools xvfb xauth openbox xdotool x11-utils x11-apps imagemagick)
fi

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

cmd="apt-get update && DEBIAN_FRONTEND=noninteractive apt-get install -y ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then
    bash -c "$cmd"
elif command -v sudo >/dev/null 2>&1; then
    sudo bash -c "$cmd"
else
    echo "These packages are missing. Install them as root, then run this again:" >&2
    echo "  $cmd" >&2
    exit 1
fi
