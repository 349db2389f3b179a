#!/usr/bin/env bash
# The console of a run shows its start-up line and warnings only; rivo.log in the data folder holds
# every line, and the previous runs' files are kept beside it; --verbose shows everything.
#   console.sh headless RIVO   the display-free check, twice (quiet, then verbose)
#   console.sh window RIVO     a few seconds of the game under a virtual display of its own
set -euo pipefail
mode="$1"
rivo="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export RIVO_DATA_DIR="$work/data"
fail() {
	echo "FAIL: $*"
	echo "--- console"
	cat "$work/console" || true
	echo "--- rivo.log"
	cat "$RIVO_DATA_DIR/rivo.log" || true
	exit 1
}

# Every console line is the start-up line, the headless check's result or a warning or error.
quiet_console() {
	local most="$1"
	local lines
	lines="$(wc -l <"$work/console")"
	[ "$lines" -le "$most" ] || fail "$lines console lines, expected at most $most"
	if grep -v -E '^(Rivo: debug log in .*/rivo\.log( \(--verbose shows it here too\))?|Rivo: scene Headless Check done after [0-9]+ frames|\[warning\] .*|\[error\] .*)$' \
		"$work/console"; then
		fail "a debug line reached the console"
	fi
	grep -q -F "Rivo: debug log in $RIVO_DATA_DIR/rivo.log" "$work/console" || fail "the console does not say where the log is"
}

case "$mode" in
headless)
	"$rivo" --headless >"$work/console" 2>&1 || fail "the headless run failed"
	quiet_console 3
	# The result line names the scene that ran.
	grep -q -x 'Rivo: scene Headless Check done after [0-9]* frames' "$work/console" || fail "the console misses the result line"
	grep -q -x 'Rivo: engine running headless' "$RIVO_DATA_DIR/rivo.log" || fail "rivo.log misses the debug lines"
	"$rivo" --headless --verbose >"$work/console" 2>&1 || fail "the verbose run failed"
	grep -q -x 'Rivo: engine running headless' "$work/console" || fail "--verbose does not show the debug lines"
	[ "$(grep -c -x 'Rivo: scene Headless Check done after [0-9]* frames' "$work/console")" -eq 1 ] ||
		fail "--verbose shows the result line more than once"
	grep -q -x 'Rivo: engine running headless' "$RIVO_DATA_DIR/rivo.log.1" || fail "the previous run's log was not kept"
	;;
window)
	if ! command -v xvfb-run >/dev/null 2>&1; then
		echo "xvfb-run is missing (Debian packages xvfb and xauth): skipped"
		exit 77
	fi
	printf '6.0 quit\n' >"$work/quit.txt"
	timeout 120 xvfb-run -a -s "-screen 0 1920x1080x24" "$rivo" --script "$work/quit.txt" >"$work/console" 2>&1 ||
		fail "the window run failed"
	quiet_console 5
	grep -q '^Window: ' "$RIVO_DATA_DIR/rivo.log" || fail "rivo.log misses the window's start-up line"
	# What the console shows is in the file too.
	if grep -E '^\[(warning|error)\] ' "$work/console" | grep -v -x -F -f "$RIVO_DATA_DIR/rivo.log"; then
		fail "a console line is missing from rivo.log"
	fi
	;;
*)
	echo "usage: console.sh headless|window RIVO" >&2
	exit 2
	;;
esac
