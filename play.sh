#!/usr/bin/env bash
# Sets up, builds and starts the game.
set -euo pipefail
cd "$(dirname "$0")"
source tools/setup.sh
rivo_install_packages
rivo_build default
exec ./build/app/rivo "$@"
