#!/usr/bin/env bash
# Sets up, builds and runs every test. Pass "asan" to use the sanitizer build.
# Where clang is found (the set-up asks for it), the fuzz targets of tests/fuzz then each run for a
# short while ($RIVO_FUZZ_SECONDS, 30 by default); tools/fuzz.sh runs the long search.
set -euo pipefail
cd "$(dirname "$0")"
source tools/setup.sh
preset="${1:-default}"
rivo_install_packages clang libclang-rt-14-dev
rivo_build "$preset"
ctest --preset "$preset"
if command -v clang++ >/dev/null 2>&1; then
	rivo_build fuzz
	ctest --preset fuzz
fi
