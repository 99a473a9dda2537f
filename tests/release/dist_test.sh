#!/usr/bin/env bash
# The release packages as their users get them: the .deb passes lintian,
# depends on what its binary links and installs where Debian puts things;
# the tarball and the zip hold what they should; the zip's programs run
# from an empty folder in a fresh Wine prefix; SHA256SUMS matches.
# Usage: dist_test.sh DIST_DIR NATIVE_BUILD WINDOWS_BUILD
set -uo pipefail
dist=$(cd "$1" && pwd)
native=$(cd "$2" && pwd)
windows=$(cd "$3" && pwd)
source "$native/packaging/dist-settings.sh"  # version
work=$(dirname "$dist")/dist-test
rm -rf "$work"
mkdir -p "$work"
failures=0
export LC_ALL=C.UTF-8

check() {  # what, expected, actual
  if [ "$2" != "$3" ]; then
    echo "FAIL: $1"$'\n'"  expected: $2"$'\n'"  actual:   $3"
    failures=$((failures + 1))
  fi
}
words() { tr '\n' ' ' | sed 's/ $//'; }

deb=$dist/tavik_${version}_amd64.deb
tarball=$dist/tavik-$version-linux-x64.tar.gz
zip=$dist/tavik-$version-windows-x64.zip
sample="N 45 30 15.5"
expected_sample=$("$native/bin/tavik" "$sample")

# Checksums: the three packages, all matching.
check "SHA256SUMS names" "$(basename "$zip") $(basename "$deb") $(basename "$tarball")" \
  "$(awk '{print $2}' "$dist/SHA256SUMS" | words)"
check "SHA256SUMS verifies" "0" "$(cd "$dist" && sha256sum --quiet -c SHA256SUMS >/dev/null 2>&1; echo $?)"

# Debian package.
lintian --fail-on error,warning "$deb" > "$work/lintian.txt" 2>&1
check "lintian status" "0" "$?"
check "lintian errors and warnings" "" "$(grep -v "running with root privileges" "$work/lintian.txt")"
check "deb contents" \
  "./usr/bin/tavik ./usr/share/doc/tavik/README.md.gz ./usr/share/doc/tavik/changelog.gz ./usr/share/doc/tavik/copyright ./usr/share/man/man1/tavik.1.gz" \
  "$(dpkg-deb --fsys-tarfile "$deb" | tar -tf - | grep -v '/$' | sort | words)"
check "deb owners" "root/root" "$(dpkg-deb -c "$deb" | awk '{print $2}' | sort -u | words)"
check "deb version" "$version" "$(dpkg-deb -f "$deb" Version)"
dpkg-deb -x "$deb" "$work/deb"
check "packaged tavik --version" "$version" "$("$work/deb/usr/bin/tavik" --version)"
check "packaged tavik converts" "$expected_sample" "$("$work/deb/usr/bin/tavik" "$sample")"
check "packaged man page renders cleanly" "" "$(zcat "$work/deb/usr/share/man/man1/tavik.1.gz" | groff -man -ww -z 2>&1)"
check "changelog names this version" "tavik ($version) unstable; urgency=medium" \
  "$(zcat "$work/deb/usr/share/doc/tavik/changelog.gz" | head -n 1)"
# Every library the binary needs comes from a package it depends on.
depends=$(dpkg-deb -f "$deb" Depends)
for soname in $(objdump -p "$work/deb/usr/bin/tavik" | awk '$1 == "NEEDED" {print $2}'); do
  library=$(ldconfig -p | awk -v name="$soname" '$1 == name && /x86-64/ {print $NF; exit}')
  owner=$(dpkg -S "$library" 2>/dev/null || dpkg -S "$(readlink -f "$library")" 2>/dev/null)
  package=${owner%%:*}
  [[ -n "$package" && ", $depends" == *", $package "* ]] ||
    check "a dependency for $soname ($library, from ${package:-no package})" "in Depends" "$depends"
done

# Linux tarball: a prefix tree owned by root.
check "tarball contents" \
  "tavik-$version-linux-x64/bin/tavik tavik-$version-linux-x64/share/man/man1/tavik.1" \
  "$(tar -tzf "$tarball" | grep -v '/$' | sort | words)"
