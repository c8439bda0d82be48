#!/usr/bin/env bash
# scripts/lsan_retry.sh on ctest runs of stand-in tests: it runs again, once,
# only a test whose one fault was the crash of LeakSanitizer's tracer.
set -euo pipefail
retry="$1"
top=$(mktemp -d)
trap 'rm -rf "$top"' EXIT

# A stand-in test: fake.sh KIND NAME counts its runs in NAME.runs, then
# behaves as KIND says.
cat >"$top/fake.sh" <<'FAKE'
#!/usr/bin/env bash
runs=$(($(cat "$DIR/$2.runs" 2>/dev/null || echo 0) + 1))
echo "$runs" >"$DIR/$2.runs"
tracer() {
    echo "Tracer caught signal 11: addr=0x0 pc=0x7f sp=0x7e"
    echo "==4242==LeakSanitizer has encountered a fatal error."
    echo "==4242==HINT: LeakSanitizer does not work under ptrace (strace, gdb, etc)"
}
case "$1" in
passes) echo "Totals: 3 passed, 0 failed, 0 skipped" ;;
tracer-once) echo "Totals: 57 passed, 0 failed, 0 skipped" && [ "$runs" -gt 1 ] || { tracer; exit 1; } ;;
tracer-always) echo "[  PASSED  ] 4 tests." && tracer && exit 1 ;;
fails) echo "FAIL!  : Prova::caso() Compared values are not the same" && exit 1 ;;
fails-and-tracer) echo "Totals: 56 passed, 1 failed, 0 skipped" && tracer && exit 1 ;;
leaks-and-tracer) echo "ERROR: LeakSanitizer: detected memory leaks" && tracer && exit 1 ;;
esac
FAKE

fallito=0
# scenario NAME EXPECTED-STATUS TEST:KIND:EXPECTED-RUNS...
scenario() {
    local name="$1" expected="$2" dir="$top/$1" status=0
    shift 2
    mkdir -p "$dir"
    for t in "$@"; do
        IFS=: read -r test kind _ <<<"$t"
        printf 'add_test([=[%s]=] "bash" "%s" "%s" "%s")\n' "$test" "$top/fake.sh" "$kind" "${test//\//_}"
        printf 'set_tests_properties([=[%s]=] PROPERTIES ENVIRONMENT "DIR=%s")\n' "$test" "$dir"
    done >"$dir/CTestTestfile.cmake"
    if ctest --test-dir "$dir" --output-on-failure --parallel 4 >"$dir/run.log" 2>&1; then
        echo "$name: the stand-in run passed" && fallito=1 && return
    fi
    "$retry" "$dir" --output-on-failure >"$dir/retry.log" 2>&1 || status=$?
    if [ "$status" -ne "$expected" ]; then
        echo "$name: lsan_retry.sh ended with $status, not $expected" && fallito=1
        cat "$dir/retry.log"
    fi
    for t in "$@"; do
        IFS=: read -r test kind runs <<<"$t"
        local got
        got=$(cat "$dir/${test//\//_}.runs")
        [ "$got" = "$runs" ] || { echo "$name: $test ($kind) ran $got times, not $runs" && fallito=1; }
    done
}

# Test names as GoogleTest gives them, with the characters of a pattern.
scenario alone 0 'Salva.apre/0:passes:1' 'Suite/Tracer.once(1)+[x]:tracer-once:2'
scenario twice 1 'tracer:tracer-always:2'
scenario others 1 'a:passes:1' 'b:tracer-once:2' 'c:fails:1' 'd:fails-and-tracer:1' \
    'e:leaks-and-tracer:1'
grep -q "running each of them once more" "$top/alone/retry.log" ||
    { echo "alone: the rerun is not said" && fallito=1; }
grep -q "Failed, not run again: c d e" "$top/others/retry.log" ||
    { echo "others: the failures not run again are not named" && fallito=1; }
exit "$fallito"
