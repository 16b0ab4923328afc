#!/usr/bin/env bash
# Measures every row of docs/performance.md in one run: this tree ("after"), the version at
# BEFORE_REF ("before", default: main) and the reference programs, side by side, and checks that
# both versions play the same carpets to the same saves.
#
#   scripts/perf_table.sh [BEFORE_REF]
#
# The before version is exported from git into build/perf-before, given this tree's benchmark
# sources (so both run the same benchmarks) and built with the release preset. This tree must be
# built already (make build). BEFORE_BUILD=folder uses a build folder made so earlier instead.
# Runs take a few minutes; the machine's load shows in the figures, so every row is a median,
# and the rows with a reference alternate with it.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
before_ref=${1:-main}
after=build/release
before=build/perf-before/build/release
jobs=${JOBS:-6}
runs=${RUNS:-15}
seeds=(1 5 77 2024)

[ -x "$after/carpet-cleaner" ] || { echo "perf_table: build this tree first (make build)" >&2; exit 1; }

if [ -n "${BEFORE_BUILD:-}" ]; then
  before=$BEFORE_BUILD
else
  echo "perf_table: building $before_ref ($(git rev-parse --short "$before_ref")) in build/perf-before" >&2
  rm -rf build/perf-before
  mkdir -p build/perf-before
  git archive "$before_ref" | tar -x -C build/perf-before
  cp bench/*.cpp bench/*.h build/perf-before/bench/
  (cd build/perf-before && cmake --preset release -G Ninja >/dev/null &&
    cmake --build build/release -j "$jobs" --target carpet-cleaner bench_scene_draws bench_save_game >/dev/null)
fi

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

median() { sort -g | awk '{v[NR] = $1} END {print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }
# Seconds a command takes, the median of $runs runs.
timed() {
  for _ in $(seq "$runs"); do
    local start end
    start=$(date +%s%N)
    "$@" >/dev/null 2>&1
    end=$(date +%s%N)
    awk -v a="$start" -v b="$end" 'BEGIN { printf "%.3f\n", (b - a) / 1e9 }'
  done | median
}
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }
fresh() { local d; d=$(mktemp -d "$scratch/data.XXXX"); echo "$d"; }

# ---------------------------------------------------------------- start-up
# The game scene is built behind the loading screen in its sixth frame: ten frames cover its
# build and first frames. Existing save: each version has played once in its folder.
startup() {
  local bin=$1 mode=$2 d
  d=$(fresh)
  "$bin" --headless --frames 1 --data-dir "$d" >/dev/null
  "$bin" --headless --frames 10 --dump-scene --data-dir "$d" >"$scratch/dump"
  grep -q '^Scene Game' "$scratch/dump" || { echo "perf_table: $bin has no game scene after 10 frames" >&2; exit 1; }
  if [ "$mode" = window ]; then
    timed env DISPLAY=offscreen SDL_VIDEODRIVER=offscreen "$bin" --frames 10 --data-dir "$d"
  else
    timed "$bin" --headless --frames 10 --data-dir "$d"
  fi
}
start_ref=$(timed env SDL_VIDEODRIVER=offscreen "$after/bench/reference/ref_bare_gl")
start_before=$(startup "$before/carpet-cleaner" headless)
start_after=$(startup "$after/carpet-cleaner" headless)
window_before=$(startup "$before/carpet-cleaner" window)
window_after=$(startup "$after/carpet-cleaner" window)

# ---------------------------------------------------------------- memory
peak_kb() {
  local d
  d=$(fresh)
  /usr/bin/time -f %M "$1" --headless --autoplay "$2" --seed 5 --data-dir "$d" 2>&1 >/dev/null | tail -1
}
mem_before_1=$(peak_kb "$before/carpet-cleaner" 1)
mem_before_10=$(peak_kb "$before/carpet-cleaner" 10)
mem_after_1=$(peak_kb "$after/carpet-cleaner" 1)
mem_after_10=$(peak_kb "$after/carpet-cleaner" 10)
mb() { awk -v k="$1" 'BEGIN { printf "%.1f", k / 1024 }'; }

# ---------------------------------------------------------------- frame loop
# The built-in player's run also builds the game scene (behind the loading screen) and its first
# carpet, so the loop's frames per second come from the second and third carpets alone: the
# frames and seconds of --autoplay 3 less those of --autoplay 1 (medians of five fresh saves
# each; the run's seconds are its frames over the frames per second it prints). With "novib" the
# save has vibration off, which leaves out the stand-in's per-frame records.
run_frames_seconds() {
  local bin=$1 carpets=$2 mode=$3 d
  d=$(fresh)
  if [ "$mode" = novib ]; then
    "$bin" --headless --frames 1 --data-dir "$d" >/dev/null
    sqlite3 "$d/data.sqlite" "UPDATE settings SET value = 'False' WHERE property = 'vibration_enabled'"
  fi
  "$bin" --headless --autoplay "$carpets" --seed 5 --data-dir "$d" |
    sed -n 's/^autoplay: .* \([0-9]*\) frames, .* \([0-9]*\) frames\/s$/\1 \2/p'
}
fps() {
  local bin=$1 mode=${2:-} f1 s1 f3 s3
  for c in 1 3; do
    for _ in 1 2 3 4 5; do run_frames_seconds "$bin" "$c" "$mode"; done >"$scratch/loop.$c"
  done
  f1=$(awk '{ print $1 }' "$scratch/loop.1" | median)
  f3=$(awk '{ print $1 }' "$scratch/loop.3" | median)
  s1=$(awk '{ print $1 / $2 }' "$scratch/loop.1" | median)
  s3=$(awk '{ print $1 / $2 }' "$scratch/loop.3" | median)
  awk -v f="$((f3 - f1))" -v a="$s1" -v b="$s3" 'BEGIN { printf "%.0f", f / (b - a) }'
}
fps_before=$(fps "$before/carpet-cleaner")
fps_after=$(fps "$after/carpet-cleaner")
fps_before_novib=$(fps "$before/carpet-cleaner" novib)
fps_after_novib=$(fps "$after/carpet-cleaner" novib)

# ---------------------------------------------------------------- rendering and saving
# A counter of a benchmark's median line, to two decimals.
counter() { sed -n "/$1.*median/s/.* $2=\([0-9.]*\).*/\1/p" "$3" | head -1 | awk '{ printf "%.2f", $1 }'; }
for v in before after; do
  dir=$([ $v = before ] && echo "$before" || echo "$after")
  "$dir/bench/bench_scene_draws" >"$scratch/draws.$v" 2>/dev/null
  "$dir/bench/bench_save_game" >"$scratch/save.$v" 2>/dev/null
