#!/bin/sh
# Takes the screenshots of docs/screens with the driver and shrinks them to half size, all but
# the zoomed ones (zoom1_*, zoom2_*, zoom3_*) and the pause menu's (menu*), which show the pixels
# and the text as the window draws them: the game in Japanese here, in English in en/.
# Usage: docs/screens/make.sh [path of brellon-drive]
set -eu
drive=$(realpath "${1:-build/default/bin/brellon-drive}")
cd "$(dirname "$0")"
"$drive" screens.drive
mkdir -p en
(cd en && "$drive" --lang en ../screens.drive)
for f in *.png en/*.png; do
  case $f in
    zoom* | en/zoom* | menu* | en/menu*) ;;
    *) convert "$f" -resize 50% "$f" ;;
  esac
done
