#!/usr/bin/env bash
# Formats every tracked C++ file with clang-format and the repository's
# .clang-format; with --check, changes nothing and fails, naming each place,
# when a file differs from it (scripts/test.sh, so CI, runs the check).
set -euo pipefail
cd "$(dirname "$0")/.."
mapfile -t files < <(git ls-files '*.cpp' '*.h')
if [ "${1:-}" = "--check" ]; then
    if ! clang-format --dry-run -Werror "${files[@]}"; then
        echo "Files differ from .clang-format: run scripts/format.sh and commit the result." >&2
        exit 1
    fi
else
    clang-format -i "${files[@]}"
fi
