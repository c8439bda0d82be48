#!/usr/bin/env bash
# Fuzzes the number reader with libFuzzer for a while (seconds, default 60),
# in a clang build of its own (build-fuzz/). A finding is written as crash-*.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
for p in clang libclang-rt-14-dev; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || {
        SUDO=""; [ "$(id -u)" -ne 0 ] && SUDO="sudo"
        $SUDO apt-get install -y -qq --no-install-recommends "$p"
    }
done
BUILD_DIR="${FUZZ_BUILD_DIR:-build-fuzz}"
cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_FLAGS="-fsanitize=fuzzer-no-link,address,undefined" -DVELTRANE_FUZZ=ON \
    -DVELTRANE_BUILD_BENCH=OFF >/dev/null
cmake --build "$BUILD_DIR" --target fuzz_letture
mkdir -p "$BUILD_DIR/corpus"
"$BUILD_DIR/bin/fuzz_letture" -max_total_time="${1:-60}" -max_len=64 "$BUILD_DIR/corpus"
