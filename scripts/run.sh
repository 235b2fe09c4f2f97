#!/usr/bin/env bash
# Builds the application alone (no tests, no benchmarks) and starts it. The first run creates the
# delivered database.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/build.sh salvora
export SALVORA_HOME="${SALVORA_HOME:-$HOME/.local/share/salvora}"
mkdir -p "$SALVORA_HOME"
if [ ! -e "$SALVORA_HOME/SecureDB5.exe" ] && [ ! -e "$SALVORA_HOME/DBSalv5.accdb" ]; then
    build/salvora init
fi
exec build/salvora "$@"
