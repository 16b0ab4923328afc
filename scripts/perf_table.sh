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
# A run takes about ten minutes, the before build included, and some fifteen more with the build
# rows (BUILD_ROWS=0 leaves them out); against a version that draws every frame once a
# screenshot is asked for (283cec0) each of its screenshot runs takes 15 to 35 s, two rows of
# RUNS of them unless SHOT_RUNS_BEFORE says fewer. What it is at goes to stderr, the table to
# stdout. The machine's load shows in the figures, so every row is a median, and the rows with a
# reference alternate with it. Any command that fails stops the run.
set -euo pipefail
shopt -s inherit_errexit

root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
before_ref=${1:-main}
after=build/release
before=build/perf-before/build/release
jobs=${JOBS:-6}
runs=${RUNS:-15}
seeds=(1 5 77 2024)

[ -x "$after/carpet-cleaner" ] || { echo "perf_table: build this tree first (make build)" >&2; exit 1; }

fail() {
  echo "perf_table: $*" >&2
  exit 1
}
# What the run is at, on stderr, with the seconds since it started.
progress() { echo "perf_table: $* (at $SECONDS s)" >&2; }

if [ -n "${BEFORE_BUILD:-}" ]; then
  before=$BEFORE_BUILD
else
  echo "perf_table: building $before_ref ($(git rev-parse --short "$before_ref")) in build/perf-before" >&2
  rm -rf build/perf-before
  mkdir -p build/perf-before
  git -c tar.umask=0022 archive "$before_ref" | tar -x -C build/perf-before
  cp bench/*.cpp bench/*.h build/perf-before/bench/
  (cd build/perf-before && cmake --preset release -G Ninja >/dev/null)
  # The table's benchmarks reach what they measure in ways every version since 283cec0 has.
  cmake --build build/perf-before/build/release -j "$jobs" --target carpet-cleaner bench_scene_draws \
    bench_save_game bench_render_quality >build/perf-before/build.log 2>&1 ||
    fail "$before_ref did not build with this tree's benchmark sources (build/perf-before/build.log):
$(grep -E '^FAILED|error:' build/perf-before/build.log | head -20)"
fi

scratch=$(mktemp -d)
xvfb_pid=
cleanup() {
  if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null || true; fi
  rm -rf "$scratch"
}
trap cleanup EXIT

median() { sort -g | awk '{v[NR] = $1} END {print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }
# Seconds a command takes, the median of $runs runs; a run that fails stops the table.
timed() {
  for _ in $(seq "$runs"); do
    local start end
    start=$(date +%s%N)
    "$@" >/dev/null 2>"$scratch/timed.err" || fail "$* failed: $(tail -1 "$scratch/timed.err")"
    end=$(date +%s%N)
    awk -v a="$start" -v b="$end" 'BEGIN { printf "%.3f\n", (b - a) / 1e9 }'
  done | median
}
# Seconds from a program's start to its first presented frame: the swap probe, preloaded, ends
# it there (bench/reference/swap_probe.cpp). The median of $runs runs.
first_swap() {
  for _ in $(seq "$runs"); do
    SWAP_PROBE_START_NS=$(date +%s%N) LD_PRELOAD="$root/$after/bench/reference/libswap_probe.so" "$@" \
      2>&1 >/dev/null | sed -n 's/^swap_probe: first swap at \([0-9.]*\) s$/\1/p' | grep . ||
      fail "$* showed no frame"
  done | median
}
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }
fresh() { local d; d=$(mktemp -d "$scratch/data.XXXX"); echo "$d"; }

# ---------------------------------------------------------------- start-up
progress "start-up"
# The game scene is built behind the loading screen in its sixth frame: ten frames cover its
# build and first frames. Existing save: each version has played once in its folder.
saved_folder() {
  local d
  d=$(fresh)
  "$1" --headless --frames 1 --data-dir "$d" >/dev/null
  "$1" --headless --frames 10 --dump-scene --data-dir "$d" >"$scratch/dump"
  grep -q '^Scene Game' "$scratch/dump" || fail "$1 has no game scene after 10 frames"
  echo "$d"
}
before_save=$(saved_folder "$before/carpet-cleaner")
after_save=$(saved_folder "$after/carpet-cleaner")
# Headless: no window, no GL on either side; the reference reads the save the game reads.
start_ref=$(timed "$after/bench/reference/ref_bare_start" "$after_save/data.sqlite")
start_before=$(timed "$before/carpet-cleaner" --headless --frames 10 --data-dir "$before_save")
start_after=$(timed "$after/carpet-cleaner" --headless --frames 10 --data-dir "$after_save")
# A window of a virtual X server (Xvfb, GLX on llvmpipe), no sound device: the first frame shown.
command -v Xvfb >/dev/null || fail "Xvfb is missing (scripts/install-deps.sh)"
Xvfb -displayfd 3 -screen 0 1024x1536x24 -nolisten tcp 3>"$scratch/display" >"$scratch/xvfb.log" 2>&1 &
xvfb_pid=$!
for _ in $(seq 100); do
  [ -s "$scratch/display" ] && break
  sleep 0.1
done
[ -s "$scratch/display" ] || fail "Xvfb did not start: $(cat "$scratch/xvfb.log")"
display=:$(head -1 "$scratch/display")
swap_ref=$(first_swap env DISPLAY="$display" "$after/bench/reference/ref_bare_gl")
swap_before=$(first_swap env DISPLAY="$display" "$before/carpet-cleaner" --data-dir "$before_save")
swap_after=$(first_swap env DISPLAY="$display" "$after/carpet-cleaner" --data-dir "$after_save")
# Ten frames in a window of SDL's offscreen driver, the whole process on both sides.
offscreen() { env DISPLAY=offscreen SDL_VIDEODRIVER=offscreen "$@"; }
window_ref=$(timed offscreen "$after/bench/reference/ref_bare_gl" --frames 10)
window_before=$(timed offscreen "$before/carpet-cleaner" --frames 10 --data-dir "$before_save")
window_after=$(timed offscreen "$after/carpet-cleaner" --frames 10 --data-dir "$after_save")

# ---------------------------------------------------------------- memory
progress "memory"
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
progress "frame loop"
# The built-in player's run also builds the game scene (behind the loading screen) and its first
# carpet, so the loop's frames per second come from the second and third carpets alone: the
# frames and seconds of --autoplay 3 less those of --autoplay 1 (medians of five fresh saves
# each; the run's seconds are its frames over the frames per second it prints). With "novib" the
# save has vibration off, which leaves out the stand-in's per-frame records.
run_frames_seconds() {
  local bin=$1 carpets=$2 mode=$3 d
  d=$(fresh)
  if [ "$mode" = novib ]; then
    # The settings are saved once the game scene exists (frame 6).
    "$bin" --headless --frames 10 --data-dir "$d" >/dev/null
    [ "$(sqlite3 "$d/data.sqlite" "UPDATE settings SET value = 'False' WHERE property = 'vibration_enabled';
                                   SELECT changes()")" = 1 ] || fail "$bin: no vibration_enabled row to switch off"
  fi
  "$bin" --headless --autoplay "$carpets" --seed 5 --data-dir "$d" >"$scratch/run"
  sed -n 's/^autoplay: .* \([0-9]*\) frames, .* \([0-9]*\) frames\/s$/\1 \2/p' "$scratch/run" | grep . ||
    fail "$bin --autoplay $carpets printed no frames per second"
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

# ---------------------------------------------------------------- screenshots
progress "screenshots"
# --headless --autoplay 1 --seed 5 with one --screenshot, against the same run without: at a
# frame the run reaches (2600, in the second stage) and at one it never reaches (the run fails
# then, as it must, so only its time counts).
shot_run() {
  local bin=$1 frame=$2 d
  d=$(fresh)
  if [ -z "$frame" ]; then
    "$bin" --headless --autoplay 1 --seed 5 --data-dir "$d"
  elif [ "$frame" = 99999 ]; then
    ! "$bin" --headless --autoplay 1 --seed 5 --data-dir "$d" --screenshot "99999:$d/never.png" 2>/dev/null
  else
    "$bin" --headless --autoplay 1 --seed 5 --data-dir "$d" --screenshot "$frame:$d/shot.png" && [ -s "$d/shot.png" ]
  fi
}
# A version that draws every frame with a screenshot asked for (283cec0, say)
# takes a minute or more a run: SHOT_RUNS_BEFORE=1 measures it once.
shot_none_before=$(runs=${SHOT_RUNS_BEFORE:-$runs} timed shot_run "$before/carpet-cleaner" "")
shot_mid_before=$(runs=${SHOT_RUNS_BEFORE:-$runs} timed shot_run "$before/carpet-cleaner" 2600)
shot_never_before=$(runs=${SHOT_RUNS_BEFORE:-$runs} timed shot_run "$before/carpet-cleaner" 99999)
shot_none_after=$(timed shot_run "$after/carpet-cleaner" "")
shot_mid_after=$(timed shot_run "$after/carpet-cleaner" 2600)
shot_never_after=$(timed shot_run "$after/carpet-cleaner" 99999)

# ---------------------------------------------------------------- rendering and saving
progress "rendering and saving"
# A counter of a benchmark's median line, to two decimals.
# One the benchmark did not give is noted and stops the run once the table is out.
counter() {
  local v
  v=$(sed -n "/$1.*median/s/.* $2=\([0-9.]*\).*/\1/p" "$3" | sed -n 1p)
  [ -n "$v" ] || echo "$2 of $1 in $3" >>"$scratch/missing"
  awk -v v="$v" 'BEGIN { printf "%.2f", v }'
}
for v in before after; do
  dir=$([ $v = before ] && echo "$before" || echo "$after")
  "$dir/bench/bench_scene_draws" >"$scratch/draws.$v" 2>/dev/null
  "$dir/bench/bench_save_game" >"$scratch/save.$v" 2>/dev/null
  # Its window rows draw in a window of the Xvfb above, as a player's frames end on one.
  DISPLAY="$display" "$dir/bench/bench_render_quality" >"$scratch/quality.$v" 2>/dev/null
