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
check "json failed record" '{"input":"45 70","error":"minutes or seconds of 60 or more"}' "$(tail -n 1 "$out")"
check "json message" 'tavik: line 2: "45 70": minutes or seconds of 60 or more' "$(cat "$err")"
run --json --lenient "45 70"
check "lenient json record" '{"input":"45 70","error":"out of range"}' "$(cat "$out")"

# Strict by default: what the window would drop or bend is an error; with
# --lenient the same lines read as the window reads them.
run --tsv "45,5" "12X" "N45 S" "-12 N" "45.5 30" "45 30 15 99"
check "strict status" 1 "$status"
check "strict messages" 'tavik: line 1: "45,5": text after a number
tavik: line 2: "12X": text after a number
tavik: line 3: "N45 S": more than one hemisphere letter
tavik: line 4: "-12 N": a hemisphere letter and a minus sign
tavik: line 5: "45.5 30": minutes after fractional degrees
tavik: line 6: "45 30 15 99": more than three fields' "$(cat "$err")"
run --tsv --lenient "45,5" "12X" "N45 S" "-12 N" "45.5 30" "45 30 15 99"
check "lenient status" 0 "$status"
check "lenient degrees" '+045.0000* +012.0000* -045.0000* +012.0000* +046.0000* +045.5042*' "$(cut -f 4 "$out" | tr '\n' ' ' | sed 's/ $//')"

# Positions: both halves, the plan texts, and no guess where the split is unclear.
run --tsv --pairs --plan "N47° 25' 54.00\",W122° 18' 30.00\",+000433.00" "472817.46N1221834.51W" "47 36 22 122 19 55"
check "pairs status" 1 "$status"
check "pairs plan texts" "N47* 25.90', W122* 18.50', +000433.00${tab}N47° 25' 54.00\",W122° 18' 30.00\",+000433.00" "$(head -n 1 "$out" | cut -f 10-)"
check "pairs compact" "+047* 28' 17.4600\"${tab}-122* 18' 34.5100\"" "$(sed -n 2p "$out" | cut -f 2,5)"
check "pairs failed row" 11 "$(sed -n 3p "$out" | awk -F'\t' '{ print NF }')"
check "pairs message" 'tavik: line 3: "47 36 22 122 19 55": cannot tell where the latitude ends' "$(cat "$err")"
run --pairs --lon-first --json "-122.3321,47.6062,100"
check "lon-first" '"lat_deg":"+047.6062*","lon_dms"' "$(grep -o '"lat_deg":"[^"]*","lon_dms"' "$out")"

# CSV: every record back unchanged with the columns appended, the same for any threads.
fixtures=$(dirname "$0")/fixtures
for threads in 1 3; do
  run --csv --header --plan --field 2,3 --threads $threads <"$fixtures/objects.csv"
  check "csv status, $threads threads" 1 "$status"
  check "csv output, $threads threads" "$(md5sum <"$fixtures/objects.expected.csv")" "$(md5sum <"$out")"
  check "csv messages, $threads threads" 'tavik: line 5, field 2: "abc": not a number
tavik: line 6, field 2: "": no such field' "$(cat "$err")"
done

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

# Many blocks of lines, more than a read buffer holds, on several threads and
# from a file or a pipe: the same bytes as on one thread.
many=$(mktemp)
trap 'rm -f "$out" "$err" "$many"' EXIT
for ((i = 0; i < 20000; i++)); do printf '%d %d %d\nx%d\n' $((i % 181)) $((i % 60)) $((i % 7)) "$i"; done >"$many"
run --tsv --threads 1 <"$many"
one=$(cat "$out" "$err" | md5sum)
for threads in 1 3; do
  for from in file pipe; do
    if [ $from = file ]; then run --tsv --threads $threads <"$many"; else run --tsv --threads $threads < <(cat "$many"); fi
    check "threads: status, $threads from a $from" 1 "$status"
    check "threads: rows, $threads from a $from" 40000 "$(wc -l < "$out")"
    check "threads: same bytes as one thread, $threads from a $from" "$one" "$(cat "$out" "$err" | md5sum)"
  done
done

# Through a pipe each row comes out before the next line goes in, as a
# program that talks to tavik line by line needs.
for threads in 1 2; do
  coproc TAVIK { "$tavik" --tsv --threads $threads; }
  rows=""
  for line in "N 45 30 15.5" "-90"; do
    printf '%s\n' "$line" >&"${TAVIK[1]}"
    IFS= read -r -t 10 row <&"${TAVIK[0]}" || row="(no row within 10 s)"
    rows+="$row"$'\n'
  done
  eval "exec ${TAVIK[1]}>&-"
  wait "$TAVIK_PID"
  check "line by line through a pipe, $threads threads" "$north"$'\n'"$south"$'\n' "$rows"
done

# Usage errors: exit 2, a message and the usage on stderr, nothing on stdout.
usage="Usage: tavik [--digits N] [--tsv | --json | --csv --field N[,M] [--delimiter C]
             [--header]] [--pairs [--lon-first]] [--lenient] [--from FORM]
             [--fsuipc] [--bgl] [--plan] [--lat | --lon] [--threads N] [COORD ...]"
for args in "--digits 11" "--digits" "--digits x" "--tsv --json" "--csv" "--plan" "--lon-first" "--from utm" "--threads 0"; do
  run $args 45
  check "usage status of $args" 2 "$status"
  check "usage stdout of $args" "" "$(cat "$out")"
  check "usage lines of $args" 4 "$(wc -l < "$err")"
  check "usage of $args" "$usage" "$(tail -n 3 "$err")"
done
run --plan 45
check "plan without --lat or --lon" "tavik: --plan needs --lat or --lon" "$(head -n 1 "$err")"

run --version
check "version" "$version" "$(cat "$out")"
run --help
check "help status" 0 "$status"
check "help usage" "$usage" "$(head -n 3 "$out")"

[ "$failures" -eq 0 ] && echo "all tavik checks passed"
[ "$failures" -eq 0 ]
