#!/usr/bin/env bash
# Configures and builds into build/ (set-up included): everything, or only the targets named
# (scripts/run.sh builds the application alone).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
launcher=()
# ccache, when present, lets several work trees of the project share their compiled objects.
if command -v ccache >/dev/null 2>&1; then
    export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$(cd .. && pwd)}"
    launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
# Debug information as line tables only: a backtrace still names file and line, and the build takes a
# third less time than with full debug information.
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG" \
    "${launcher[@]}" >/dev/null
targets=()
for target in "$@"; do
    targets+=(--target "$target")
done
cmake --build build --parallel "$(nproc)" "${targets[@]}"
