#!/usr/bin/env bash
# The seeded sweep of whole runs played by the run bot, headless: for each character, corruption
# 0, 5 and 20 and endless mode (after a victory), RUNS runs (default 200) in JOBS processes
# (default 6), then a summary table. Run from the repository after a build:
#
#   tests/run-sweep.sh                 # the whole sweep
#   RUNS=20 JOBS=4 tests/run-sweep.sh  # a smaller one
#   BUILD=build-asan RUNS=5 tests/run-sweep.sh   # under the sanitizers (cmake --preset asan first)
#
# Every run line goes to $OUT (default build/run-sweep.tsv); a stuck run (the watchdog) or a seed
# whose log does not replay fails its shard and is listed.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD=${BUILD:-build}
RUNS=${RUNS:-200}
JOBS=${JOBS:-6}
CHAIN=${CHAIN:-10}
OUT=${OUT:-$BUILD/run-sweep.tsv}
BIN=$BUILD/tests/scenes_tests
[ -x "$BIN" ] || { echo "no $BIN: build first" >&2; exit 1; }
: > "$OUT"
PER=$(( (RUNS + JOBS - 1) / JOBS ))
shards=()
for character in 1 2; do
	for mode in 0 5 20 endless; do
		corruption=$mode; endless=0
		[ "$mode" = endless ] && { corruption=0; endless=1; }
		for (( first = 1; first <= RUNS; first += PER )); do
			count=$(( RUNS - first + 1 < PER ? RUNS - first + 1 : PER ))
			shards+=("$character $corruption $endless $first $count")
		done
	done
done
start=$(date +%s)
failed=0
printf '%s\n' "${shards[@]}" | xargs -P "$JOBS" -L 1 bash -c '
	part="$0.part.$1.$2.$3.$4"
	RIVO_SWEEP_OUT="$part" RIVO_SWEEP_CHARACTER=$1 RIVO_SWEEP_CORRUPTION=$2 RIVO_SWEEP_ENDLESS=$3 \
	RIVO_SWEEP_FIRST=$4 RIVO_SWEEP_COUNT=$5 RIVO_SWEEP_CHAIN='"$CHAIN"' \
	"'"$BIN"'" --gtest_filter=RunSweep.Shard > "$part.log" 2>&1 || { echo "shard $* failed: $part.log"; exit 1; }
	rm -f "$part.log"
' "$OUT" || failed=1
for part in "$OUT".part.*; do
	case "$part" in *.log) ;; *) [ -f "$part" ] && cat "$part" >> "$OUT"; rm -f "$part";; esac
done
echo "sweep: $(wc -l < "$OUT") runs in $(( $(date +%s) - start )) s ($JOBS processes); lines in $OUT"
awk -F'\t' '
function median(list, n,   i, j, t) {
	for (i = 2; i <= n; ++i) { t = list[i]; for (j = i - 1; j >= 1 && list[j] > t; --j) list[j + 1] = list[j]; list[j + 1] = t }
	return n == 0 ? 0 : (n % 2 ? list[(n + 1) / 2] : (list[n / 2] + list[n / 2 + 1]) / 2)
}
{
	key = ($1 == 1 ? "Accursed" : "Huntress") " " ($3 == 1 ? "endless" : "c" $2)
	if (!(key in runs)) order[++keys] = key
	runs[key]++
	if ($5 == "victory") wins[key]++
	else if ($5 == "defeat") deaths[key, $6 + 0]++
	else stuck[key]++
	if ($12 != "same") differs[key]++
	n[key]++; game[key, n[key]] = $10; wall[key, n[key]] = $11
	battles[key] += $8
}
END {
	printf "%-18s %5s %5s %7s %7s %7s %7s %7s %7s %6s %9s %9s %8s\n", "character mode", "runs", "wins", "death1", "death2", "death3", "death4", "death5", "stuck", "replay", "med game", "med wall", "battles"
	for (k = 1; k <= keys; ++k) {
		key = order[k]; m = n[key]
		for (i = 1; i <= m; ++i) { g[i] = game[key, i]; w[i] = wall[key, i] }
		printf "%-18s %5d %5d %7d %7d %7d %7d %7d %7d %6s %8.0fs %8.2fs %8.1f\n", key, runs[key], wins[key], deaths[key, 1], deaths[key, 2], deaths[key, 3], deaths[key, 4], deaths[key, 5], stuck[key], (differs[key] ? differs[key] " diff" : "same"), median(g, m), median(w, m), battles[key] / runs[key]
	}
}' "$OUT"
grep -P '\tstuck\t' "$OUT" | cut -f1-4,13 | sed 's/^/stuck: /' || true
exit $failed
