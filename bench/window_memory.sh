#!/usr/bin/env bash
# Resident memory of the window game over a minute of a battle, as a person plays it: a new
# player's name, the first character and region, the first lit node of the map, then cards dragged
# onto the first enemy and END TURN for 60 s. Runs its own virtual display (Xvfb, 1920x1080).
#   bench/window_memory.sh [RIVO]      (default build/app/rivo)
# Prints the peak resident size (VmHWM), the resident size at the end, the part of it that lies
# in the graphics driver's mappings (Mesa/GL/LLVM libraries and /dev/dri), and the processor
# time the game used, the wall time the 90.5 s of game time took (more means animation fell behind
# real time), the renderer and the frames drawn. Without a graphics device the window draws with
# SDL's software renderer (no OpenGL loaded); SDL_RENDER_DRIVER=opengl measures Mesa's software
# OpenGL (llvmpipe) instead. The last frame is
# saved as build/screenshots/window-memory-end.png to show where the minute ended, with the map
# (window-memory-map.png) and the battle's start (window-memory-battle.png) to show the clicks
# reached them.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
rivo="${1:-$here/build/app/rivo}"
command -v Xvfb >/dev/null || { echo "Xvfb is missing (Debian package xvfb)"; exit 77; }
work="$(mktemp -d)"
display=":$((200 + RANDOM % 500))"
Xvfb "$display" -screen 0 1920x1080x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null || true; rm -rf "$work"' EXIT
sleep 1
mkdir -p "$work/data/Data" "$here/build/screenshots"
# A player who has launched before (no first-launch tutorial) and has a name.
printf '{"gameSaved":false,"playerName":"Kenji"}' >"$work/data/Data/saveData.json"
# Window points of a 1632x918 window (85 %% of the 1920x1080 screen).
{
	echo "3.0 click 816 403"   # NEW GAME
	echo "4.5 click 816 433"   # the name field
	echo "5.0 type Kenji"
	echo "6.5 click 1019 601"  # CONFIRM
	echo "8.5 click 1393 770"  # BEGIN with the first character
	echo "11.0 click 288 241"  # the first region
	echo "12.0 click 1334 843" # ENTER
	echo "19.8 shot $here/build/screenshots/window-memory-map.png"
	# The map is new each run: the first row is swept until a lit node takes the click (the
	# clicks after it land on the loading screen).
	t=2000
	for x in $(seq 150 80 1490); do echo "$((t / 100)).$(printf %02d $((t % 100))) click $x 727"; t=$((t + 25)); done
	echo "29.0 shot $here/build/screenshots/window-memory-battle.png"
	t=30
	while [ "$t" -lt 90 ]; do
		echo "$t drag 827 785 908 471 0.4"
		echo "$t.8 drag 980 785 908 471 0.4"
		echo "$((t + 1)).6 click 1418 544" # END TURN
		t=$((t + 3))
	done
	echo "90.0 shot $here/build/screenshots/window-memory-end.png"
	echo "90.5 quit"
} >"$work/script.txt"
began=$(date +%s.%N)
DISPLAY="$display" RIVO_DATA_DIR="$work/data" "$rivo" --script "$work/script.txt" >"$work/console" 2>&1 &
game=$!
peak=0 last=0 driver=0 ticks=0
while kill -0 "$game" 2>/dev/null; do
	if status="$(cat /proc/$game/status 2>/dev/null)"; then
		# A finished game's last look (a zombie) has no sizes: keep the ones before.
		peak="$(awk -v keep="$peak" '/^VmHWM/ {keep = $2} END {print keep}' <<<"$status")"
		last="$(awk -v keep="$last" '/^VmRSS/ {keep = $2} END {print keep}' <<<"$status")"
		ticks="$(awk '{print $14 + $15}' /proc/$game/stat 2>/dev/null || echo "$ticks")"
		seen="$(awk '/^[0-9a-f]+-[0-9a-f]+ / {keep = ($6 ~ /(dri|LLVM|gallium|glapi|libGL|EGL|\/dev\/dri)/)} /^Rss:/ && keep {sum += $2} END {print sum + 0}' /proc/$game/smaps 2>/dev/null || echo 0)"
		[ "$seen" -gt 0 ] && driver="$seen"
	fi
	sleep 0.5
done
wait "$game" || { echo "the game failed:"; cat "$work/console"; exit 1; }
ended=$(date +%s.%N)
echo "peak resident: $((peak / 1024)) MB (goal <= 150 MB)"
echo "resident at the end: $((last / 1024)) MB, of it in the graphics driver's mappings: $((driver / 1024)) MB"
echo "processor time: $((ticks / $(getconf CLK_TCK))) s (user + system, every thread)"
echo "wall time: $(awk -v a="$began" -v b="$ended" 'BEGIN {printf "%.1f", b - a}') s for 90.5 s of game time"
grep -h "Window: [0-9]" "$work/data/rivo.log" 2>/dev/null | sed 's/^.*Window: /window: /' || true
