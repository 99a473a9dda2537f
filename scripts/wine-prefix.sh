#!/usr/bin/env bash
# Sets up the project's Wine prefix once: real bitmap fonts, crashes that
# exit non-zero instead of opening a debugger, and a virtual desktop so that
# focus and keyboard input behave as on Windows. TAVIK_LOGPIXELS sets the
# display's scale in dots per inch (96 is 100 %), for a prefix of its own.
set -euo pipefail
source "$(dirname "$0")/wine-env.sh"

marker=$WINEPREFIX/.tavik-prefix-v1
[ -f "$marker" ] && exit 0

echo "wine-prefix: setting up $WINEPREFIX"
rm -rf "$WINEPREFIX"
mkdir -p "$(dirname "$WINEPREFIX")"
DISPLAY= wineboot -i >/dev/null 2>&1 || true
wineserver -w

cp /usr/share/wine/fonts/* "$WINEPREFIX/drive_c/windows/Fonts/"

reg() { DISPLAY= wine reg add "$@" /f >/dev/null 2>&1; }
reg 'HKLM\Software\Microsoft\Windows NT\CurrentVersion\AeDebug' /v Debugger /t REG_SZ /d ''
reg 'HKLM\Software\Microsoft\Windows NT\CurrentVersion\AeDebug' /v Auto /t REG_SZ /d 1
reg 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0
reg 'HKCU\Software\Wine\Explorer' /v Desktop /t REG_SZ /d Default
reg 'HKCU\Software\Wine\Explorer\Desktops' /v Default /t REG_SZ /d 1024x768
if [ -n "${TAVIK_LOGPIXELS:-}" ]; then
  reg 'HKCC\Software\Fonts' /v LogPixels /t REG_DWORD /d "$TAVIK_LOGPIXELS"
fi
wineserver -w
touch "$marker"
