#!/usr/bin/env bash
# tools/setup.sh's package step on a machine where packages are missing, with stand-ins for the
# system's commands (id, dpkg-query, sudo, apt-get), so nothing is installed for real:
#   as root            apt-get installs exactly the missing packages
#   user with sudo     the same through sudo
#   user, no sudo      one line naming the apt-get command to run as root, and nothing run
#   user, sudo refused the same line after sudo's own complaint, and a failed status
set -uo pipefail
setup="$(realpath "$1")"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
	echo "FAIL ($case): $*"
	failures=$((failures + 1))
}

# A bin folder with only what setup.sh needs, so the machine's own sudo, node and npm stay hidden.
# dpkg-query says every package but those listed in $work/missing is installed.
make_bin() {
	local uid="$1" sudo="$2"
	rm -rf "$work/bin" "$work/calls"
	mkdir -p "$work/bin"
	for tool in bash grep cat env; do ln -s "$(command -v "$tool")" "$work/bin/$tool"; done
	printf '#!/bin/bash\n[ "$1" = -u ] && echo %s || echo tester\n' "$uid" >"$work/bin/id"
	printf '#!/bin/bash\nfor p; do :; done\ngrep -qx -- "$p" %q && exit 1\nprintf "install ok installed"\n' \
		"$work/missing" >"$work/bin/dpkg-query"
	printf '#!/bin/bash\necho "apt-get $*" >>%q\n' "$work/calls" >"$work/bin/apt-get"
	printf '#!/bin/bash\necho node\n' >"$work/bin/node"
	printf '#!/bin/bash\necho npm\n' >"$work/bin/npm"
	case "$sudo" in
	yes) printf '#!/bin/bash\necho "sudo $*" >>%q\nexec "$@"\n' "$work/calls" >"$work/bin/sudo" ;;
	refused) printf '#!/bin/bash\necho "tester is not in the sudoers file." >&2\nexit 1\n' >"$work/bin/sudo" ;;
	esac
	chmod +x "$work/bin"/*
}

run_setup() {
	PATH="$work/bin" bash -c 'source "$1" && rivo_install_packages' _ "$setup" >"$work/out" 2>"$work/err"
}

printf 'libsdl2-dev\nfonts-bebas-neue\n' >"$work/missing"
wanted='apt-get update && apt-get install -y --no-install-recommends libsdl2-dev fonts-bebas-neue'

case="as root"
make_bin 0 no
run_setup || fail "status $?"
grep -q -x 'apt-get install -y -q --no-install-recommends libsdl2-dev fonts-bebas-neue' "$work/calls" ||
	fail "apt-get was not asked for exactly the missing packages: $(cat "$work/calls")"

case="user with sudo"
make_bin 1000 yes
run_setup || fail "status $?"
grep -q -x 'sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends libsdl2-dev fonts-bebas-neue' \
	"$work/calls" || fail "the install did not go through sudo: $(cat "$work/calls")"

case="user without sudo"
make_bin 1000 no
if run_setup; then fail "it went on"; fi
[ "$(cat "$work/err")" = "Rivo needs Debian packages that are missing; as root, run: $wanted" ] ||
	fail "said: $(cat "$work/err")"
[ ! -s "$work/out" ] || fail "said more: $(cat "$work/out")"
[ ! -e "$work/calls" ] || fail "ran: $(cat "$work/calls")"

case="user refused by sudo"
make_bin 1000 refused
if run_setup; then fail "it went on"; fi
[ "$(tail -n 1 "$work/err")" = "Rivo could not install the Debian packages it needs; as root, run: $wanted" ] ||
	fail "said: $(cat "$work/err")"

case="nothing missing"
: >"$work/missing"
make_bin 1000 no
run_setup || fail "status $?"
[ ! -s "$work/out" ] && [ ! -s "$work/err" ] || fail "said: $(cat "$work/out" "$work/err")"

[ "$failures" -eq 0 ]
