#!/usr/bin/env bash
# The drawing and saving figures as one table: the home screen drawn at 10 to 100,000 dolls, the
# engine beside a raw replay of its own draw list, the dress-up frame and its share of a 60 fps
# frame, the first drawn frame beside an empty SDL window, the save beside the atomic write, and
# the peak memory of a drawn run of the game. Run once on every core and once pinned to two (with two busy
# loops on those cores for the memory run, as a loaded phone would be).
#
#   bench/run_table.sh [build folder]    (default build/release; needs jq and /usr/bin/time)
#   MEM_SECONDS=30 PINNED=0,1 bench/run_table.sh
set -euo pipefail

build=${1:-build/release}
pinned=${PINNED:-0,1}
mem_seconds=${MEM_SECONDS:-30}
for tool in jq /usr/bin/time taskset; do
  command -v "$tool" >/dev/null || { echo "run_table: $tool is missing" >&2; exit 1; }
done
for program in "$build/bench/home_bench" "$build/bench/render_bench" "$build/bench/data_bench" \
  "$build/bench/gameplay_bench" "$build/bench/startup_ratio" "$build/pomelle"; do
  [[ -x $program ]] || { echo "run_table: no $program (build the release preset first)" >&2; exit 1; }
done

out=$(mktemp -d)
busy=()
cleanup() {
  for pid in "${busy[@]}"; do kill "$pid" 2>/dev/null || true; done
  rm -rf "$out"
}
trap cleanup EXIT

export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy

# Runs one bench into $out/<column>-<name>.json; its own output goes to a log beside it.
run() {
  local column=$1 name=$2
  shift 2
  local prefix=()
  [[ $column == pinned ]] && prefix=(taskset -c "$pinned")
  if ! "${prefix[@]}" "$build/bench/$name" --benchmark_out="$out/$column-$name.json" --benchmark_out_format=json \
    "$@" >"$out/$column-$name.log" 2>&1; then
    echo "run_table: $name failed ($column):" >&2
    tail -5 "$out/$column-$name.log" >&2
    exit 1
  fi
}

# The game drawn every frame (not headless) for $mem_seconds; its peak RSS in MB into mem[column].
peak_mb() {
  local column=$1 data
  data=$(mktemp -d -p "$out")
  local prefix=()
  if [[ $column == pinned ]]; then
    prefix=(taskset -c "$pinned")
    for _ in 1 2; do
      taskset -c "$pinned" sh -c 'while :; do :; done' &
      busy+=($!)
    done
  fi
  /usr/bin/time -v "${prefix[@]}" "$build/pomelle" --window 720x1280 --seconds "$mem_seconds" --data-dir "$data" \
    >"$out/$column-pomelle.log" 2>&1 || { echo "run_table: the game failed ($column)" >&2; tail -5 "$out/$column-pomelle.log" >&2; exit 1; }
  for pid in "${busy[@]}"; do kill "$pid" 2>/dev/null || true; done
  busy=()
  mem[$column]=$(awk '/Maximum resident set size/ { printf "%.0f", $6 / 1024 }' "$out/$column-pomelle.log")
}

