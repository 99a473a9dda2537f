#!/usr/bin/env bash
# End-to-end scenarios of the shipped TavikLL.exe under Wine, used from outside as a
# person uses it: keys through SendInput (tavik_e2e_driver), the mouse through the X
# server (xdotool), texts read back by the driver, the setting through `wine reg query`,
# and screenshots of the whole screen in build/e2e/.
# Usage: run_e2e.sh TAVIKLL_EXE DRIVER_EXE MAKER_ADDRESS
# The prefix is e2e-wine in the program's build tree (TAVIK_E2E_WINEPREFIX picks another);
# the screenshots go to build/e2e for the windows preset's build and to e2e in any other
# build tree, so that parallel builds keep their own (TAVIK_E2E_DIR picks another).
# TAVIK_E2E_DPI=144 or 192 plays scenarios 1 to 10 with the display at that scale, in the
# prefix wine-dpi-DPI (shared with dpi_tests_DPI), screenshots in the subfolder dpi-DPI.
set -u
program=$(realpath "$1")
driver=$(realpath "$2")
maker_address=$3
root=$(cd "$(dirname "$0")/../.." && pwd)
build_dir=$(dirname "$(dirname "$program")")
if [ "$build_dir" = "$root/build/windows" ]; then
  shots=${TAVIK_E2E_DIR:-$root/build/e2e}
else
  shots=${TAVIK_E2E_DIR:-$build_dir/e2e}
fi

if [ "${4:-}" != --on-display ]; then
  dpi=${TAVIK_E2E_DPI:-96}
  if [ "$dpi" != 96 ]; then
    shots=$shots/dpi-$dpi
    export TAVIK_WINEPREFIX=$build_dir/wine-dpi-$dpi TAVIK_LOGPIXELS=$dpi TAVIK_E2E_DIR=$shots
    rm -rf "$shots"
    mkdir -p "$shots"
    "$root/scripts/with-xvfb.sh" bash "$0" "$program" "$driver" "$maker_address" --on-display
    status=$?
    [ "$status" = 0 ] && echo "e2e at $dpi DPI: all scenarios passed; screenshots in $shots" ||
      echo "e2e at $dpi DPI: FAILED; screenshots in $shots"
    exit "$status"
  fi
  # Never the prefix of the run around this one: with-xvfb.sh stops its wineserver at the end.
  export TAVIK_WINEPREFIX=${TAVIK_E2E_WINEPREFIX:-$build_dir/e2e-wine}
  # The runs at other scales keep their own subfolders.
  mkdir -p "$shots"
  find "$shots" -maxdepth 1 -type f -delete
  # Scenarios 1 to 10 on a display and a wineserver of their own.
  "$root/scripts/with-xvfb.sh" bash "$0" "$program" "$driver" "$maker_address" --on-display
  status=$?

  # Scenario 8: `make run` without any display ends by itself and leaves its screenshot.
  echo "== scenario 8: make run without a display"
  if [ ! -f "$root/build/windows/bin/TavikLL.exe" ] || [ ! -x "$root/build/native/bin/tavik" ]; then
    echo "SKIP scenario 8: build/windows and build/native are not built (make build)"
  else
    run_shot=$root/build/run-screenshot.png
    rm -f "$run_shot"
    run_log=$shots/8-make-run.log
    env -u DISPLAY -u TAVIK_WINEPREFIX -u WINEPREFIX timeout 240 "$root/scripts/run.sh" >"$run_log" 2>&1
    run_status=$?
    if [ "$run_status" != 0 ]; then
      echo "FAIL scenario 8: scripts/run.sh did not end well by itself (status $run_status); its output:"
      cat "$run_log"
      status=1
    elif [ ! -s "$run_shot" ]; then
      echo "FAIL scenario 8: no $run_shot; the output of scripts/run.sh:"
      cat "$run_log"
      status=1
    else
      cp "$run_shot" "$shots/8-make-run.png"
      echo "ok: $run_shot"
    fi
  fi
  [ "$status" = 0 ] && echo "e2e: all scenarios passed; screenshots in $shots" || echo "e2e: FAILED; screenshots in $shots"
  exit "$status"
fi

# From here on: on the private display, with the prefix's wineserver kept alive.
mkdir -p "$shots"
main="Tavik Lat/Lon Converter"
about="About Tavik LL..."
help="Tavik Lat/Lon Converter Help"
setting_key='HKCU\Software\halvern\TavikLL'
err=$(mktemp)
raw=$(mktemp -d)
app_pid=
failed=0
trap 'stop_program; rm -rf "$err" "$raw"' EXIT

# One driver serves the whole run, a command a line through a pipe each way.
mkfifo "$raw/to-driver" "$raw/from-driver"
exec {to_driver}<>"$raw/to-driver" {from_driver}<>"$raw/from-driver"
wine "$driver" serve <"$raw/to-driver" >"$raw/from-driver" 2>"$raw/driver-errors" &

