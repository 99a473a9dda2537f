#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and `make run` need,
# only those that are missing.
set -euo pipefail

packages=(
  g++ cmake make googletest libbenchmark-dev
  g++-mingw-w64-x86-64-posix mingw-w64-tools
  wine wine64 fonts-wine xvfb xdotool imagemagick x11-utils
  clang libclang-rt-dev valgrind time geographiclib-tools proj-bin python3
  groff-base zip unzip dpkg-dev lintian
  emscripten chromium nodejs
)
# The browser tests install their npm packages with npm, which comes with
# some builds of nodejs and is a package of its own in Debian's.
command -v npm >/dev/null || packages+=(npm)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "deps: installing ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then
  apt_get=(apt-get)
elif command -v sudo >/dev/null && sudo -n true 2>/dev/null; then
  apt_get=(sudo apt-get)
else
  echo "deps: these Debian packages are missing: ${missing[*]}" >&2
  echo "deps: install them as root:  apt-get install ${missing[*]}" >&2
  exit 1
fi
export DEBIAN_FRONTEND=noninteractive
"${apt_get[@]}" update -q
"${apt_get[@]}" install -y -q --no-install-recommends "${missing[@]}"
