#!/usr/bin/env bash
# A storm of random real input into TavikLL.exe under Wine (tavik_storm), on a display
# and in a Wine prefix of its own, with tavik_link_recorder as the shell's "open" of web
# addresses. A failure leaves a screenshot and the recorded addresses in the storm folder.
# Usage: run_storm.sh TAVIKLL_EXE STORM_EXE RECORDER_EXE MAKER_ADDRESS EVENTS SEED
# The prefix is storm-wine in the program's build tree (TAVIK_STORM_WINEPREFIX picks
# another, so that storms can run side by side); the folder is storm there. TAVIK_STORM_TRACE=1
# prints every event; TAVIK_STORM_EXTRA adds options of tavik_storm (--check-every K).
set -u
program=$(realpath "$1")
storm=$(realpath "$2")
recorder=$(realpath "$3")
address=$4
events=$5
seed=$6
root=$(cd "$(dirname "$0")/../.." && pwd)
build_dir=$(dirname "$(dirname "$program")")
out=${TAVIK_STORM_DIR:-$build_dir/storm}

if [ "${7:-}" != --on-display ]; then
  export TAVIK_WINEPREFIX=${TAVIK_STORM_WINEPREFIX:-$build_dir/storm-wine}
  mkdir -p "$out"
  exec "$root/scripts/with-xvfb.sh" bash "$0" "$@" --on-display
fi

windows_path() { printf 'Z:%s' "${1//\//\\}"; }
log=$out/links-seed-$seed.log
shot=$out/failed-seed-$seed.png
rm -f "$log" "$shot"
echo "storm: $events events, seed $seed, prefix $WINEPREFIX"
started=$SECONDS
wine "$storm" ${TAVIK_STORM_EXTRA:-} --program "$(windows_path "$program")" --events "$events" --seed "$seed" \
  --recorder "$(windows_path "$recorder")" --recorder-log "$(windows_path "$log")" --address "$address" \
  ${TAVIK_STORM_TRACE:+--trace}
status=$?
if [ "$status" != 0 ]; then
  import -window root "$shot" 2>/dev/null && echo "storm: the screen at the failure: $shot"
  [ -s "$log" ] && echo "storm: addresses the links opened: $log"
fi
echo "storm: $((SECONDS - started)) s"
exit "$status"
