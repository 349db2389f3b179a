#!/usr/bin/env bash
# Plays the window example of engine/sdl/README.md as it stands there: its script, its command
# line and its check that the click changed the picture. Only the paths move into a folder of the
# test's own, and xvfb-run picks a free display number (-a), as tests run side by side.
set -euo pipefail
rivo="$(realpath "$1")"
readme="$(realpath "$2")"
if ! command -v xvfb-run >/dev/null 2>&1; then
	echo "xvfb-run is missing (Debian packages xvfb and xauth): skipped"
	exit 77
fi
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export RIVO_DATA_DIR="$work/data"

# The here-document that writes the script, without its first and last lines.
sed -n "/^cat > \/tmp\/click.txt <<'END'\$/,/^END\$/p" "$readme" | sed '1d;$d' >"$work/click.txt"
run="$(grep -m1 '^xvfb-run .*--script /tmp/click.txt' "$readme" || true)"
check="$(grep -m1 '^cmp build/screenshots/' "$readme" | sed 's/ *#.*$//' || true)"
if [ ! -s "$work/click.txt" ] || [ -z "$run" ] || [ -z "$check" ]; then
	echo "FAIL: the example (script, xvfb-run line, cmp line) is not in $readme"
	exit 1
fi
run="${run/#xvfb-run /xvfb-run -a }"
run="${run//.\/build\/app\/rivo/\"\$rivo\"}"
run="${run//\/tmp\/click.txt/\"\$work\/click.txt\"}"

cd "$work"
echo "+ $run"
eval "timeout 120 $run"
# The example says the two pictures differ: cmp answers 1.
status=0
eval "$check" || status=$?
if [ "$status" -ne 1 ]; then
	echo "FAIL: '$check' answered $status; the README says the pictures differ"
	exit 1
fi
# The showcase moves, so the pictures differ anyway: the log says whether the click hit the button.
if ! grep -q -x 'Demo: button clicked (1)' "$RIVO_DATA_DIR/rivo.log"; then
	echo "FAIL: the scripted click did not press the showcase's button"
	exit 1
fi