# drv [-w CAPTION] [-t TIMEOUT] COMMAND ARGS...: prints the output; a complaint goes to $err.
drv() {
  local IFS=$'\t' header line n
  printf '%s\n' "$*" >&"$to_driver"
  if ! read -r -t 120 header <&"$from_driver"; then
    echo "driver: no answer" >"$err"
    return 1
  fi
  case $header in
    "ok "*)
      n=${header#ok }
      while ((n-- > 0)); do
        IFS= read -r line <&"$from_driver"
        printf '%s\n' "$line"
      done ;;
    *)
      echo "driver: ${header#fail }" >"$err"
      return 1 ;;
  esac
}

# step WHAT COMMAND...: runs one step; on failure says what it wanted and what it saw.
step() {
  local what=$1
  shift
  : >"$err"
  "$@" && return 0
  echo "FAIL scenario $scenario: $what"
  [ -s "$err" ] && sed 's/^/  /' "$err"
  return 1
}

check() {  # what expected actual
  [ "$2" = "$3" ] && return 0
  printf 'FAIL scenario %s: %s\n  expected: %q\n  actual:   %q\n' "$scenario" "$1" "$2" "$3"
  return 1
}

start_program() {
  # The pointer rests in a corner of the screen, away from the window.
  xdotool mousemove 8 760
  wine "$program" >/dev/null 2>&1 &
  app_pid=$!
  drv -t 60000 wait-window
}

stop_program() {
  [ -n "$app_pid" ] || return 0
  kill "$app_pid" 2>/dev/null
  wait "$app_pid" 2>/dev/null
  app_pid=
}

# The program ended by itself: its window is gone and its process has exited.
program_ended() {
  drv wait-gone || return 1
  local _
  for _ in $(seq 100); do
    kill -0 "$app_pid" 2>/dev/null || break
    sleep 0.1
  done
  if kill -0 "$app_pid" 2>/dev/null; then
    echo "the process stays after its window is gone" >"$err"
    return 1
  fi
  wait "$app_pid"
  local code=$?
  app_pid=
  [ "$code" = 0 ] || { echo "the program exited with status $code" >"$err"; return 1; }
}

stored_digits() {  # prints the value's type and data, or "missing"
  wine reg query "$setting_key" /v FractionalDigits 2>/dev/null | tr -d '\r' |
    awk '$1 == "FractionalDigits" { print $2, $3; found = 1 } END { if (!found) print "missing" }'
}

# The mouse, moved and clicked through the X server at a point the driver finds.
mouse_to() { local point; point=$(drv "$@") && xdotool mousemove $point; }
click() { mouse_to "$@" && xdotool click 1; }

# A screenshot once the program has painted and the screen holds still (the caret
# blinks, so two equal captures in a row are enough). One that cannot be taken fails
# the run but lets the scenario go on.
shot() {  # NAME [CAPTION]
  drv -w "${2:-$main}" settle
  local _ taken=no
  if import -window root -depth 8 rgb:"$raw/a"; then
    for _ in $(seq 10); do
      import -window root -depth 8 rgb:"$raw/b" || break
      cmp -s "$raw/a" "$raw/b" && break
      mv "$raw/b" "$raw/a"
    done
    convert -size "$(xdotool getdisplaygeometry | tr ' ' x)" -depth 8 rgb:"$raw/a" "$shots/$1.png" && taken=yes
  fi
  if [ "$taken" = no ]; then
    echo "FAIL scenario $scenario: no screenshot $shots/$1.png"
    failed=1
  fi
}

# What the screen and the program show, after a failed step.
dump() {
  shot "fail-scenario-$scenario"
  echo "  screenshot: $shots/fail-scenario-$scenario.png"
  if drv text 1000 1008 1001 1002 1003 1004 1007 >"$raw/texts"; then
    paste -d ' ' <(printf '%s\n' input digits dms dm deg sif48 angl48) "$raw/texts" | sed 's/^/  shows: /'
    echo "  focus on: $(drv focus)"
    drv active | sed 's/^/  /'
    drv tooltips | sed 's/^/  tooltip: /'
  else
    echo "  the converter window is not there"
  fi
}

# run N FUNCTION: one scenario; after a failure the program is stopped, so the next starts afresh.
run() {
  scenario=$1
  echo "== scenario $1: $2"
  local started=$SECONDS
  if "$2"; then
    echo "ok ($((SECONDS - started)) s)"
  else
    failed=1
    dump
    stop_program
  fi
}

in_front() {  # what `drv active` prints while the window CAPTION is active
  printf 'foreground %s\nactive %s' "$1" "$1"
}

need_program() {
  drv -t 0 wait-window || step "the program starts" start_program
}

