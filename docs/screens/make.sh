#!/bin/sh
# Takes the screenshots of docs/screens with the driver and shrinks them to half size: the game
# in Japanese here, in English in en/.
# Usage: docs/screens/make.sh [path of brellon-drive]
set -eu
drive=$(realpath "${1:-build/default/bin/brellon-drive}")
cd "$(dirname "$0")"
"$drive" screens.drive
mkdir -p en
(cd en && "$drive" --lang en ../screens.drive)
for f in *.png en/*.png; do convert "$f" -resize 50% "$f"; done
