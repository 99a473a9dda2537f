#!/usr/bin/env bash
# Opens the converter program under Wine: on the user's X display when there is
# one, otherwise on a private virtual display with a screenshot saved. Then
# shows the console tool on a sample coordinate.
#
# The program gets a Wine prefix of its own, build/wine-display, without the
# virtual desktop that the tests' prefix (build/wine) runs everything in: on the
# user's display the dialog is then an ordinary top-level window that the window
# manager frames, not a window inside a 1024x768 "Wine desktop". And the digits
# the user stores with Quit stay out of the tests' way, and theirs out of ours.
set -euo pipefail
cd "$(dirname "$0")/.."

# One run at a time: runs share the prefix and the screenshot, and a run on the
# private display stops the prefix's Wine when it ends. The lock is held by
# flock itself (-o), so that no Wine process started here inherits it.
if [ -z "${TAVIK_RUN_LOCKED:-}" ]; then
  mkdir -p build
  status=0
  TAVIK_RUN_LOCKED=1 flock -o -w 120 -E 75 build/.run.lock "$0" "$@" || status=$?
  [ "$status" = 75 ] && echo "run: another run still holds build/.run.lock" >&2
  exit "$status"
fi

program=build/windows/bin/TavikLL.exe
screenshot=build/run-screenshot.png
title="Tavik Lat/Lon Converter"
export TAVIK_WINEPREFIX=$PWD/build/wine-display
source scripts/wine-env.sh

# The shared set-up (fonts, crash handling), then without the virtual desktop.
scripts/wine-prefix.sh
if [ ! -f "$WINEPREFIX/.tavik-run-window" ]; then
  DISPLAY= wine reg delete 'HKCU\Software\Wine\Explorer' /v Desktop /f >/dev/null 2>&1 || true
  timeout 60 wineserver -w || true
  touch "$WINEPREFIX/.tavik-run-window"
fi

show_console_tool() {
  echo
  echo 'The console tool does the same on the command line:'
  echo '$ build/native/bin/tavik "N 45 30 15.5"'
  build/native/bin/tavik "N 45 30 15.5"
}

if [ -n "${DISPLAY:-}" ] && xdpyinfo >/dev/null 2>&1; then
  echo "run: opening $title on display $DISPLAY; Quit stores the digits, Escape or the close box leaves them."
  wine "$program" || true
  # Wine's helper processes leave by themselves shortly after the program.
  timeout 20 wineserver -w || true
  show_console_tool
  exit 0
fi

echo "run: no reachable X display (DISPLAY='${DISPLAY:-}'), so the converter opens on a private virtual display."
rm -f "$screenshot"
# A Wine server still leaving from an earlier run would keep this one from starting its own.
timeout 30 wineserver -w || true
# Here the program runs in a Wine virtual desktop of its own, which gives it the
# keyboard focus without a window manager and draws the whole window, caption
# included. Every wait is bounded; with-xvfb.sh stops Wine and the display after.
scripts/with-xvfb.sh bash -c '
  program=$1 screenshot=$2
  desktop="TavikRun - Wine desktop"
  shot=$(mktemp --suffix=.png)
  trap "rm -f \"$shot\"" EXIT
  # The dialog opens centred: it is up once the middle of the screen differs from the corner.
  dialog_shown() {
    import -window root "$shot" 2>/dev/null &&
      [ "$(convert "$shot" -format "%[pixel:p{0,0}]" info:)" != "$(convert "$shot" -format "%[pixel:p{512,384}]" info:)" ]
  }
  wine explorer /desktop=TavikRun,1024x768 "$program" >/dev/null 2>&1 &
  pid=$!
  shown=no
  for _ in $(seq 60); do dialog_shown && { shown=yes; break; }; sleep 0.5; done
  if [ "$shown" = no ]; then
    cp "$shot" "$screenshot"
    echo "run: the converter window did not appear; the screen is in $screenshot" >&2
    exit 1
  fi
  sleep 1  # let it finish painting and take the focus
  window=$(xdotool search --name "^$desktop\$" | head -n 1)
  # No window manager: the keys go where the pointer is, so it rests on the dialog.
  xdotool mousemove 512 384
  xdotool windowfocus --sync "$window" 2>/dev/null || true
  xdotool type --delay 30 "N 45 30 15.5"
  xdotool key Return
  # The pointer to the corner, so that no balloon tip covers the picture.
  xdotool mousemove 0 0
  sleep 1
  import -window root "$shot"
  # Only the dialog: the desktop around it is one colour, which -trim cuts away.
  convert "$shot" -trim +repage "$screenshot"
  # Escape ends the program without storing anything; its desktop then closes.
  xdotool mousemove 512 384
  xdotool key Escape
  for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.2; done
  kill -0 "$pid" 2>/dev/null && echo "run: the converter did not close by itself; Wine is stopped" >&2
  true
' run "$program" "$screenshot"

[ -f "$screenshot" ] || { echo "run: no screenshot was taken" >&2; exit 1; }
echo "run: the converter window, with a sample coordinate converted, is in $screenshot"
show_console_tool