check "tarball owners" "0/0" "$(tar --numeric-owner -tvzf "$tarball" | awk '{print $2}' | sort -u | words)"
tar -xzf "$tarball" -C "$work"
check "tarball tavik --version" "$version" "$("$work/tavik-$version-linux-x64/bin/tavik" --version)"

# Windows zip: the two programs and a README with Windows line ends.
check "zip contents" "README.txt TavikLL.exe tavik.exe" "$(unzip -Z1 "$zip" | words)"
unzip -q "$zip" -d "$work/zip"
readme=$work/zip/README.txt
check "README.txt lines without CR" "0" "$(grep -c $'[^\r]$\|^$' "$readme")"
check "README.txt names the version" "1" "$(grep -c "Tavik Lat/Lon Converter $version for Windows" "$readme")"
check "README.txt names the setting" "1" "$(grep -c 'HKEY_CURRENT_USER\\Software\\halvern\\TavikLL\\FractionalDigits' "$readme")"
missing_options=$(comm -23 <("$native/bin/tavik" --help | grep -oE -- '--[a-z][a-z0-9-]*' | sort -u) \
  <(grep -oE -- '--[a-z][a-z0-9-]*' "$readme" | sort -u) | words)
check "options of --help missing from README.txt" "" "$missing_options"
for program in TavikLL.exe tavik.exe; do
  dlls=$(x86_64-w64-mingw32-objdump -p "$work/zip/$program" | awk '/DLL Name:/ {print toupper($3)}' |
    grep -vxE 'ADVAPI32.DLL|COMCTL32.DLL|GDI32.DLL|KERNEL32.DLL|MSVCRT.DLL|SHELL32.DLL|USER32.DLL' | words)
  check "$program needs only DLLs of Windows itself" "" "$dlls"
done

# The zip's programs run from an empty folder in a fresh Wine prefix.
export WINEPREFIX=$work/wine WINEARCH=win64 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
DISPLAY= wineboot -i >/dev/null 2>&1
wineserver -w
folder=$WINEPREFIX/drive_c/Tavik
mkdir "$folder"
unzip -q "$zip" -d "$folder"
check "tavik.exe --version in a fresh prefix" "$version" \
  "$(DISPLAY= wine 'C:\Tavik\tavik.exe' --version 2>/dev/null | tr -d '\r')"
check "tavik.exe converts in a fresh prefix" "$expected_sample" \
  "$(DISPLAY= wine 'C:\Tavik\tavik.exe' "$sample" 2>/dev/null | tr -d '\r')"
# The console runs leave Wine's services running without a display; the
# window must start in a session that has one.
wineserver -w

exec {fd}<> <(:)
Xvfb -displayfd "$fd" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
if read -r -t 20 display <&"$fd"; then
  export DISPLAY=:$display
  # Wine's services, started here with no output, would otherwise hold the
  # output pipe of the first program that starts them until the server ends.
  wineserver -p
  wine cmd /c exit </dev/null >/dev/null 2>&1
  wine 'C:\Tavik\TavikLL.exe' </dev/null >/dev/null 2>&1 &
  program_pid=$!
  driver=$windows/bin/tavik_e2e_driver.exe
  # The first start in a fresh prefix can take a minute on a busy machine.
  check "TavikLL.exe shows its window in a fresh prefix" "" "$(timeout 150 wine "$driver" -t 120000 wait-window 2>&1 | tr -d '\r')"
  check "TavikLL.exe shows the first conversion" "-000* 00' 00.0000\"" \
    "$(timeout 60 wine "$driver" text 1001 2>&1 | tr -d '\r')"
  wineserver -k >/dev/null 2>&1
  wait "$program_pid" 2>/dev/null
else
  check "Xvfb starts" "a display" "none"
fi
kill "$xvfb_pid" 2>/dev/null
wait "$xvfb_pid" 2>/dev/null

if [ "$failures" -eq 0 ]; then
  echo "dist: the zip, the .deb (lintian clean) and the tarball check out"
  rm -rf "$work"
fi
[ "$failures" -eq 0 ]
