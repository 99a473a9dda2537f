#!/usr/bin/env bash
# Whole-process comparison: tavik --tsv against the floor program (reading the
# lines and writing rows of the same lengths, nothing else), GeographicLib's
# GeoConvert and PROJ's cs2cs on the same seeded coordinates, alternating,
# with throughput and peak memory; then tavik's instructions per line
# (callgrind) for single angles, positions and CSV records.
# Usage: bench/compare.sh [BIN_DIR]   (default build/native/bin: tavik, floor_program and make_coordinates)
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
bin=${1:-$here/../build/native/bin}
tavik=$bin/tavik
pairs=1000000       # two million coordinates: a latitude and a longitude each
small_pairs=100000  # the 200 thousand lines that show memory does not grow
rounds=3
floor_pairs=15      # more alternating runs of tavik on one thread and the floor, which take a fraction of a second
seed=7

for tool in "$tavik" "$bin/floor_program" "$bin/make_coordinates" GeoConvert cs2cs valgrind /usr/bin/time; do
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
# cs2cs reads DMS as 41d09'42.659"N only.
sed -E "s/([0-9]+):([0-9]+):([0-9.]+)([NSEW])/\1d\2'\3\"\4/g" "$work/geo.txt" >"$work/proj.txt"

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
declare -A label=([tavik]="tavik --tsv" [tavik1]="tavik --threads 1" [floor]="floor program"
                  [geo]="GeoConvert -d -p 3" [proj]="cs2cs -r -W4")
declare -A total_wall=([tavik]=0 [tavik1]=0 [floor]=0 [geo]=0 [proj]=0)
declare -A total_cpu=([tavik]=0 [tavik1]=0 [floor]=0 [geo]=0 [proj]=0)
declare -A peak=([tavik]=0 [tavik1]=0 [floor]=0 [geo]=0 [proj]=0)
declare -A last_wall=() runs=()
floor_ratios=()  # tavik on one thread against the floor, run next to each other
floor_ratio_of_pair() { floor_ratios+=("$(awk -v a="${last_wall[tavik1]}" -v b="${last_wall[floor]}" 'BEGIN { print a / b }')"); }

# run NAME INPUT OUTPUT COMMAND...
run() {
  local name=$1 input=$2 output=$3
  shift 3
  measure "$input" "$output" "$@"
  last_wall[$name]=$wall
  runs[$name]=$((${runs[$name]:-0} + 1))
  total_wall[$name]=$(sum "${total_wall[$name]}" "$wall")
  total_cpu[$name]=$(sum "${total_cpu[$name]}" "$cpu")
  ((peak_kb > peak[$name])) && peak[$name]=$peak_kb
  printf '  %-20s %7.3f s wall %6.2f s cpu  %9s coordinates/s  peak %5d KB\n' \
    "${label[$name]}" "$wall" "$cpu" "$(rate "$coordinates" "$wall")" "$peak_kb"
}

run_tavik() { run tavik "$work/tavik.txt" "$work/tavik.tsv" "$tavik" --tsv; }
run_tavik1() { run tavik1 "$work/tavik.txt" "$work/tavik1.tsv" "$tavik" --tsv --threads 1; }
run_floor() { run floor "$work/tavik.txt" "$work/floor.tsv" "$bin/floor_program"; }
run_geo() { run geo "$work/geo.txt" "$work/geo.out" GeoConvert -d -p 3; }
# Latitude first in, DMS with 4 decimals of seconds out, no change of datum.
run_proj() { run proj "$work/proj.txt" "$work/proj.out" cs2cs -r -W4 +proj=longlat +datum=WGS84 +to +proj=longlat +datum=WGS84; }

echo "$(nproc) processors"
for ((round = 1; round <= rounds; round++)); do
  echo "Round $round of $rounds:"
  if ((round % 2)); then
    run_tavik; run_tavik1; run_floor; run_geo; run_proj
  else
    run_proj; run_geo; run_floor; run_tavik1; run_tavik
  fi
  floor_ratio_of_pair
done
# One slow run of either, when the host is busy for a moment, moves a sum of
# three rounds by half; the median of many pairs run side by side does not.
echo "$floor_pairs more pairs of tavik on one thread and the floor:"
for ((pair = 1; pair <= floor_pairs; pair++)); do
  if ((pair % 2)); then run_floor; run_tavik1; else run_tavik1; run_floor; fi
  floor_ratio_of_pair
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