empty_texts=('-000* 00'"'"' 00.0000"' "-000* 00.0000'" "-000.0000*" "000000000h, 00000h" "000000000h, 00000h")
north_texts=('+045* 30'"'"' 15.5000"' "+045* 30.2583'" "+045.5043*" "0004D2996h, 0C1ADh" "0205BCE57h, 0A259h")
south_texts=('-033* 51'"'"' 35.9000"' "-033* 51.5983'" "-033.8600*" "0FFC69542h, 079D1h" "0E7EBFAECh, 04898h")
south_5=('-033* 51'"'"' 35.90000"' "-033* 51.59833'" "-033.85997*" "0FFC69542h, 079D1h" "0E7EBFAECh, 04898h")
south_10=('-033* 51'"'"' 35.9000000000"' "-033* 51.5983333333'" "-033.8599722222*" "0FFC69542h, 079D1h"
  "0E7EBFAECh, 04898h")
south_0=('-033* 51'"'"' 36"' "-033* 52'" "-034*" "0FFC69542h, 079D1h" "0E7EBFAECh, 04898h")

outputs_show() {  # the five output texts, in the order of the fields
  drv wait-text 1001 "$1" 1002 "$2" 1003 "$3" 1004 "$4" 1007 "$5"
}

click_spin() {  # up|down, then the digits it should show and the five texts
  local part=$1 digits=$2
  shift 2
  step "a click on the spin's $part arrow" click point 1009 "$part" &&
    step "the digits show $digits" drv wait-text 1008 "$digits" &&
    step "the outputs carry $digits digits at once" outputs_show "$@"
}

first_start() {
  wine reg delete 'HKCU\Software\halvern' /f >/dev/null 2>&1
  check "no stored setting before the first start" missing "$(stored_digits)" || return 1
  step "the window appears" start_program || return 1
  shot 1-first-start
  check "the caption, on the active window" "$(in_front "$main")" "$(drv active)" || return 1
  local rect window workarea
  rect=$(drv rect) || return 1
  read -r _ wl wt wr wb <<<"$(sed -n 1p <<<"$rect")"
  read -r _ al at ar ab <<<"$(sed -n 2p <<<"$rect")"
  window="$(((wl + wr) / 2)) $(((wt + wb) / 2))"
  workarea="$(((al + ar) / 2)) $(((at + ab) / 2))"
  check "the window's middle is the work area's ($rect)" "$workarea" "$window" || return 1
  step "digits 4, an empty input" drv wait-text 1008 4 1000 "" &&
    step "the outputs show the texts of an empty input" outputs_show "${empty_texts[@]}" &&
    step "the focus is in the input field" drv wait-focus 1000
}

enter_and_tab() {
  need_program || return 1
  step "typing into the input field" drv type "N 45 30 15.5" &&
    step "the input field shows what was typed" drv wait-text 1000 "N 45 30 15.5" &&
    step "nothing converts while typing" outputs_show "${empty_texts[@]}" &&
    step "Enter" drv key enter &&
    step "Enter moves the focus to the digits field" drv wait-focus 1008 &&
    step "the outputs show N 45 30 15.5" outputs_show "${north_texts[@]}" || return 1
  shot 2-enter-converts
  step "Shift+Tab" drv key tab shift &&
    step "Shift+Tab goes back to the input field" drv wait-focus 1000 &&
    step "the input field's text is selected, to be typed over" drv wait-selection 1000 0 12 &&
    step "typing over it" drv type "S33 51 35.9" &&
    step "the new text replaces the old one" drv wait-text 1000 "S33 51 35.9" &&
    step "nothing converts while typing" outputs_show "${north_texts[@]}" &&
    step "Tab" drv key tab &&
    step "Tab moves the focus to the digits field" drv wait-focus 1008 &&
    step "the outputs show S33 51 35.9" outputs_show "${south_texts[@]}" || return 1
  shot 2-tab-converts
}

spin_arrows() {
  need_program || return 1
  step "the input S33 51 35.9 at 4 digits, from scenario 2" drv wait-text 1000 "S33 51 35.9" 1008 4 || return 1
  click_spin up 5 "${south_5[@]}" || return 1
  shot 3-spin-up
  local digits
  for digits in 6 7 8 9; do
    step "a click on the spin's up arrow" click point 1009 up &&
      step "the digits show $digits" drv wait-text 1008 $digits || return 1
  done
  click_spin up 10 "${south_10[@]}" &&
    click_spin up 0 "${south_0[@]}" || return 1
  shot 3-wrap-at-10
  click_spin down 10 "${south_10[@]}" || return 1
  shot 3-wrap-at-0
}

