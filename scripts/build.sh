#!/usr/bin/env bash
# Configures and builds everything into build/ (set-up included).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
launcher=()
# ccache, when present, lets several work trees of the project share their compiled objects.
if command -v ccache >/dev/null 2>&1; then
    export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$(cd .. && pwd)}"
    launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${launcher[@]}" >/dev/null
cmake --build build --parallel "$(nproc)"
