#!/usr/bin/env bash
# Installs what is missing, builds and starts VELTRANE.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh --gui
scripts/build.sh
exec "${BUILD_DIR:-build}/bin/veltrane" "$@"
