#!/usr/bin/env bash
# Sets up, builds and runs every test. Pass "asan" to use the sanitizer build.
set -euo pipefail
cd "$(dirname "$0")"
source tools/setup.sh
preset="${1:-default}"
rivo_install_packages
rivo_build "$preset"
ctest --preset "$preset"
