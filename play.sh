#!/usr/bin/env bash
# Sets up, builds the game (not the tests and benchmarks) and starts it.
set -euo pipefail
cd "$(dirname "$0")"
# The game opens a window: say so at once on a machine without a display (before a long build).
needs_window=yes
for arg in "$@"; do
	case "$arg" in --headless | --help | -h) needs_window=no ;; esac
done
if [ "$needs_window" = yes ] && [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${SDL_VIDEODRIVER:-}" ]; then
	# The same line as the game's own (app/ConsoleLog.h).
	echo 'Rivo needs a display and none was found (DISPLAY is not set). Without one, ./play.sh --headless checks that the game runs; for scripted screenshots (not play), install a virtual display as root (apt-get install xvfb xauth) and run: xvfb-run -s "-screen 0 1920x1080x24" ./play.sh --script FILE (engine/sdl/README.md)' >&2
	exit 1
fi
source tools/setup.sh
rivo_install_packages
rivo_build default rivo
exec ./build/app/rivo "$@"
