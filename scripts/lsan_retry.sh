#!/usr/bin/env bash
# After a sanitized ctest run in BUILD_DIR that failed: runs once more each
# test whose only fault was LeakSanitizer's own tracer crashing at exit (a
# fault of the sanitizer's runtime on a loaded machine, not of the test), and
# fails when any other failure is left. A test is never run a third time.
# Usage: scripts/lsan_retry.sh BUILD_DIR [more ctest options]
set -euo pipefail
build="$1"
shift
temp="$build/Testing/Temporary"
if [ ! -s "$temp/LastTestsFailed.log" ] || [ ! -f "$temp/LastTest.log" ]; then
    echo "No list of failed tests in $temp: nothing to run again." >&2
    exit 1
fi

# The output ctest kept of one test of the last run.
output_of() {
    awk -v name="$1" '
        /^[0-9]+\/[0-9]+ Test: / { sub(/^[0-9]+\/[0-9]+ Test: /, ""); inside = ($0 == name); next }
        inside && /^<end of output>$/ { inside = 0 }
        inside { print }
    ' "$temp/LastTest.log"
}

# Exactly the tracer's crash: its two lines, and no failed check, no other
# sanitizer report and nothing cut from the output.
tracer_only() {
    local out="$1"
    grep -q 'Tracer caught signal 11' <<<"$out" &&
        grep -q 'LeakSanitizer has encountered a fatal error' <<<"$out" &&
        ! grep -qE '\[  FAILED  \]|^FAIL! |Totals: [0-9]+ passed, [1-9]|ERROR: (Address|Leak)Sanitizer: [a-z]|runtime error:|test output was removed' <<<"$out"
}

again=()
others=()
while IFS= read -r line; do
    name="${line#*:}"
    if tracer_only "$(output_of "$name")"; then again+=("$name"); else others+=("$name"); fi
done <"$temp/LastTestsFailed.log"

status=0
if [ ${#again[@]} -gt 0 ]; then
    echo "LeakSanitizer's tracer crashed at the exit of: ${again[*]}." >&2
    echo "A fault of the sanitizer's runtime under load: running each of them once more." >&2
    pattern=""
    for name in "${again[@]}"; do
        pattern+="${pattern:+|}$(sed 's/[][\\.*^$+?(){}|]/\\&/g' <<<"$name")"
    done
    ctest --test-dir "$build" "$@" -R "^($pattern)\$" || status=1
fi
if [ ${#others[@]} -gt 0 ]; then
    echo "Failed, not run again: ${others[*]}" >&2
    status=1
fi
exit "$status"
