#!/usr/bin/env bash
# Runs a command on a private Xvfb display with the project's Wine prefix
# ready, then stops Wine and the display again.
set -euo pipefail
here=$(dirname "$0")
source "$here/wine-env.sh"
"$here/wine-prefix.sh"

exec {fd}<> <(:)
Xvfb -displayfd "$fd" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
read -r -t 20 display <&"$fd" || { echo "with-xvfb: Xvfb did not start" >&2; exit 1; }
export DISPLAY=:$display

cleanup() {
  wineserver -k >/dev/null 2>&1 || true
  kill "$xvfb_pid" 2>/dev/null || true
  wait "$xvfb_pid" 2>/dev/null || true
}
trap cleanup EXIT

# Keep one wineserver alive for the whole run: each program then starts in
# well under a second instead of waiting out the server's shutdown delay.
wineserver -p 2>/dev/null || true  # already running when runs nest on one prefix
wine cmd /c exit </dev/null >/dev/null 2>&1 || true

"$@"
