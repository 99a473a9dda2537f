#!/usr/bin/env bash
# Shows the console tool on a sample coordinate.
set -euo pipefail
cd "$(dirname "$0")/.."
echo '$ build/native/bin/tavik "N 45 30 15.5"'
build/native/bin/tavik "N 45 30 15.5"
