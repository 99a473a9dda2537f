#!/usr/bin/env bash
# Runs the engine and console-tool tests and batch runs of tavik under
# valgrind memcheck: any invalid access, use of uninitialised memory or
# definite leak fails.
# Usage: scripts/memcheck.sh [BUILD_DIR]   (default build/native, already built)
set -euo pipefail
cd "$(dirname "$0")/.."
bin=${1:-build/native}/bin

# 99, not 1: tavik itself exits with 1 when an input fails to convert.
memcheck=(valgrind --quiet --error-exitcode=99 --leak-check=full
          --errors-for-leak-kinds=definite,indirect --show-leak-kinds=definite,indirect)

"${memcheck[@]}" "$bin/engine_tests" --gtest_brief=1 >/dev/null
"${memcheck[@]}" "$bin/cli_tests" --gtest_brief=1 >/dev/null

# Hostile standard input: CRLF, NUL and control bytes, bytes that are not
# UTF-8, the UTF-8 marks, a line far over the limit, no final LF; then the
# console tool's fuzz seeds as raw bytes.
input=$(mktemp)
report=$(mktemp)
trap 'rm -f "$input" "$report"' EXIT
{
  printf 'N 45 30 15.5\r\n45 30 15.5 W\nabc\n\n45 70\n-122.4194\r\n'
  printf '4\0005\n\t45\x7f\x1b 30\n\xff\xfe\xc3\xa9"\\\n'
  printf '45\xc2\xb0 30\xe2\x80\xb2 15.5\xe2\x80\xb3 N\n\xc2\n\xe2\x80\n'
  head -c 5000 /dev/zero | tr '\0' '7'
  printf '\n-90\n'
  cat fuzz/corpus/cli_lines/*
  printf '12 59 59.99996'
} >"$input"

run() {  # expected-status args...: tavik under memcheck, output discarded
  local expected=$1 status=0
  shift
  "${memcheck[@]}" --log-file="$report" "$bin/tavik" "$@" <"$input" >/dev/null 2>&1 || status=$?
  if [ $status -ne "$expected" ]; then
    cat "$report" >&2
    echo "memcheck: tavik $* exited with $status, expected $expected (99: memcheck errors)" >&2
    exit 1
  fi
}
run 1
run 1 --tsv --digits 10
run 1 --json --digits 0
run 1 --json -- "N 45 30 15.5" "" abc "$(head -c 3000 /dev/zero | tr '\0' 1)"
run 1 --lenient --tsv --plan --lat --fsuipc --bgl
run 1 --pairs --plan --json --threads 2
run 1 --csv --field 2,3 --delimiter ' '
run 1 --csv --pairs --field 1 --header --threads 3
run 0 -- "N 45 30 15.5" -90
echo "memcheck: engine tests, console-tool tests and tavik batch runs clean"
