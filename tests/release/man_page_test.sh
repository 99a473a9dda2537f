#!/usr/bin/env bash
# The man page renders without a warning, carries the build's version, and
# documents exactly the options that tavik --help names: each option of the
# help has an entry under OPTIONS, and the page names no option the help lacks.
# Usage: man_page_test.sh TAVIK MAN_PAGE
set -uo pipefail
tavik=$1
page=$2
failures=0

fail() {
  echo "FAIL: $1"
  failures=$((failures + 1))
}

for device in ps utf8; do
  warnings=$(groff -man -ww -z -T"$device" "$page" 2>&1)
  [ -z "$warnings" ] || fail "groff -T$device warns:"$'\n'"$warnings"
done

version=$("$tavik" --version)
title=$(grep -m1 '^\.TH ' "$page")
[[ "$title" == *"\"tavik $version\""* ]] || fail "the title line does not carry tavik $version: $title"

long_options() { grep -oE -- '--[a-z][a-z0-9-]*' | sort -u; }
# The page writes a hyphen as \- ; an entry's tag is the line after .TP.
unescaped() { sed 's/\\-/-/g' "$page"; }
help_options=$("$tavik" --help | long_options)
entry_options=$(unescaped | awk '/^\.SH /{in_options = ($2 == "OPTIONS")} in_options && tag {print} {tag = /^\.TP/}' |
  long_options)
page_options=$(unescaped | long_options)

missing=$(comm -23 <(echo "$help_options") <(echo "$entry_options"))
extra=$(comm -13 <(echo "$help_options") <(echo "$page_options"))
[ -z "$missing" ] || fail "options of --help without an entry under OPTIONS in $(basename "$page"):"$'\n'"$missing"
[ -z "$extra" ] || fail "options in $(basename "$page") that --help does not name:"$'\n'"$extra"
[ -n "$help_options" ] || fail "no options found in --help"

[ "$failures" -eq 0 ] && echo "man page: $(echo "$help_options" | wc -l) options, in step with --help"
[ "$failures" -eq 0 ]
