#!/bin/sh
# Takes the screenshots of docs/screens with the driver and shrinks the game's screens to half
# size.
# Usage: docs/screens/make.sh [path of brellon-drive]
set -eu
drive=$(realpath "${1:-build/default/bin/brellon-drive}")
cd "$(dirname "$0")"
"$drive" screens.drive
# The pause menu's stay at full size: they show its text as the player reads it.
for f in *.png; do
  case $f in menu*) continue ;; esac
  convert "$f" -resize 50% "$f"
done
