#!/usr/bin/env bash
# Installs the Debian 12 packages the build needs (only the missing ones), then configures and
# builds the project with the given preset. Sourced by play.sh and test.sh.
set -euo pipefail

RIVO_PACKAGES=(
	cmake ninja-build g++ pkg-config
	libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev libsdl2-mixer-dev
	nlohmann-json3-dev libcurl4-openssl-dev libssl-dev libzip-dev
	libgtest-dev libgmock-dev libbenchmark-dev libcpp-httplib-dev
)

rivo_install_packages() {
	local missing=()
	local pkg
	for pkg in "${RIVO_PACKAGES[@]}" "$@"; do
		if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed'; then
			missing+=("$pkg")
		fi
	done
	[ ${#missing[@]} -eq 0 ] && return 0
	echo "Installing Debian packages: ${missing[*]}"
	local sudo=()
	if [ "$(id -u)" -ne 0 ]; then
		if ! command -v sudo >/dev/null 2>&1; then
			echo "error: these packages are missing and sudo is not available: ${missing[*]}" >&2
			return 1
		fi
		sudo=(sudo)
	fi
	"${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -q
	"${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
}

rivo_build() {
	local preset="$1"
	local root
	root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
	cd "$root"
	cmake --preset "$preset" >/dev/null
	# Machines are shared: at most 8 jobs unless RIVO_JOBS says otherwise.
	local jobs="${RIVO_JOBS:-$(nproc)}"
	if [ -z "${RIVO_JOBS:-}" ] && [ "$jobs" -gt 8 ]; then jobs=8; fi
	cmake --build --preset "$preset" -j "$jobs"
}
