#!/usr/bin/env bash
# End-to-end checks of the tavik executable: rows, messages and exit status.
# Usage: tavik_end_to_end.sh TAVIK VERSION
set -u
tavik=$1
version=$2
failures=0
out=$(mktemp)
err=$(mktemp)
trap 'rm -f "$out" "$err"' EXIT

check() {  # what expected actual
  if [ "$2" != "$3" ]; then
    printf 'FAIL %s\n  expected: %q\n  actual:   %q\n' "$1" "$2" "$3"
    failures=$((failures + 1))
  fi
}

# run ARGS... < input: stdout in $out, stderr in $err, status in $status
run() {
  "$tavik" "$@" >"$out" 2>"$err"
  status=$?
}

tab=$'\t'
north="N 45 30 15.5${tab}+045* 30' 15.5000\"${tab}+045* 30.2583'${tab}+045.5043*${tab}0004D2996h, 0C1ADh${tab}0205BCE57h, 0A259h"
south="-90${tab}-090* 00' 00.0000\"${tab}-090* 00.0000'${tab}-090.0000*${tab}0FF6762AAh, 00000h${tab}0C0000000h, 00000h"

# A batch with a failing line and an empty one: rows kept, messages, exit 1.
run --tsv < <(printf 'N 45 30 15.5\r\nabc\n\n-90')
check "batch status" 1 "$status"
check "batch rows" "$north"$'\n'"abc${tab}${tab}${tab}${tab}${tab}"$'\n'"${tab}${tab}${tab}${tab}${tab}"$'\n'"$south" "$(cat "$out")"
check "batch messages" $'tavik: line 2: "abc": not a number\ntavik: line 3: "": empty' "$(cat "$err")"

# All lines converting: exit 0, nothing on stderr.
run --tsv < <(printf 'N 45 30 15.5\n-90\n')
check "clean batch status" 0 "$status"
check "clean batch stderr" "" "$(cat "$err")"

# A line longer than the tool takes fails whole; the next line still converts.
run --json < <(printf '%02000d\n-90\n' 1)
check "long line status" 1 "$status"
check "long line rows" 2 "$(wc -l < "$out")"
check "long line record" '","error":"too long"}' "$(head -n 1 "$out" | grep -o '","error":.*')"
check "long line message" ': too long' "$(grep -o ': too long$' "$err")"

# JSON of a failed argument; the argument number is the line number.
run --json -- 45 "45 70"
check "json status" 1 "$status"
check "json failed record" '{"input":"45 70","error":"out of range"}' "$(tail -n 1 "$out")"
check "json message" 'tavik: line 2: "45 70": out of range' "$(cat "$err")"

# UTF-8 marks convert; a negative argument needs no "--".
run --tsv "45°30′15″" "-45º30’15”"
check "utf-8 status" 0 "$status"
check "utf-8 texts" $'+045* 30\' 15.0000"\n-045* 30\' 15.0000"' "$(cut -f 2 "$out")"

# Digits and the output for people.
run --digits 2 "S 33 51 35.9"
check "people status" 0 "$status"
check "people output" "Input:                     S 33 51 35.9
Degrees, Minutes, Seconds: -033* 51' 35.90\"
Degrees, Minutes:          -033* 51.60'
Degrees:                   -033.86*" "$(head -n 4 "$out")"

# Decoding: the three notations of a SIF48 pair give the same position, which
# prints the same pair again; a pair in no notation fails with a reason.
run --tsv --from sif48 "0004D2996h, 0C1ADh" "0x4D2996 0xC1AD" "5056918 49581"
check "from status" 0 "$status"
decoded="+045* 30' 15.5000\"${tab}+045* 30.2583'${tab}+045.5043*${tab}0004D2996h, 0C1ADh${tab}0205BCE57h, 0A200h"
check "from rows" "$decoded"$'\n'"$decoded"$'\n'"$decoded" "$(cut -f 2- "$out")"
run --from sif48 "0004D2996h 0xC1AD"
check "from failure status" 1 "$status"
check "from failure message" 'tavik: line 1: "0004D2996h 0xC1AD": not a word pair (as 0004D2996h, 0C1ADh or 0x4D2996 0xC1AD or 5056918 49581)' "$(cat "$err")"

# The extra forms add columns only when asked for, in their fixed order.
for case in "6:" "10:--bgl" "16:--fsuipc --bgl --plan --lat"; do
  run --tsv ${case#*:} 45 abc
  check "columns with '${case#*:}'" "${case%%:*}"$'\n'"${case%%:*}" "$(awk -F'\t' '{ print NF }' "$out")"
done
run --tsv --plan --lon --bgl -122.30833333333334
check "plan and bgl columns" "0x07B1357A${tab}129054074${tab}W122* 18.50'${tab}W122° 18' 30.00\"" "$(cut -f 9- "$out")"

# Many blocks of lines on several threads: the same bytes as on one.
many=$(mktemp)
trap 'rm -f "$out" "$err" "$many"' EXIT
for ((i = 0; i < 3000; i++)); do printf '%d %d %d\nx%d\n' $((i % 181)) $((i % 60)) $((i % 7)) "$i"; done >"$many"
run --tsv --threads 1 <"$many"
one=$(cat "$out" "$err" | md5sum)
run --tsv --threads 3 <"$many"
check "threads: status" 1 "$status"
check "threads: rows" 6000 "$(wc -l < "$out")"
check "threads: same bytes as one thread" "$one" "$(cat "$out" "$err" | md5sum)"

# Usage errors: exit 2, a message and the usage on stderr, nothing on stdout.
usage="Usage: tavik [--digits N] [--tsv | --json] [--from FORM] [--fsuipc] [--bgl]
             [--plan [--lat | --lon]] [--threads N] [COORD ...]"
for args in "--digits 11" "--digits" "--digits x" "--tsv --json" "--csv" "--plan" "--lon" "--from utm" "--threads 0"; do
  run $args 45
  check "usage status of $args" 2 "$status"
  check "usage stdout of $args" "" "$(cat "$out")"
  check "usage lines of $args" 3 "$(wc -l < "$err")"
  check "usage of $args" "$usage" "$(tail -n 2 "$err")"
done
run --plan 45
check "plan without --lat or --lon" "tavik: --plan needs --lat or --lon" "$(head -n 1 "$err")"

run --version
check "version" "$version" "$(cat "$out")"
run --help
check "help status" 0 "$status"
check "help usage" "$usage" "$(head -n 2 "$out")"

[ "$failures" -eq 0 ] && echo "all tavik checks passed"
[ "$failures" -eq 0 ]