done
! grep -H 'ERROR OCCURRED' "$scratch"/draws.* "$scratch"/save.* "$scratch"/quality.* >&2 ||
  fail "a benchmark reported an error"

# ---------------------------------------------------------------- same results
progress "same results"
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

# ---------------------------------------------------------------- building and testing
# From clean, in a fresh copy of each tree: the game alone (carpet-cleaner), then, cleaned
# again, everything (tests, benchmarks, fuzz replays); then ctest -j 8 on that build.
seconds_since() { awk -v a="$1" -v b="$(date +%s%N)" 'BEGIN { printf "%.1f", (b - a) / 1e9 }'; }
build_rows() {
  local tree=$1 name=$2 start took
  rm -rf "$tree/build"
  (cd "$tree" && cmake --preset release -G Ninja >/dev/null)
  start=$(date +%s%N)
  cmake --build "$tree/build/release" -j "$jobs" --target carpet-cleaner >/dev/null
  took=$(seconds_since "$start")
  declare -g "game_build_$name=$took"
  cmake --build "$tree/build/release" --target clean >/dev/null
  start=$(date +%s%N)
  cmake --build "$tree/build/release" -j "$jobs" >/dev/null
  took=$(seconds_since "$start")
  declare -g "full_build_$name=$took"
  start=$(date +%s%N)
  ctest --test-dir "$tree/build/release" -j 8 >"$scratch/ctest.$name" 2>&1 || fail "ctest failed in $tree"
  took=$(seconds_since "$start")
  declare -g "suite_$name=$took"
  took=$(sed -n 's/.*Test *#[0-9]*: \([^ ]*\) .*Passed *\([0-9.]*\) sec/\2 s (\1)/p' "$scratch/ctest.$name" |
    sort -rn | sed -n 1p)
  declare -g "slowest_$name=$took"
  took=$(sed -n 's/.*Passed *\([0-9.]*\) sec/\1/p' "$scratch/ctest.$name" | awk '$1 > 5' | wc -l)
  declare -g "over5_$name=$took"
  took=$(grep -c ' Passed ' "$scratch/ctest.$name")
  declare -g "tests_$name=$took"
}
if [ "${BUILD_ROWS:-1}" = 1 ]; then
  progress "building and testing"
  rm -rf build/perf-clean
  mkdir -p build/perf-clean/before build/perf-clean/after
  git -c tar.umask=0022 archive "$before_ref" | tar -x -C build/perf-clean/before
  git ls-files -z | tar --null -T - -c | tar -x -C build/perf-clean/after
  build_rows build/perf-clean/before before
  build_rows build/perf-clean/after after
