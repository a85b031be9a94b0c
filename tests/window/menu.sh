#!/bin/sh
# The pause menu in the real window: opened with P and closed with Escape, the music volume
# turned down by a notch of the wheel over its row (and written to settings.toml), then opened
# by a virtual gamepad's Start and left with its B, and the window closed over it.
# Usage: menu.sh BRELLON XCLOSE
BRELLON=$1 XCLOSE=$2
. "$(dirname "$0")/lib/session"
start_xvfb

keys() { xdotool windowfocus --sync "$wid" key --delay 60 "$@" || fail "cannot press $*"; }
settings=$tmp/config/brellon/settings.toml

start_game
wait_for_title
keys p
expect_pixel 214 201 "#000080" 20   # Resume, focused: white on navy
expect_pixel 214 233 "#D4D0C8" 5    # Options, a button's face
expect_pixel 150 60 "#6F5A16" 5     # the title's gold, dimmed
keys Escape
expect_pixel 150 60 "#FFD133" 20
keys p
click 320 233                       # Options
expect_pixel 30 132 "#D4D0C8" 20    # the music volume's row, not focused
xdotool mousemove --window "$wid" 100 132 click 5 || fail "cannot turn the wheel"
expect_pixel 30 132 "#000080" 20    # the row turned is focused
has_volume() { grep -qx 'music_volume = 90' "$settings"; }
retry 20 has_volume || fail "music_volume = 90 not written: $(cat "$settings" 2>&1)"
keys BackSpace Escape
expect_pixel 150 60 "#FFD133" 20
close_game

# The pad's Start opens it over the title, B on its first page resumes; the window closes
# with the menu open as it does without.
start_game BRELLON_TEST_PAD="1500 start 1500 b 1500 start"
wait_for_title
expect_pixel 214 201 "#000080" 30
expect_pixel 150 60 "#FFD133" 30
expect_pixel 214 201 "#000080" 30
close_game
exit 0
