#!/usr/bin/env bash
# The long fuzz search: builds the fuzz preset (clang) and runs every target of tests/fuzz at once
# for the given seconds (default 600), from its seeds and what earlier runs found. A finding fails
# its test and is kept as build-fuzz/findings/<Target>-crash-* (or -leak-, -timeout-); replay it
# with build-fuzz/tests/fuzz/<Target> <file>.
#     tools/fuzz.sh          # ten minutes each
#     tools/fuzz.sh 3600     # an hour each
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-600}"
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "${RIVO_JOBS:-5}"
RIVO_FUZZ_SECONDS="$seconds" ctest --preset fuzz --timeout $((seconds + 600))
