#!/usr/bin/env bash
# Frames the built-in player needs per stage, over a range of seeds: one headless run of
# CARPETS carpets per seed, each in a fresh data folder, then the mean per kind of stage.
# Usage: scripts/autoplay_frames.sh BINARY [FIRST_SEED] [LAST_SEED] [CARPETS]
set -euo pipefail
bin=${1:?binary}
first=${2:-1}
last=${3:-20}
carpets=${4:-3}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# Four runs at a time: the machine is shared.
seq "$first" "$last" | xargs -P 4 -I{} sh -c \
    'mkdir -p "$1/$2" && "$3" --headless --autoplay "$4" --seed "$2" --data-dir "$1/$2" >"$1/$2.out" 2>&1' \
    _ "$work" {} "$bin" "$carpets"
cat "$work"/*.out | awk '
    / stage [0-9]  .* frames$/ {
        kind = $3 " stage " $5
        if ($3 == "square" && $5 == 3) kind = kind " (roller)"
        n[kind]++; sum[kind] += $(NF - 1)
        if ($3 != "square" || $5 != 3) { brush++; brushSum += $(NF - 1) }
    }
    END {
        for (k in n) printf "%-26s %3d stages, mean %5.0f frames\n", k, n[k], sum[k] / n[k]
        printf "%-26s %3d stages, mean %5.0f frames\n", "brush stages", brush, brushSum / brush
    }' | sort