# Start to first frame shown and to exit, beside an empty window, 21 runs in turns: medians and ratios.
first_frame() {
  local column=$1 prefix=()
  [[ $column == pinned ]] && prefix=(taskset -c "$pinned")
  "${prefix[@]}" "$build/bench/startup_ratio" 21 >"$out/$column-startup.log" 2>&1 ||
    { echo "run_table: startup_ratio failed ($column)" >&2; tail -5 "$out/$column-startup.log" >&2; exit 1; }
  first[$column]=$(awk '/^pomelle --frames 1/ { s = $(NF-3); m = $(NF-1) } /^ratio of medians/ { rs = $(NF-2); r = $(NF-1) }
    END { printf "shown %s ms, %s x; exit %s ms, %s x", s, rs, m, r }' "$out/$column-startup.log")
}

declare -A load mem first
for column in all pinned; do
  load[$column]=$(uptime | sed 's/.*load average: //')
  run "$column" home_bench --benchmark_filter='drawn:1|Unchanged'
  run "$column" render_bench
  run "$column" gameplay_bench --benchmark_filter='BM_GameplayFrame' --benchmark_min_time=2
  first_frame "$column"
  run "$column" data_bench --benchmark_filter='SaveBesideAtomicWrite/1000/'
  peak_mb "$column"
done

# The value of `field` of the first benchmark whose name matches `pattern`, with `digits` decimals.
value() {
  local column=$1 name=$2 pattern=$3 field=$4 digits=${5:-2}
  jq -r --arg p "$pattern" --arg f "$field" --argjson d "$digits" \
    '[.benchmarks[] | select(.name | test($p))][0][$f] // empty | . * pow(10; $d) | round / pow(10; $d)' \
    "$out/$column-$name.json"
}
row() {
  local label=$1 name=$2 pattern=$3 field=$4 digits=${5:-2}
  printf '| %s | %s | %s |\n' "$label" "$(value all "$name" "$pattern" "$field" "$digits")" \
    "$(value pinned "$name" "$pattern" "$field" "$digits")"
}

echo "| figure | $(nproc) cores | pinned to $pinned |"
echo "| --- | --- | --- |"
printf '| load (1, 5, 15 min) at the start | %s | %s |\n' "${load[all]}" "${load[pinned]}"
for dolls in 10 1000 10000 100000; do
  row "home set-up + first frame, $dolls dolls (ms)" home_bench "SetUp.*dolls:$dolls/drawn:1" real_time
  row "home idle frame, $dolls dolls (ms)" home_bench "Idle.*dolls:$dolls/drawn:1" real_time
  row "home page, ms a frame, $dolls dolls" home_bench "Page.*dolls:$dolls/drawn:1" ms_per_frame
done
row "row nodes at 100,000 dolls" home_bench "Idle.*dolls:100000/drawn:1" row_nodes 0
row "home frame unchanged, compared and not redrawn (ms)" home_bench "Unchanged" real_time 3
for screen in 0 1; do
  label=$([[ $screen == 0 ]] && echo home || echo "dress-up, as first opened,")
  row "$label frame, engine (ms)" render_bench "screen:$screen" engine_ms
  row "$label frame, raw replay (ms)" render_bench "screen:$screen" raw_ms
  row "$label frame, engine / raw" render_bench "screen:$screen" engine_over_raw
done
row "dress step, catalogue laid out, doll idling: step + build + draw (ms)" gameplay_bench "BM_GameplayFrame" real_time
printf '| dress step, share of a 60 fps frame | %s %% | %s %% |\n' \
  "$(jq -r '[.benchmarks[] | select(.name == "BM_GameplayFrame")][0].real_time / 16.667 * 100 | round' "$out/all-gameplay_bench.json")" \
  "$(jq -r '[.benchmarks[] | select(.name == "BM_GameplayFrame")][0].real_time / 16.667 * 100 | round' "$out/pinned-gameplay_bench.json")"
row "dress step drawn with SDL's shaders instead (ms)" gameplay_bench "BM_GameplayFrameSdlShaders" real_time
row "dress step, screens filled" gameplay_bench "BM_GameplayFrame" screens_filled
printf '| first drawn frame, median of 21, and beside an empty SDL window | %s | %s |\n' "${first[all]}" "${first[pinned]}"
row "save, 1,000 dolls (us)" data_bench "SaveBeside" save_us 0
row "atomic write of the same bytes (us)" data_bench "SaveBeside" atomic_us 0
row "save / atomic write" data_bench "SaveBeside" x_atomic
row "the bytes alone (us)" data_bench "SaveBeside" write_us 0
printf '| peak RSS, game drawn %s s (MB) | %s | %s (2 busy loops on those cores) |\n' "$mem_seconds" "${mem[all]}" "${mem[pinned]}"
