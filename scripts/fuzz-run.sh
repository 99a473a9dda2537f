#!/usr/bin/env bash
# Builds the libFuzzer targets (preset fuzz) and runs each one from its seed
# corpus in fuzz/corpus for a bounded time; stops at the first finding.
# Usage: scripts/fuzz-run.sh [--keep] SECONDS [TARGET...]
#   SECONDS  run time of each target
#   TARGET   normalize, parse, format, convert, compact, position, cli_lines,
#            csv (default: all)
#   --keep   keep the inputs a run adds in build/fuzz/corpus/TARGET, where the
#            next --keep run starts from them; otherwise they go to a
#            temporary directory, and fuzz/corpus is never written.
set -euo pipefail
cd "$(dirname "$0")/.."

keep=0
if [ "${1:-}" = "--keep" ]; then keep=1; shift; fi
seconds=${1:?usage: scripts/fuzz-run.sh [--keep] SECONDS [TARGET...]}
shift
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(normalize parse format convert compact position cli_lines csv)

cmake --preset fuzz >/dev/null
cmake --build --preset fuzz >/dev/null

build=build/fuzz
mkdir -p "$build/findings" "$build/logs"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# Every input's memory is freed within its run, so a small quarantine still
# catches any use after free, and saves the page faults of a 256 MB one
# (about half the time of the console-tool target).
export ASAN_OPTIONS=${ASAN_OPTIONS:-quarantine_size_mb=16}

for target in "${targets[@]}"; do
  if [ $keep -eq 1 ]; then
    grown=$build/corpus/$target
  else
    grown=$scratch/$target
  fi
  mkdir -p "$grown"
  log=$build/logs/$target.log
  options=()
  # Room for a line just over the tool's 1024-byte limit; longer inputs only
  # mean more lines through the engine, which other targets cover.
  [ "$target" = cli_lines ] && options=(-max_len=1100)
  # The first directory receives new inputs; the seed corpus is only read.
  # -timeout catches hangs, -rss_limit_mb runaway memory.
  if ! "$build/bin/fuzz_$target" "$grown" "fuzz/corpus/$target" \
      -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
      -artifact_prefix="$build/findings/$target-" "${options[@]}" >"$log" 2>&1; then
    tail -n 40 "$log" >&2
    echo "fuzz: $target found a problem; the input is in $build/findings/, the log in $log" >&2
    echo "fuzz: reproduce with $build/bin/fuzz_$target INPUT" >&2
    exit 1
  fi
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
  echo "fuzz: $target: $runs runs in ${seconds}s, no finding"
done
