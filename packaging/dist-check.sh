#!/usr/bin/env bash
# Builds the release packages a second time from a copy of the sources in
# another folder and compares them byte for byte with those in build/dist.
# Only what ships is built there: tavik and TavikLL.exe, Release, no tests.
# Usage: dist-check.sh   (after make dist)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
first=$root/build/dist
other=$root/build/dist-check
[ -f "$first/SHA256SUMS" ] || { echo "dist-check: run make dist first" >&2; exit 1; }
export SOURCE_DATE_EPOCH=${SOURCE_DATE_EPOCH:-$(git -C "$root" log -1 --format=%ct)}

# The files git knows (committed or not) and new ones it does not ignore, as
# they are now: the sources the first build saw.
rm -rf "$other"
mkdir -p "$other/src"
(cd "$root" && git ls-files -z --cached --others --exclude-standard |
  while IFS= read -r -d '' file; do [ -e "$file" ] && printf '%s\0' "$file"; done |
  tar --null -T - -cf -) | tar -xf - -C "$other/src"

start=$(date +%s)
(
  cd "$other/src"
  cmake --preset native -DTAVIK_TESTS=OFF >/dev/null
  cmake --build --preset native --target tavik >/dev/null
  cmake --preset windows -DTAVIK_TESTS=OFF >/dev/null
  cmake --build --preset windows --target tavik TavikLL >/dev/null
  packaging/make-dist.sh build/native build/windows "$other/dist" >/dev/null
)
echo "dist-check: second build in $(($(date +%s) - start)) s"

status=0
if ! diff <(cd "$first" && ls) <(cd "$other/dist" && ls); then
  echo "dist-check: the two builds wrote different files" >&2
  status=1
fi
for file in "$first"/*; do
  name=$(basename "$file")
  if [ -f "$other/dist/$name" ] && ! cmp "$file" "$other/dist/$name"; then
    status=1
  fi
done
if [ "$status" -eq 0 ]; then
  echo "dist-check: $(ls "$first" | wc -l) files identical byte for byte"
  rm -rf "$other"
else
  echo "dist-check: the builds differ; the second is in $other (a commit since build/dist was made moves every file time: make dist-check makes it again first)" >&2
fi
exit "$status"