digits_out_of_range() {
  need_program || return 1
  local digits
  digits=$(drv text 1008) || return 1
  step "a click into the digits field" click point 1008 &&
    step "the digits field has the focus" drv wait-focus 1008 &&
    step "Home" drv key home &&
    step "Shift+End" drv key end shift &&
    step "its text is selected" drv wait-selection 1008 0 ${#digits} &&
    step "typing 1" drv type 1 &&
    step "1 is taken" drv wait-text 1008 1 &&
    step "typing 5" drv type 5 &&
    step "15 is refused: the digits in force come back" drv wait-text 1008 "$digits" &&
    step "the digits come back selected" drv wait-selection 1008 0 ${#digits} || return 1
  shot 4-digits-15-refused
}

drag_selects() {
  need_program || return 1
  local text x y
  text=$(drv text 1000) && read -r x y <<<"$(drv point 1000)" || return 1
  # From beyond the text's end, a little right of the field's middle, to beyond its left edge.
  xdotool mousemove $((x + 20)) "$y" sleep 0.3 mousedown 1 sleep 0.2 mousemove $((x - 100)) "$y" sleep 0.1 \
    mousemove $((x - 200)) "$y" sleep 0.2 mouseup 1
  step "a drag over the input field selects its whole text" drv wait-selection 1000 0 ${#text} || return 1
  shot 9-drag-selects
}

help_window() {
  need_program || return 1
  step "F1" drv key f1 &&
    step "the help window opens" drv -w "$help" wait-window &&
    step "the converter waits while the help is open" drv wait-enabled 0 || return 1
  shot 10-help "$help"
  step "Escape" drv -w "$help" key escape &&
    step "Escape closes the help" drv -w "$help" wait-gone &&
    step "the converter is enabled again" drv wait-enabled 1
}

input_tooltip() {
  need_program || return 1
  # Onto the field from the picture, which has no tip.
  step "the mouse onto the picture" mouse_to point 1011 &&
    step "the mouse onto the input field" mouse_to point 1000 &&
    step "the input field's balloon" \
      drv wait-tooltip "Enter a latitude or longitude value in any reasonable format" || return 1
  shot 7-input-tooltip
}

about_box() {
  need_program || return 1
  local digits dms
  digits=$(drv text 1008) && dms=$(drv text 1001) || return 1
  step "a click on About..." click point 1006 &&
    step "the About box opens" drv -w "$about" wait-window &&
    step "the converter is disabled" drv wait-enabled 0 &&
    check "the About box belongs to the converter" "$main" "$(drv -w "$about" owner)" &&
    check "the About box is the active window" "$(in_front "$about")" "$(drv active)" &&
    step "the focus is on the About box's OK button" drv -w "$about" wait-focus 1 || return 1
  shot 6-about "$about"
  step "the mouse onto the OK button" mouse_to -w "$about" point 1 &&
    step "the mouse onto the version line" mouse_to -w "$about" point 1007 &&
    step "the version line's balloon shows the address" drv -w "$about" wait-tooltip "$maker_address" || return 1
  shot 6-about-version-tip "$about"
  step "Escape" drv -w "$about" key escape &&
    step "Escape closes the About box" drv -w "$about" wait-gone &&
    step "the converter is enabled again" drv wait-enabled 1 &&
    step "the converter shows what it showed before" drv wait-text 1008 "$digits" 1001 "$dms" || return 1
  check "the converter is the active window again" "$(in_front "$main")" "$(drv active)" || return 1
  shot 6-after-about
}

setting_stored() {
  need_program || return 1
  local digits
  digits=$(drv text 1008) || return 1
  step "a click on Quit" click point 1 &&
    step "Quit ends the program" program_ended &&
    check "Quit stores the digits" "REG_DWORD $(printf '0x%x' "$digits")" "$(stored_digits)" || return 1

  step "the program starts again" start_program &&
    step "the stored digits show" drv wait-text 1008 "$digits" || return 1
  shot 5-stored-digits
  step "a click on the spin's down arrow" click point 1009 down &&
    step "the digits change" drv wait-text 1008 $((digits == 0 ? 10 : digits - 1)) &&
    step "Escape" drv key escape &&
    step "Escape ends the program" program_ended &&
    check "Escape stores nothing" "REG_DWORD $(printf '0x%x' "$digits")" "$(stored_digits)" || return 1

  step "the program starts again" start_program &&
    step "the stored digits show" drv wait-text 1008 "$digits" &&
    step "a click on the spin's up arrow" click point 1009 up &&
    step "the digits change" drv wait-text 1008 $((digits == 10 ? 0 : digits + 1)) &&
    step "a click on the close box" click close-box &&
    step "the close box ends the program" program_ended &&
    check "the close box stores nothing" "REG_DWORD $(printf '0x%x' "$digits")" "$(stored_digits)"
}

run 1 first_start
run 2 enter_and_tab
run 3 spin_arrows
run 4 digits_out_of_range
run 9 drag_selects
run 10 help_window
run 7 input_tooltip
run 6 about_box
run 5 setting_stored
exit "$failed"
