#!/usr/bin/env bash
# Installs the Debian 12 packages the build needs (only the missing ones) and the pinned npm
# packages of the asset pipeline, then configures and builds the project (or some of its targets)
# with the given preset.
# Sourced by play.sh and test.sh.
set -euo pipefail

RIVO_PACKAGES=(
	cmake ninja-build g++ pkg-config
	libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev libsdl2-mixer-dev
	nlohmann-json3-dev libcurl4-openssl-dev libssl-dev libzip-dev
	libgtest-dev libgmock-dev libbenchmark-dev libcpp-httplib-dev
	# Type (resources/Fonts/fonts.json): brush titles, mincho headings, clear card text, numbers.
	fonts-kaushanscript fonts-sawarabi-mincho fonts-aoyagi-kouzan-t fonts-open-sans fonts-bebas-neue
	fonts-ebgaramond fonts-dejavu-core fonts-sawarabi-gothic
	# A virtual display: the tests play the window examples of the READMEs under it.
	xvfb xauth
)

rivo_install_packages() {
	local wanted=("${RIVO_PACKAGES[@]}" "$@")
	# The icon set comes through npm. A machine may already have node and npm from elsewhere
	# (Debian's npm would clash with them), so the Debian packages are only asked for when missing.
	command -v node >/dev/null 2>&1 || wanted+=(nodejs)
	command -v npm >/dev/null 2>&1 || wanted+=(npm)
	local missing=()
	local pkg
	for pkg in "${wanted[@]}"; do
		if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed'; then
			missing+=("$pkg")
		fi
	done
	[ ${#missing[@]} -eq 0 ] && return 0
	# Without root and without a working sudo, say the one command that helps, then stop.
	local as_root="apt-get update && apt-get install -y --no-install-recommends ${missing[*]}"
	local sudo=()
	if [ "$(id -u)" -ne 0 ]; then
		if ! command -v sudo >/dev/null 2>&1; then
			echo "Rivo needs Debian packages that are missing; as root, run: $as_root" >&2
			return 1
		fi
		sudo=(sudo)
	fi
	echo "Installing Debian packages: ${missing[*]}"
	if ! "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -q ||
		! "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"; then
		echo "Rivo could not install the Debian packages it needs; as root, run: $as_root" >&2
		return 1
	fi
}

# Installs tools/node_modules from the committed lock file (exact versions, checked by their
# integrity hashes), unless the same lock file was installed already. Install scripts never run.
rivo_install_npm() {
	local tools
	tools="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
	local stamp="$tools/node_modules/.rivo-installed-lock"
	if [ -f "$tools/node_modules/@iconify-json/game-icons/icons.json" ] && cmp -s "$tools/package-lock.json" "$stamp"; then
		return 0
	fi
	echo "Installing the asset pipeline's npm packages (tools/package-lock.json)"
	(cd "$tools" && npm ci --ignore-scripts --no-audit --no-fund --loglevel=error)
	cp "$tools/package-lock.json" "$stamp"
}

# rivo_build PRESET [TARGET...]: every target unless some are named.
rivo_build() {
	local preset="$1"
	shift
	local targets=()
	if [ $# -gt 0 ]; then targets=(--target "$@"); fi
	local root
	root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
	rivo_install_npm
	cd "$root"
	cmake --preset "$preset" >/dev/null
	# Machines are shared: at most 8 jobs unless RIVO_JOBS says otherwise.
	local jobs="${RIVO_JOBS:-$(nproc)}"
	if [ -z "${RIVO_JOBS:-}" ] && [ "$jobs" -gt 8 ]; then jobs=8; fi
	cmake --build --preset "$preset" -j "$jobs" "${targets[@]}"
}
