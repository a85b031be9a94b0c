#!/bin/sh
# The keyboard alone in the real window: from the title to a VS bout by Space, Tab, Shift+Tab
# and Right, then the bout fought with the punch and guard keys until a punch lands.
# Usage: keys.sh BRELLON XCLOSE
BRELLON=$1 XCLOSE=$2
. "$(dirname "$0")/lib/session"
start_xvfb

# Pixels of the player's blue on the bout's large message line: the call of a landed punch.
blue_message() {
  import -window "$wid" "$tmp/msg.png" 2>/dev/null &&
    [ "$(convert "$tmp/msg.png" -crop 329x27+160+360 txt:- | grep -c '#0000FF')" -gt 0 ]
}
keys() { xdotool windowfocus --sync "$wid" key --delay 60 "$@" || fail "cannot press $*"; }

start_game
wait_for_title
# F1: the help over the dimmed title; any key closes it and changes nothing else.
keys F1
expect_pixel 150 60 "#6F5A16" 20    # the title's gold, dimmed
expect_pixel 25 200 "#D4D0C8" 5     # the help's face
keys x
expect_pixel 150 60 "#FFD133" 20
keys space                          # VS
expect_pixel 230 20 "#D4D0C8" 20    # the VS MODE bar
# Kokko Mahiro (AG 10: every tick that is not a move is an attack) against Tsugane Hiyo.
keys Tab Tab Tab Tab space Right shift+Tab shift+Tab shift+Tab shift+Tab space shift+Tab space
expect_pixel 20 36 "#0000FF" 30     # the bout screen
expect_pixel 200 50 "#000080" 30    # the ring view: the bout has begun
blue_message && fail "a blue call before any punch"
tries=0
until blue_message; do
  tries=$((tries + 1))
  [ "$tries" -gt 60 ] && fail "no punch of the player landed in 30 s"
  keys j k f
done
# A close straight after a key press can meet the X error on close (BadWindow in X_SendEvent)
# that is fixed on its own; the key's events settle first.
sleep 1
close_game
exit 0
