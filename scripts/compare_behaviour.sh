#!/usr/bin/env bash
# Compares what two builds of the game do, for changes that must not change behaviour (moves,
# renames, folding code together): for each seed, the built-in player's lines of two carpets
# headless, the saved settings and shop rows, and screenshots from an offscreen window, byte
# for byte.
#   scripts/compare_behaviour.sh OLD_BINARY NEW_BINARY [SEED...]   (seeds 1 5 77 by default)
# Rows that differ between two runs of the same build (clock readings) are left out, and named.
set -uo pipefail
old="$1"
new="$2"
shift 2
seeds=("$@")
[ ${#seeds[@]} -gt 0 ] || seeds=(1 5 77)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
frames=(150 400 900)
# Settings that hold a time of day.
clock_rows=(first_open offline_income)

# run BINARY SEED OUT: the headless lines and rows into OUT.lines / OUT.rows, pictures OUT.N.png.
run() {
  local bin="$1" seed="$2" out="$3"
  rm -rf "$out.data" "$out.shots"
  # The wall time and the data folder are no behaviour.
  "$bin" --headless --autoplay 2 --seed "$seed" --data-dir "$out.data" 2>&1 |
    sed -E 's/, [0-9.]+ s wall, [0-9]+ frames\/s//; s#data=[^ ]*#data=DIR#' >"$out.lines"
  echo "exit ${PIPESTATUS[0]}" >>"$out.lines"
  sqlite3 "$out.data/data.sqlite" "SELECT 'settings', property, value FROM settings ORDER BY property;
    SELECT 'shop', code_name, owned FROM shop ORDER BY code_name;" >"$out.rows" 2>&1
  local shots=()
  for f in "${frames[@]}"; do shots+=(--screenshot "$f:$out.$f.png"); done
  SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy "$bin" --seed "$seed" --autoplay 1 \
    --frames $((${frames[-1]} + 1)) --data-dir "$out.shots" "${shots[@]}" >"$out.window" 2>&1
}

status=0
for seed in "${seeds[@]}"; do
  run "$old" "$seed" "$work/old$seed"
  run "$old" "$seed" "$work/again$seed"
  run "$new" "$seed" "$work/new$seed"
  # Rows that move between runs of one build (times of day) say nothing about the change. The
  # saved times are named too: two runs can fall in the same second, or one second apart.
  unstable=$( (
    printf '%s\n' "${clock_rows[@]}"
    diff "$work/old$seed.rows" "$work/again$seed.rows" | sed -n 's/^< [a-z]*|\([^|]*\)|.*/\1/p'
  ) | sort -u)
  for f in old again new; do
    grep -v -F -f <(printf '|%s|\n' $unstable) "$work/$f$seed.rows" >"$work/$f$seed.stable" || true
  done
  lines=same rows=same shots=same
  cmp -s "$work/old$seed.lines" "$work/new$seed.lines" || lines=DIFFERENT
  cmp -s "$work/old$seed.stable" "$work/new$seed.stable" || rows=DIFFERENT
  for f in "${frames[@]}"; do
    cmp -s "$work/old$seed.$f.png" "$work/new$seed.$f.png" || shots=DIFFERENT
  done
  n_lines=$(wc -l <"$work/old$seed.lines")
  n_rows=$(wc -l <"$work/old$seed.stable")
  echo "seed $seed: stage lines $lines ($n_lines lines), saved rows $rows ($n_rows rows;" \
    "left out as clock readings: $(echo $unstable | tr ' ' ',')), screenshots $shots (frames ${frames[*]})"
  if [ "$lines$rows$shots" != samesamesame ]; then
    status=1
    diff "$work/old$seed.lines" "$work/new$seed.lines" | head -20
    diff "$work/old$seed.stable" "$work/new$seed.stable" | head -20
  fi
done
exit $status