# Per run: tavik on one thread and the floor ran in the extra pairs too.
rate_of() { rate $((${runs[$1]} * coordinates)) "${total_wall[$1]}"; }
cpu_of() { awk -v t="${total_cpu[$1]}" -v n="${runs[$1]}" 'BEGIN { print t / n }'; }
tavik_rate=$(rate_of tavik)
tavik1_rate=$(rate_of tavik1)
geo_rate=$(rate_of geo)
ratio=$(awk -v a="$tavik_rate" -v b="$geo_rate" 'BEGIN { printf "%.1f", a / b }')
ratio1=$(awk -v a="$tavik1_rate" -v b="$geo_rate" 'BEGIN { printf "%.1f", a / b }')
cpu_ratio=$(awk -v a="$(cpu_of geo)" -v b="$(cpu_of tavik)" 'BEGIN { printf "%.1f", a / b }')
cpu_ratio1=$(awk -v a="$(cpu_of geo)" -v b="$(cpu_of tavik1)" 'BEGIN { printf "%.1f", a / b }')
met() { if "$@"; then echo met; else echo MISSED; fi; }

echo
echo "Over $rounds rounds of $coordinates coordinates, $((rounds + floor_pairs)) for tavik on one thread and the floor (wall clock):"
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

# tavik on one thread against the floor: the median of the pairs' ratios of
# wall-clock time, and the middle half of them.
read -r floor_ratio floor_low floor_high < <(printf '%s\n' "${floor_ratios[@]}" | sort -g |
  awk '{ r[NR] = $1 } END { printf "%.2f %.2f %.2f\n", (r[int((NR + 1) / 2)] + r[int(NR / 2) + 1]) / 2,
                                 r[int((NR + 3) / 4)], r[int((3 * NR + 3) / 4)] }')
proj_rate=$(rate_of proj)
printf '  cs2cs -r -W4         %9s coordinates/s\n' "$proj_rate"
printf '  floor program        %9s coordinates/s\n' "$(rate_of floor)"
printf '  tavik on one thread  %9s x the floor'"'"'s time, the median of %d pairs; the middle half %s to %s (target at most 2.5: %s)\n' \
  "$floor_ratio" "${#floor_ratios[@]}" "$floor_low" "$floor_high" "$(met awk -v r="$floor_ratio" 'BEGIN { exit !(r <= 2.5) }')"

# Instructions per line, which do not move with the machine's load: 200,000
# lines of each kind on one thread, the process's whole count divided by them.
lines=$((2 * small_pairs))
head -n "$lines" "$work/tavik.txt" >"$work/angles.txt"
awk -v n="$lines" 'NR % 2 { latitude = $0; next } { print latitude "," $0; if (++k == n) exit }' \
  "$work/tavik.txt" >"$work/positions.txt"
# Object placements as a spreadsheet writes them: name, quoted halves, altitude.
awk -F, '{ a = $1; b = $2; gsub(/"/, "\"\"", a); gsub(/"/, "\"\"", b);
           printf "OBJ%d,\"%s\",\"%s\",%d\r\n", NR, a, b, NR % 1000 }' "$work/positions.txt" >"$work/objects.csv"
# instructions NAME LIMIT INPUT ARGS...
instructions() {
  local name=$1 limit=$2 input=$3
  shift 3
  valgrind --tool=callgrind --callgrind-out-file="$work/callgrind.out" "$tavik" --threads 1 "$@" \
    <"$input" >/dev/null 2>"$work/callgrind.log"
  local per_line
  per_line=$(awk -v n="$lines" '/Collected :/ { printf "%.0f", $NF / n }' "$work/callgrind.log")
  printf '  %-34s %5s instructions per line (target at most %s: %s)\n' "$name" "$per_line" "$limit" \
    "$(met test "$per_line" -le "$limit")"
}
echo
echo "Instructions per line (callgrind, $lines lines, one thread):"
instructions "tavik --tsv (single angles)" 1000 "$work/angles.txt" --tsv
instructions "tavik --tsv --pairs (positions)" 1800 "$work/positions.txt" --tsv --pairs
instructions "tavik --csv --field 2,3 (positions)" 1800 "$work/objects.csv" --csv --field 2,3
