#!/usr/bin/env bash
# Writes the release packages from a native and a Windows build:
#   tavik-VERSION-windows-x64.zip   TavikLL.exe, tavik.exe, README.txt (CRLF)
#   tavik_VERSION_amd64.deb         /usr/bin/tavik, its man page and docs
#   tavik-VERSION-linux-x64.tar.gz  bin/tavik and share/man/man1/tavik.1
#   SHA256SUMS                      over the three
# Every file time is SOURCE_DATE_EPOCH (by default the last commit's time),
# and entries are sorted and owned by root, so the same sources give the same
# bytes in any folder.
# Usage: make-dist.sh NATIVE_BUILD WINDOWS_BUILD DIST_DIR
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
native=$(cd "$1" && pwd)
windows=$(cd "$2" && pwd)
dist=$3

if [ -z "${SOURCE_DATE_EPOCH:-}" ]; then
  SOURCE_DATE_EPOCH=$(git -C "$root" log -1 --format=%ct 2>/dev/null) ||
    { echo "make-dist: not a git checkout: set SOURCE_DATE_EPOCH" >&2; exit 1; }
fi
export SOURCE_DATE_EPOCH TZ=UTC LC_ALL=C.UTF-8
umask 022
source "$native/packaging/dist-settings.sh"  # version

rm -rf "$dist"
mkdir -p "$dist"
dist=$(cd "$dist" && pwd)
work=$dist/.work
mkdir -p "$work"

# Every file and folder below $1 gets the one release time.
settle_times() { find "$1" -exec touch -h -d "@$SOURCE_DATE_EPOCH" {} +; }
gzip_best() { gzip -9 --no-name "$@"; }
# Installs the native build under a prefix, stripped as Debian strips.
install_native() {  # DESTDIR PREFIX
  DESTDIR=$1 cmake --install "$native" --prefix "$2" >/dev/null
  strip --strip-unneeded --remove-section=.comment --remove-section=.note "$1$2/bin/tavik"
}

# Windows: a flat folder, since Explorer's "Extract all" makes one anyway.
zip_name=tavik-$version-windows-x64.zip
DESTDIR= cmake --install "$windows" --prefix "$work/windows" --strip >/dev/null
win=$work/windows/bin
"$native/bin/tavik" --help > "$work/help.txt"
sed -e "s/@VERSION@/$version/" -e "/@HELP@/{r $work/help.txt" -e 'd}' "$root/packaging/README-windows.txt.in" |
  sed 's/$/\r/' > "$win/README.txt"
chmod 644 "$win/README.txt"
settle_times "$win"
(cd "$win" && zip -q -X -9 "$dist/$zip_name" README.txt TavikLL.exe tavik.exe)

# Linux tarball: a prefix tree, to unpack into /usr/local or anywhere.
tar_base=tavik-$version-linux-x64
tar_name=$tar_base.tar.gz
install_native "" "$work/$tar_base"
settle_times "$work/$tar_base"
tar --sort=name --owner=0 --group=0 --numeric-owner --mode=u+w,go-w --format=gnu \
  -C "$work" -cf - "$tar_base" | gzip_best > "$dist/$tar_name"

# Debian package, laid out as debian/<package> so that dpkg-shlibdeps computes
# the dependencies from the libraries the binary really links.
arch=$(dpkg --print-architecture)
deb_name=tavik_${version}_$arch.deb
pkg=$work/debian/tavik
mkdir -p "$pkg/DEBIAN"
printf 'Source: tavik\n\nPackage: tavik\nArchitecture: any\n' > "$work/debian/control"
install_native "$pkg" /usr
gzip_best "$pkg/usr/share/man/man1/tavik.1"
doc=$pkg/usr/share/doc/tavik
install -d "$doc"
install -m 644 "$root/packaging/debian/copyright" "$doc/copyright"
sed -e "s/@VERSION@/$version/" -e "s/@DATE@/$(date -R -d "@$SOURCE_DATE_EPOCH")/" \
  "$root/packaging/debian/changelog.in" | gzip_best > "$doc/changelog.gz"
gzip_best < "$root/README.md" > "$doc/README.md.gz"
chmod 644 "$doc"/*.gz
# (dpkg 1.21 warns that the binary is not in the package's folder although it is.)
depends=$(cd "$work" && dpkg-shlibdeps -O -e debian/tavik/usr/bin/tavik 2> >(grep -v "binaries to analyze" >&2) |
  sed -n 's/^shlibs:Depends=//p')
# Installed-Size as dpkg counts it: each file rounded up to a KiB, each folder one KiB.
size=$(cd "$pkg" && find usr -type d -printf '1024\n' -o -type f -printf '%s\n' |
  awk '{ kib += int(($1 + 1023) / 1024) } END { print kib }')
sed -e "s/@VERSION@/$version/" -e "s/@ARCH@/$arch/" -e "s/@SIZE@/$size/" -e "s/@DEPENDS@/$depends/" \
  "$root/packaging/debian/control.in" > "$pkg/DEBIAN/control"
(cd "$pkg" && find usr -type f | sort | xargs md5sum) > "$pkg/DEBIAN/md5sums"
chmod 644 "$pkg/DEBIAN/control" "$pkg/DEBIAN/md5sums"
settle_times "$pkg"
dpkg-deb --root-owner-group -Zxz --build "$pkg" "$dist/$deb_name" >/dev/null

(cd "$dist" && sha256sum "$zip_name" "$deb_name" "$tar_name" > SHA256SUMS)
rm -rf "$work"
ls -l "$dist"