done

# ---------------------------------------------------------------- same results
same=()
for s in "${seeds[@]}"; do
  for v in before after; do
    dir=$([ $v = before ] && echo "$before" || echo "$after")
    d=$(fresh)
    {
      "$dir/carpet-cleaner" --headless --autoplay 3 --seed "$s" --data-dir "$d" |
        grep -E '^(carpet [0-9]|autoplay:)' | sed 's/, [0-9.]* s wall.*//'
      # Every saved row but the two that hold the time of day the run happened at.
      sqlite3 "$d/data.sqlite" "SELECT * FROM settings WHERE property NOT IN ('offline_income', 'first_open')
                                ORDER BY 1;
                                SELECT * FROM shop ORDER BY 1"
    } >"$scratch/result.$v.$s"
  done
  if cmp -s "$scratch/result.before.$s" "$scratch/result.after.$s"; then same+=("seed $s same"); else
    same+=("seed $s DIFFERENT"); diff "$scratch/result.before.$s" "$scratch/result.after.$s" >&2 || true; fi
done

# ---------------------------------------------------------------- the table
draws() { counter "BM_SceneDraws\/$2" "$3" "$scratch/draws.$1"; }
save() { counter BM_SaveGame "$2" "$scratch/save.$1"; }
cat <<EOF
| what | before ($before_ref) | after | reference | after / reference | goal |
|---|---|---|---|---|---|
| start-up to the game's first frames, existing save, headless (10 frames) | $start_before s | $start_after s | bare SDL2 + GL: $start_ref s | $(ratio "$start_after" "$start_ref")x (before $(ratio "$start_before" "$start_ref")x) | ≤ 2x |
| the same in a window (offscreen driver: GL, shaders, first pictures) | $window_before s | $window_after s | bare SDL2 + GL: $start_ref s | $(ratio "$window_after" "$start_ref")x (before $(ratio "$window_before" "$start_ref")x) | — |
| peak resident memory, --autoplay 10 (--autoplay 1) | $(mb "$mem_before_10") MB ($(mb "$mem_before_1")) | $(mb "$mem_after_10") MB ($(mb "$mem_after_1")) | — | — | ≤ 40 MB, flat |
| headless frame loop, carpets 2 and 3 of --autoplay 3 --seed 5 | $fps_before frames/s | $fps_after frames/s ($(ratio "$fps_after" "$fps_before")x) | — | — | ≥ 2x |
| the same with vibration off (no per-frame vibration records) | $fps_before_novib frames/s | $fps_after_novib frames/s ($(ratio "$fps_after_novib" "$fps_before_novib")x) | — | — | — |
| rendering on llvmpipe, Low quality, still frame | $(draws before still renderer_ms) ms | $(draws after still renderer_ms) ms | minimal GL, same draws: $(draws after still reference_ms) ms | $(draws after still over_reference)x (before $(draws before still over_reference)x) | ≤ 1.3x |
| the same while a pad wipes the mask every frame | $(draws before cleaning renderer_ms) ms | $(draws after cleaning renderer_ms) ms | minimal GL, same draws: $(draws after cleaning reference_ms) ms | $(draws after cleaning over_reference)x (before $(draws before cleaning over_reference)x) | ≤ 1.3x |
| one save ($(save after shop_rows | cut -d. -f1) shop rows, checked backup, $(save after settings | cut -d. -f1) settings) | $(save before game_ms) ms | $(save after game_ms) ms | raw sqlite3, same statements, copy + fsync: $(save after reference_ms) ms | $(save after over_reference)x (before $(save before over_reference)x) | ≤ 1.5x |

Same carpets and saves, --autoplay 3: ${same[*]}
EOF
