#!/usr/bin/env bash
# Installs what is missing, builds what the program needs and starts VELTRANE.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh --gui
# The executable, with the reference database and the help documents it
# depends on; the tests and benchmarks are left to scripts/test.sh.
scripts/build.sh veltrane
exec "${BUILD_DIR:-build}/bin/veltrane" "$@"
