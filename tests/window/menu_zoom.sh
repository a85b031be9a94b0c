#!/bin/sh
# The pause menu at zoom 2 on a 1920 x 1080 screen: opened with P, Options clicked at twice its
# place, the music volume turned down by the wheel over its zoomed row; the window's picture is
# then exactly the driver's zoom-2 shot of the same menu.
# Usage: menu_zoom.sh BRELLON XCLOSE
BRELLON=$1 XCLOSE=$2
. "$(dirname "$0")/lib/session"
start_xvfb 1920x1080
start_wm

keys() { xdotool windowfocus --sync "$wid" key --delay 60 "$@" || fail "cannot press $*"; }
settings=$tmp/config/brellon/settings.toml

start_game
expect_pixel 550 614 "#D4D0C8" 100  # the title's panel at zoom 2
keys p
expect_pixel 428 402 "#000080" 20   # Resume, focused, at twice its place
click 640 466                       # Options
expect_pixel 60 264 "#D4D0C8" 20    # the music volume's row
xdotool mousemove --window "$wid" 200 264 click 5 || fail "cannot turn the wheel"
expect_pixel 60 264 "#000080" 20
has_volume() { grep -qx 'music_volume = 90' "$settings"; }
retry 20 has_volume || fail "music_volume = 90 not written: $(cat "$settings" 2>&1)"
printf 'key p\nkey down\nkey enter\nwheel menu.music_volume down\nshot %s 2\n' "$tmp/menu.png" |
  "$(dirname "$BRELLON")/brellon-drive" || fail "the driver cannot draw the menu at zoom 2"
same_as_driver() {
  import -window "$wid" "$tmp/shot.png" 2>/dev/null &&
    [ "$(compare -metric AE "$tmp/shot.png" "$tmp/menu.png" null: 2>&1)" = 0 ]
}
retry 30 same_as_driver ||
  fail "the menu at zoom 2 differs from the driver's shot in $(compare -metric AE "$tmp/shot.png" "$tmp/menu.png" null: 2>&1) pixels"
close_game
exit 0
