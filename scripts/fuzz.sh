#!/usr/bin/env bash
# Runs the fuzz targets of build/fuzz in parallel, RUNS inputs each, and prints one line per
# target: its inputs, its time and what it found. Each grows its own corpus in
# build/fuzz/corpus/NAME from the committed seeds in fuzz/corpus/NAME (which it never writes);
# a finding is kept as build/fuzz/findings/NAME-crash-... and fails the run.
#   scripts/fuzz.sh RUNS NAME...
set -uo pipefail
cd "$(dirname "$0")/.."
runs=$1
shift
build=build/fuzz
mkdir -p "$build/findings"
# The remote configuration's target writes its file for every input: on tmpfs when there is one.
[ -d /dev/shm ] && [ -w /dev/shm ] && export TMPDIR=/dev/shm

declare -A pids
for name in "$@"; do
  mkdir -p "$build/corpus/$name"
  ( start=$(date +%s)
    "$build/fuzz/fuzz_$name" -runs="$runs" -print_final_stats=1 -artifact_prefix="$build/findings/$name-" \
      "$build/corpus/$name" "fuzz/corpus/$name" > "$build/$name.log" 2>&1
    echo "exit=$? seconds=$(( $(date +%s) - start ))" >> "$build/$name.log" ) &
  pids[$name]=$!
done

failed=0
for name in "$@"; do
  wait "${pids[$name]}"
  log="$build/$name.log"
  executed=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  rate=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log" | tail -1)
  status=$(tail -1 "$log")
  findings=$(find "$build/findings" -name "$name-*" | wc -l)
  echo "fuzz: $name: ${executed:-?} inputs, ${rate:-?}/s, $status, $findings findings, corpus $(ls "$build/corpus/$name" | wc -l) (log $log)"
  case "$status" in exit=0\ *) [ "$findings" -eq 0 ] || failed=1 ;; *) failed=1 ;; esac
done
exit $failed
