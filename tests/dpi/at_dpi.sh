#!/usr/bin/env bash
# Runs a Windows test program at another display scale: in a Wine prefix of its own,
# set to DPI dots per inch, on the display of the run around it.
# Usage: at_dpi.sh DPI PROGRAM [ARGS...]
set -euo pipefail
dpi=$1
shift
program=$(realpath "$1")
shift
root=$(cd "$(dirname "$0")/../.." && pwd)
export TAVIK_WINEPREFIX=$(dirname "$(dirname "$program")")/wine-dpi-$dpi
export TAVIK_LOGPIXELS=$dpi
source "$root/scripts/wine-env.sh"
"$root/scripts/wine-prefix.sh"
# One wineserver for the run, stopped after it: this prefix is ours alone.
wineserver -p 2>/dev/null || true
wine cmd /c exit </dev/null >/dev/null 2>&1 || true
status=0
wine "$program" "$@" || status=$?
wineserver -k >/dev/null 2>&1 || true
exit "$status"
