#!/usr/bin/env bash
# The long versions of three tests of tests/app, at once, on the build in BUILD:
#   - the kill during a save: FOLDERS copies run side by side, each on its own data folder with
#     its own random moments, KILLS kills each;
#   - the kill during play: PLAY_FOLDERS copies of the built-in player buying machines and
#     watching videos, PLAY_KILLS kills each, the books checked after every one;
#   - the long session: CARPETS carpets of the built-in player, memory, open files and scene
#     objects read at every carpet.
# Prints each one's summary line and how long it took; fails when any of them fails.
#   scripts/soak.sh BUILD FOLDERS KILLS CARPETS PLAY_FOLDERS PLAY_KILLS
set -uo pipefail
cd "$(dirname "$0")/.."
build=$1 folders=$2 kills=$3 carpets=$4 playFolders=$5 playKills=$6
tests="$build/tests/test_app"
logs="$build/soak"
mkdir -p "$logs"
export CARPET_BIN_DIR="$build"
start=$(date +%s)

CARPET_SOAK_CARPETS=$carpets "$tests" --gtest_filter='LongSession.*' > "$logs/long_session.log" 2>&1 &
session=$!
pids=()
for ((i = 0; i < folders; i++)); do
  CARPET_KILLS=$kills CARPET_KILL_SEED=$((20261223 + i)) "$tests" --gtest_filter='KillDuringSave.*' \
    > "$logs/kill_$i.log" 2>&1 &
  pids+=($!)
done

playPids=()
for ((i = 0; i < playFolders; i++)); do
  CARPET_PLAY_KILLS=$playKills CARPET_PLAY_KILL_MS=4000 CARPET_PLAY_EXACT=1 CARPET_KILL_SEED=$((20270103 + i)) "$tests" \
    --gtest_filter='KillDuringPlay.*' > "$logs/play_kill_$i.log" 2>&1 &
  playPids+=($!)
done

failed=0
total=0 afterCommit=0
for ((i = 0; i < folders; i++)); do
  wait "${pids[$i]}" || { failed=1; echo "soak: folder $i failed (log $logs/kill_$i.log)"; }
  read -r k c < <(sed -n 's/^\([0-9]*\) kills, \([0-9]*\) of them right after a commit$/\1 \2/p' "$logs/kill_$i.log")
  total=$((total + ${k:-0})) afterCommit=$((afterCommit + ${c:-0}))
done
echo "soak: $total kills during saves in $folders data folders, $afterCommit right after a commit, \
$(( $(date +%s) - start )) s"
playKills=0 bought=0 violations=0
for ((i = 0; i < playFolders; i++)); do
  wait "${playPids[$i]}" || { failed=1; echo "soak: play folder $i failed (log $logs/play_kill_$i.log)"; }
  read -r k b v < <(sed -n 's/^\([0-9]*\) kills during play, \([0-9]*\) machines bought, [0-9]* data folders, \([0-9]*\) violations$/\1 \2 \3/p' \
    "$logs/play_kill_$i.log")
  playKills=$((playKills + ${k:-0})) bought=$((bought + ${b:-0})) violations=$((violations + ${v:-0}))
done
echo "soak: $playKills kills during play in $playFolders data folders, $bought machines bought, \
$violations violations of the money rule or unpaid machines, $(( $(date +%s) - start )) s"
wait "$session" || { failed=1; echo "soak: the long session failed (log $logs/long_session.log)"; }
grep -h ' carpets: ' "$logs/long_session.log" | sed 's/^/soak: /'
echo "soak: done in $(( $(date +%s) - start )) s"
exit $failed
