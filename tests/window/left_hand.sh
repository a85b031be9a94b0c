#!/bin/sh
# swap_buttons in the real window: the right button is the one that presses buttons, the left
# one does nothing to them.
# Usage: left_hand.sh BRELLON XCLOSE
BRELLON=$1 XCLOSE=$2
. "$(dirname "$0")/lib/session"
start_xvfb

mkdir -p "$tmp/config/brellon"
printf 'swap_buttons = true\n' >"$tmp/config/brellon/settings.toml"
start_game
wait_for_title
click_with() { xdotool mousemove --window "$wid" "$2" "$3" click "$1" || fail "cannot click"; }
click_with 1 317 348                # VS with the left button: nothing
sleep 0.5
expect_pixel 275 307 "#D4D0C8" 5    # still the title
click_with 3 317 348                # and with the right
expect_pixel 230 20 "#D4D0C8" 20    # the VS MODE bar
close_game
exit 0
