#!/usr/bin/env bash
# Sets up, builds and starts the game.
set -euo pipefail
cd "$(dirname "$0")"
# The game opens a window: say so at once on a machine without a display.
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${SDL_VIDEODRIVER:-}" ] && [[ " $* " != *" --headless "* ]]; then
	echo 'Rivo needs a display and none was found (DISPLAY is not set); without a screen, run: xvfb-run -s "-screen 0 1920x1080x24" ./play.sh' >&2
	exit 1
fi
source tools/setup.sh
rivo_install_packages
rivo_build default
exec ./build/app/rivo "$@"
