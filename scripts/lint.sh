#!/usr/bin/env bash
# clang-tidy over the given sources, as BUILD compiles them (its compile_commands.json); fails
# on any warning. Most of clang-tidy's time goes to the headers every source includes, so the
# sources of one folder are read together, as one file that includes them all; a group that does
# not compile as one (two files with a helper of the same name) is halved until it does.
#   scripts/lint.sh BUILD JOBS FILE.cpp...
set -euo pipefail
build="$1"
jobs="$2"
shift 2
root=$(pwd)
work="$build/lint"
rm -rf "$work"
mkdir -p "$work"

# The compile command of each source, as its JSON text (still escaped), keyed by the file.
declare -A command_of
while IFS=$'\t' read -r file command; do
  command_of["$file"]="$command"
done < <(awk '
  /^  "directory": / { dir = $0; sub(/^  "directory": "/, "", dir); sub(/",$/, "", dir) }
  /^  "command": / { cmd = $0; sub(/^  "command": "/, "", cmd); sub(/",$/, "", cmd) }
  /^  "file": / { f = $0; sub(/^  "file": "/, "", f); sub(/",?$/, "", f); print f "\t" dir "\t" cmd }
' "$build/compile_commands.json" | sed 's/\t[^\t]*\t/\t/')
directory=$(sed -n 's/^  "directory": "\(.*\)",$/\1/p;T;q' "$build/compile_commands.json")

# Groups: one per folder, in the order given.
declare -A group_of
folders=()
for f in "$@"; do
  [ -n "${command_of[$root/$f]:-}" ] || { echo "lint: $f is not in $build/compile_commands.json" >&2; exit 1; }
  d=$(dirname "$f")
  [ -n "${group_of[$d]:-}" ] || folders+=("$d")
  group_of["$d"]+="$f "
done

# write_group NAME FILES...: the file that includes them all, and its compile command.
entries=()
write_group() {
  local name="$1"
  shift
  local unit="$root/$work/$name.cpp"
  : >"$unit"
  for f in "$@"; do echo "#include \"$root/$f\"  // NOLINT(bugprone-suspicious-include)" >>"$unit"; done
  local cmd="${command_of[$root/$1]}"
  cmd="${cmd//$root\/$1/$unit}"
  entries+=("{\"directory\": \"$directory\", \"command\": \"$cmd\", \"file\": \"$unit\"}")
}
write_db() {
  local IFS=,
  echo "[${entries[*]}]" >"$work/compile_commands.json"
}

# The groups that compile as one: the files a group's compile errors lie in (each defines a name
# a file before it defines too) move on to a further group, until every group compiles.
units=()
plan() {
  local name="$1" n=0
  shift
  local files=("$@")
  while [ ${#files[@]} -gt 0 ]; do
    entries=()
    write_group "${name}_$n" "${files[@]}"
    write_db
    local log
    log=$(clang-tidy -p "$work" --quiet --checks='-*,readability-else-after-return' \
      "$root/$work/${name}_$n.cpp" 2>&1) && { units+=("${name}_$n:${files[*]}"); return; }
    local moved=() kept=()
    for f in "${files[@]}"; do
      if grep -q "^$root/$f:[0-9]*:[0-9]*: error:" <<<"$log"; then moved+=("$f"); else kept+=("$f"); fi
    done
    # Errors only in the first file, or elsewhere: no grouping helps; lint the files one by one.
    if [ ${#kept[@]} -eq 0 ] || [ ${#moved[@]} -eq 0 ]; then
      for f in "${files[@]}"; do units+=("${name}_${n}_${f##*/}:$f"); done
      return
    fi
    # The kept ones compile together only once the moved ones are gone; check them again.
    files=("${kept[@]}")
    plan "${name}_${n}m" "${moved[@]}"
    n=$((n + 1))
  done
}
for d in "${folders[@]}"; do
  # shellcheck disable=SC2086
  plan "${d//\//_}" ${group_of[$d]}
done

entries=()
names=()
for u in "${units[@]}"; do
  name="${u%%:*}"
  # shellcheck disable=SC2086
  write_group "$name" ${u#*:}
  names+=("$root/$work/$name.cpp")
done
write_db

printf '%s\n' "${names[@]}" |
  xargs -P "$jobs" -n 1 clang-tidy -p "$work" --quiet --warnings-as-errors='*' 2>&1 |
  { grep -v '^[0-9]* warnings\? generated\.$' || true; }
status=${PIPESTATUS[1]}
[ "$status" -eq 0 ] || exit 1
echo "lint: clang-tidy found nothing in $# files (${#names[@]} groups)"
