#!/usr/bin/env bash
# Builds a debug copy with AddressSanitizer and UndefinedBehaviorSanitizer
# into build-asan/ (or $BUILD_DIR) and runs every test on it: memory
# errors, leaks and undefined behaviour fail the test that caused them.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
BUILD_DIR="${BUILD_DIR:-build-asan}"
# A sanitized build runs several times slower, the more so on a busy
# machine: every time limit that fails a test that hangs (CTest's, each test
# program's own, Qt Test's 5 minutes a function) is this many times longer.
fattore=4
flags="-fsanitize=address,undefined -fno-omit-frame-pointer"
# Test lists are read when the tests run: a sanitized test program starts
# too slowly for the build's own time limit on a busy machine.
cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
    -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" \
    -DCMAKE_GTEST_DISCOVER_TESTS_DISCOVERY_MODE=PRE_TEST -DVELTRANE_FATTORE_TEMPI="$fattore" >/dev/null
cmake --build "$BUILD_DIR" --parallel "$(nproc)"
export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS="detect_leaks=1${ASAN_OPTIONS:+:$ASAN_OPTIONS}"
export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1${UBSAN_OPTIONS:+:$UBSAN_OPTIONS}"
export QTEST_FUNCTION_TIMEOUT=$((300000 * fattore)) # ms
# The whole output of a failed test is kept: its last lines tell a crash of
# LeakSanitizer's own tracer from a fault of the test.
opts=(--output-on-failure --test-output-size-failed 50000000 --timeout $((1500 * fattore)))
ctest --test-dir "$BUILD_DIR" "${opts[@]}" --parallel "$(nproc)" ||
    scripts/lsan_retry.sh "$BUILD_DIR" "${opts[@]}"
