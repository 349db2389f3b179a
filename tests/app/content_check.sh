#!/usr/bin/env bash
# The window checks the content while it opens: a broken asset still gets its one diagnostic on
# the console before the title shows, and an asset that would break a rule is left out.
#   content_check.sh RIVO RESOURCES
set -euo pipefail
rivo="$1"
resources="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() {
	echo "FAIL: $*"
	echo "--- console"
	cat "$work/console" || true
	exit 1
}

cp -r "$resources" "$work/resources"
printf '{"type": "BattleHolder", "enemyGroups": [], "rewards": []}' >"$work/resources/Battles/1Bosses.json"
printf '{"type": "RelicHolder", "name": ' >"$work/resources/Relics/Broken.json"
export RIVO_RESOURCE_DIR="$work/resources" RIVO_DATA_DIR="$work/data" RIVO_STARTUP_PROBE=1
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
timeout 120 "$rivo" >"$work/console" 2>&1 || fail "the window run failed"
grep -q -x 'Rivo: title presented' "$work/console" || fail "no title"
once() {
	[ "$(grep -c -F -e "$1" "$work/console")" -eq 1 ] || fail "expected once on the console: $1"
}
once '[error] Battles/1Bosses.json: enemyGroups: empty'
once '[error] Relics/Broken.json: malformed JSON'
once '[warning] Content left out: Battles/1Bosses'
once 'content problem(s) found at start'
