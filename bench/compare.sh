#!/usr/bin/env bash
# Whole-process comparison: tavik --tsv against GeographicLib's GeoConvert on
# the same seeded coordinates, alternating, with throughput and peak memory.
# Usage: bench/compare.sh [BIN_DIR]   (default build/native/bin: tavik and make_coordinates)
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
bin=${1:-$here/../build/native/bin}
tavik=$bin/tavik
pairs=1000000       # two million coordinates: a latitude and a longitude each
small_pairs=100000  # the 200 thousand lines that show memory does not grow
rounds=3
seed=7

for tool in "$tavik" "$bin/make_coordinates" GeoConvert /usr/bin/time; do
  command -v "$tool" >/dev/null || { echo "compare.sh: $tool not found" >&2; exit 2; }
done

# In memory where possible, so neither tool waits on the disk.
parent=${TMPDIR:-/tmp}
[ -d /dev/shm ] && [ -w /dev/shm ] && parent=/dev/shm
work=$(mktemp -d "$parent/tavik-bench.XXXXXX")
trap 'rm -rf "$work"' EXIT

coordinates=$((2 * pairs))
echo "Writing $coordinates coordinates (seed $seed) to $work"
"$bin/make_coordinates" "$pairs" "$seed" "$work/tavik.txt" "$work/geo.txt"
# The same seed again: the first lines of the same sequence.
"$bin/make_coordinates" "$small_pairs" "$seed" "$work/tavik_small.txt" "$work/geo_small.txt"

# measure INPUT OUTPUT COMMAND...: sets wall and cpu (seconds) and peak_kb.
measure() {
  local input=$1 output=$2
  shift 2
  local start=$EPOCHREALTIME
  /usr/bin/time -v -o "$work/time.txt" "$@" <"$input" >"$output"
  local end=$EPOCHREALTIME
  wall=$(awk -v s="$start" -v e="$end" 'BEGIN { printf "%.3f", e - s }')
  cpu=$(awk -F': ' '/User time|System time/ { sum += $2 } END { printf "%.2f", sum }' "$work/time.txt")
  peak_kb=$(awk -F': ' '/Maximum resident set size/ { print $2 }' "$work/time.txt")
}

sum() { awk -v a="$1" -v b="$2" 'BEGIN { print a + b }'; }
rate() { awk -v n="$1" -v s="$2" 'BEGIN { printf "%.0f", n / s }'; }

# tavik runs on one thread per processor by default; its run on one thread
# shows what the threads add.
declare -A label=([tavik]="tavik --tsv" [tavik1]="tavik --threads 1" [geo]="GeoConvert -d -p 3")
declare -A total_wall=([tavik]=0 [tavik1]=0 [geo]=0) total_cpu=([tavik]=0 [tavik1]=0 [geo]=0)
declare -A peak=([tavik]=0 [tavik1]=0 [geo]=0)

# run NAME INPUT OUTPUT COMMAND...
run() {
  local name=$1 input=$2 output=$3
  shift 3
  measure "$input" "$output" "$@"
  total_wall[$name]=$(sum "${total_wall[$name]}" "$wall")
  total_cpu[$name]=$(sum "${total_cpu[$name]}" "$cpu")
  ((peak_kb > peak[$name])) && peak[$name]=$peak_kb
  printf '  %-20s %7.3f s wall %6.2f s cpu  %9s coordinates/s  peak %5d KB\n' \
    "${label[$name]}" "$wall" "$cpu" "$(rate "$coordinates" "$wall")" "$peak_kb"
}

run_tavik() { run tavik "$work/tavik.txt" "$work/tavik.tsv" "$tavik" --tsv; }
run_tavik1() { run tavik1 "$work/tavik.txt" "$work/tavik1.tsv" "$tavik" --tsv --threads 1; }
run_geo() { run geo "$work/geo.txt" "$work/geo.out" GeoConvert -d -p 3; }

echo "$(nproc) processors"
for ((round = 1; round <= rounds; round++)); do
  echo "Round $round of $rounds:"
  if ((round % 2)); then run_tavik; run_tavik1; run_geo; else run_geo; run_tavik1; run_tavik; fi
done
cmp -s "$work/tavik.tsv" "$work/tavik1.tsv" || { echo "compare.sh: one thread and several wrote different rows" >&2; exit 1; }

# Both read every coordinate and wrote its DMS text: the texts must agree.
if grep -q ERROR "$work/geo.out"; then
  echo "compare.sh: GeoConvert refused an input" >&2
  exit 1
fi
agreeing=$(awk -f "$here/dms_agree.awk" "$work/tavik.tsv" "$work/geo.out")
echo "DMS texts that agree between the two outputs: $agreeing of $coordinates"

measure "$work/tavik_small.txt" "$work/tavik_small.tsv" "$tavik" --tsv
small_peak=$peak_kb

all=$((rounds * coordinates))
tavik_rate=$(rate "$all" "${total_wall[tavik]}")
tavik1_rate=$(rate "$all" "${total_wall[tavik1]}")
geo_rate=$(rate "$all" "${total_wall[geo]}")
ratio=$(awk -v a="$tavik_rate" -v b="$geo_rate" 'BEGIN { printf "%.1f", a / b }')
ratio1=$(awk -v a="$tavik1_rate" -v b="$geo_rate" 'BEGIN { printf "%.1f", a / b }')
cpu_ratio=$(awk -v a="${total_cpu[geo]}" -v b="${total_cpu[tavik]}" 'BEGIN { printf "%.1f", a / b }')
cpu_ratio1=$(awk -v a="${total_cpu[geo]}" -v b="${total_cpu[tavik1]}" 'BEGIN { printf "%.1f", a / b }')
met() { if "$@"; then echo met; else echo MISSED; fi; }

echo
echo "Over $rounds rounds of $coordinates coordinates (wall clock):"
printf '  tavik --tsv          %9s coordinates/s\n' "$tavik_rate"
printf '  tavik --threads 1    %9s coordinates/s\n' "$tavik1_rate"
printf '  GeoConvert -d -p 3   %9s coordinates/s\n' "$geo_rate"
printf '  ratio                %9s x  (target 20: %s); by CPU time %s x\n' "$ratio" \
  "$(met awk -v r="$ratio" 'BEGIN { exit !(r >= 20) }')" "$cpu_ratio"
printf '  ratio on one thread  %9s x; by CPU time %s x\n' "$ratio1" "$cpu_ratio1"
printf '  tavik peak memory    %9s KB for %d lines, %s KB for %d lines (target < 8192 KB, not growing: %s)\n' \
  "${peak[tavik]}" "$coordinates" "$small_peak" $((2 * small_pairs)) \
  "$(met test "${peak[tavik]}" -lt 8192 -a "${peak[tavik]}" -le $((small_peak + 256)))"
printf '  GeoConvert peak      %9s KB\n' "${peak[geo]}"
