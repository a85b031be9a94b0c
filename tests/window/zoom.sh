#!/bin/sh
# On a 1920 x 1080 screen with a window manager: the first run opens at zoom 2 (1280 x 960), a
# click on VS at its zoomed place opens the VS screen, F11 fills the screen with the form centred
# on black and F11 again, Escape or Alt + Enter give the window back as it was; Ctrl + - makes it
# 640 x 480 and the next start remembers that. A click that changes one label redraws only that
# part: the window's picture is then exactly the driver's zoom-2 shot of the same moment.
# Usage: zoom.sh BRELLON XCLOSE
BRELLON=$1 XCLOSE=$2
. "$(dirname "$0")/lib/session"
start_xvfb 1920x1080
start_wm

size() { xdotool getwindowgeometry "$wid" | sed -n 's/.*Geometry: //p'; }
expect_size() {
  is_size() { [ "$(size)" = "$1" ]; }
  retry 30 is_size "$1" || fail "the window is $(size), not $1"
}
key() { xdotool windowfocus --sync "$wid" key "$1" || fail "cannot press $1"; }

start_game
expect_size 1280x960
expect_pixel 550 614 "#D4D0C8" 100 # the title's panel, twice as far in
expect_pixel 40 40 "#000000" 5     # the title picture's black corner
printf 'arrow Form3.UpD_lv down\nshot %s 2\n' "$tmp/easy.png" | "$(dirname "$BRELLON")/brellon-drive" ||
  fail "the driver cannot draw the title at zoom 2"
click 689 773                      # the level's lower arrow: EASY
same_as_driver() {
  import -window "$wid" "$tmp/shot.png" 2>/dev/null &&
    [ "$(compare -metric AE "$tmp/shot.png" "$tmp/easy.png" null: 2>&1)" = 0 ]
}
retry 30 same_as_driver ||
  fail "the window at zoom 2 differs from the driver's shot in $(compare -metric AE "$tmp/shot.png" "$tmp/easy.png" null: 2>&1) pixels"
click 634 696                      # VS, at twice its place
expect_pixel 40 40 "#D4D0C8" 30    # the VS screen
windowed=$(xdotool getwindowgeometry "$wid" | sed -n 's/.*Position: \([0-9,]*\).*/\1/p')

for toggle in F11 alt+Return; do
  key "$toggle"
  expect_size 1920x1080
  # The form at zoom 2, centred: 320 px bars at the sides, 60 px above and below.
  expect_pixel 360 100 "#D4D0C8" 30
  expect_pixel 319 100 "#000000" 5
  expect_pixel 360 59 "#000000" 5
  expect_pixel 1600 1020 "#000000" 5
  case $toggle in F11) key Escape ;; *) key alt+Return ;; esac
  expect_size 1280x960
  expect_pixel 40 40 "#D4D0C8" 30
  now=$(xdotool getwindowgeometry "$wid" | sed -n 's/.*Position: \([0-9,]*\).*/\1/p')
  [ "$now" = "$windowed" ] || fail "the window came back at $now, not $windowed"
done

key ctrl+minus
expect_size 640x480
expect_pixel 20 20 "#D4D0C8" 30
grep -q '^zoom = 1$' "$tmp/config/brellon/settings.toml" || fail "zoom 1 is not remembered"
close_game

start_game
expect_size 640x480
wait_for_title
close_game
exit 0
