# Sourced: the project's own Wine prefix and quiet settings, never ~/.wine.
# TAVIK_WINEPREFIX picks another prefix (one per parallel test run).
tavik_root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
export WINEPREFIX=${TAVIK_WINEPREFIX:-$tavik_root/build/wine}
export WINEARCH=win64
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="
