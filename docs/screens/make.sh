#!/bin/sh
# Takes the screenshots of docs/screens with the driver and shrinks them to half size, all but
# the zoomed ones (zoom1_*, zoom2_*, zoom3_*) and the pause menu's (menu*), which show the pixels
# and the text as the window draws them.
# Usage: docs/screens/make.sh [path of brellon-drive]
set -eu
drive=$(realpath "${1:-build/default/bin/brellon-drive}")
cd "$(dirname "$0")"
"$drive" screens.drive
for f in *.png; do
  case $f in
    zoom* | menu*) ;;
    *) convert "$f" -resize 50% "$f" ;;
  esac
done
