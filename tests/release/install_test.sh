#!/usr/bin/env bash
# cmake --install puts tavik and its man page under the prefix given, inside
# DESTDIR when it is set, and nothing else.
# Usage: install_test.sh BUILD_DIR VERSION
set -uo pipefail
build=$1
version=$2
failures=0
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

check() {  # what, expected, actual
  if [ "$2" != "$3" ]; then
    echo "FAIL: $1"$'\n'"  expected: $2"$'\n'"  actual:   $3"
    failures=$((failures + 1))
  fi
}

installed_files() { (cd "$1" && find . -type f | sort | tr '\n' ' '); }

DESTDIR=$work/stage cmake --install "$build" --prefix /opt/tavik >/dev/null
check "files under DESTDIR and the prefix" "./opt/tavik/bin/tavik ./opt/tavik/share/man/man1/tavik.1 " \
  "$(installed_files "$work/stage")"
check "installed tavik runs" "$version" "$("$work/stage/opt/tavik/bin/tavik" --version)"
check "installed tavik is executable by all" "755" "$(stat -c %a "$work/stage/opt/tavik/bin/tavik")"
check "installed man page is readable by all" "644" "$(stat -c %a "$work/stage/opt/tavik/share/man/man1/tavik.1")"

env -u DESTDIR cmake --install "$build" --prefix "$work/plain" >/dev/null
check "files under the prefix alone" "./bin/tavik ./share/man/man1/tavik.1 " "$(installed_files "$work/plain")"

[ "$failures" -eq 0 ] && echo "install rules: prefix and DESTDIR honoured"
[ "$failures" -eq 0 ]