fi

# ---------------------------------------------------------------- the table
draws() { counter "BM_SceneDraws\/$2" "$3" "$scratch/draws.$1"; }
quality() { counter "BM_GameSceneFrame\/$2" "$3" "$scratch/quality.$1"; }
window() { counter "BM_WindowFrame\/$2" "$3" "$scratch/quality.$1"; }
save() { counter BM_SaveGame "$2" "$scratch/save.$1"; }
cat <<EOF
| what | before ($before_ref) | after | reference | after / reference | goal |
|---|---|---|---|---|---|
| start-up, existing save, headless, no window or GL on either side: the game's 10 frames (scene built in frame 6) against a program that starts SDL's events and reads every row of the save | $start_before s | $start_after s | bare SDL2 + SQLite: $start_ref s | $(ratio "$start_after" "$start_ref")x (before $(ratio "$start_before" "$start_ref")x) | — |
| first presented frame in a window, Xvfb (GLX on llvmpipe), no sound device, from exec to the end of the first swap (swap probe on both sides): the game's loading screen against one clear | $swap_before s | $swap_after s | bare SDL2 + GL: $swap_ref s | $(ratio "$swap_after" "$swap_ref")x (before $(ratio "$swap_before" "$swap_ref")x) | ≤ 1.5x |
| 10 frames in a window of the offscreen driver, whole process: the game's (shaders, loading screen, game scene built, first carpet painted) against 10 clears and swaps | $window_before s | $window_after s | bare SDL2 + GL: $window_ref s | $(ratio "$window_after" "$window_ref")x (before $(ratio "$window_before" "$window_ref")x) | — |
| peak resident memory, --autoplay 10 (--autoplay 1) | $(mb "$mem_before_10") MB ($(mb "$mem_before_1")) | $(mb "$mem_after_10") MB ($(mb "$mem_after_1")) | — | — | ≤ 40 MB, flat |
| headless frame loop, carpets 2 and 3 of --autoplay 3 --seed 5, vibration on | $fps_before frames/s | $fps_after frames/s ($(ratio "$fps_after" "$fps_before")x) | — | — | ≥ 2.5x before |
| the same with vibration off in the save (no vibration calls) | $fps_before_novib frames/s | $fps_after_novib frames/s ($(ratio "$fps_after_novib" "$fps_before_novib")x) | — | on / off: $(ratio "$fps_after" "$fps_after_novib") (before $(ratio "$fps_before" "$fps_before_novib")) | — |
| --headless --autoplay 1 --seed 5 with one --screenshot at frame 2600 (reached) | $shot_mid_before s | $shot_mid_after s | the same run without: $shot_none_after s (before $shot_none_before s) | $(ratio "$shot_mid_after" "$shot_none_after")x (before $(ratio "$shot_mid_before" "$shot_none_before")x) | ≤ 2x |
| the same with --screenshot 99999 (never reached: the run fails) | $shot_never_before s | $shot_never_after s | the same run without: $shot_none_after s (before $shot_none_before s) | $(ratio "$shot_never_after" "$shot_none_after")x (before $(ratio "$shot_never_before" "$shot_none_before")x) | ≤ 2x |
| rendering on llvmpipe, Low quality, still frame | $(draws before still renderer_ms) ms | $(draws after still renderer_ms) ms | minimal GL, same draws: $(draws after still reference_ms) ms | $(draws after still over_reference)x (before $(draws before still over_reference)x) | ≤ 1.3x |
| the same while a pad wipes the mask every frame | $(draws before cleaning renderer_ms) ms | $(draws after cleaning renderer_ms) ms | minimal GL, same draws: $(draws after cleaning reference_ms) ms | $(draws after cleaning over_reference)x (before $(draws before cleaning over_reference)x) | ≤ 1.3x |
| rendering on llvmpipe, Medium quality (blob shadows), still frame, offscreen (as screenshots draw it) | $(quality before Medium quality_ms) ms | $(quality after Medium quality_ms) ms | Low, same frame, alternating: $(quality after Medium low_ms) ms | $(quality after Medium over_low)x, CPU $(quality after Medium cpu_over_low)x (before $(quality before Medium over_low)x, CPU $(quality before Medium cpu_over_low)x) | — |
| the same, High quality (blob shadows, colour grading) | $(quality before High quality_ms) ms | $(quality after High quality_ms) ms | Low, same frame, alternating: $(quality after High low_ms) ms | $(quality after High over_low)x, CPU $(quality after High cpu_over_low)x (before $(quality before High over_low)x, CPU $(quality before High cpu_over_low)x) | ≤ 1.5x |
| rendering on llvmpipe, Medium quality, still frame, in a window (Xvfb, GLX), each frame ending on the window's buffer | $(window before Medium quality_ms) ms | $(window after Medium quality_ms) ms | Low, same frame, same window, alternating: $(window after Medium low_ms) ms | $(window after Medium over_low)x, CPU $(window after Medium cpu_over_low)x (before $(window before Medium over_low)x, CPU $(window before Medium cpu_over_low)x) | — |
| the same, High quality | $(window before High quality_ms) ms | $(window after High quality_ms) ms | Low, same frame, same window, alternating: $(window after High low_ms) ms | $(window after High over_low)x, CPU $(window after High cpu_over_low)x (before $(window before High over_low)x, CPU $(window before High cpu_over_low)x) | ≤ 1.5x |
| one save ($(save after shop_rows | cut -d. -f1) shop rows, checked backup, $(save after settings | cut -d. -f1) settings; before $(save before settings | cut -d. -f1)) | $(save before game_ms) ms | $(save after game_ms) ms | raw sqlite3, same statements, copy + fsync: $(save after reference_ms) ms | $(save after over_reference)x (before $(save before over_reference)x) | ≤ 1.5x |
EOF
if [ "${BUILD_ROWS:-1}" = 1 ]; then
  cat <<EOF
| clean build of everything, -j $jobs | $full_build_before s | $full_build_after s | the game alone from clean: $game_build_after s (before $game_build_before s) | $(ratio "$full_build_after" "$game_build_after")x (before $(ratio "$full_build_before" "$game_build_before")x) | ≤ 1.5x |
| ctest -j 8 on that build: wall; slowest test; tests over 5 s | $suite_before s; $slowest_before; $over5_before of $tests_before | $suite_after s; $slowest_after; $over5_after of $tests_after | — | — | ≤ 8 s, none over 5 s |
EOF
fi
cat <<EOF

Same carpets and saves, --autoplay 3: ${same[*]}

Benchmarks: bench/scene_draws.cpp, render_quality.cpp and save_game.cpp of this tree \
($(git rev-parse --short HEAD)$(git diff --quiet HEAD -- bench || echo ", with changes not committed")) \
$([ -n "${BEFORE_BUILD:-}" ] && echo "after; before: as built earlier in $BEFORE_BUILD" || echo "on both sides")

Machine: $(nproc) cores, load average at the end $(cut -d' ' -f1-3 /proc/loadavg)
EOF
[ ! -s "$scratch/missing" ] || fail "no figure for: $(cat "$scratch/missing")"
