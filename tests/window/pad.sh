#!/bin/sh
# A virtual gamepad in the real window: from the title to a VS bout by the d-pad, A and the
# shoulders, then the bout fought with the shoulder buttons until the CP's gauge drops.
# Usage: pad.sh BRELLON XCLOSE
BRELLON=$1 XCLOSE=$2
. "$(dirname "$0")/lib/session"
start_xvfb

# Pixels of the player's blue on the bout's large message line.
blue_message() {
  import -window "$wid" "$tmp/msg.png" 2>/dev/null &&
    [ "$(convert "$tmp/msg.png" -crop 329x27+160+360 txt:- | grep -c '#0000FF')" -gt 0 ]
}

# Kokko Mahiro (AG 10: every tick that is not a move is an attack) against Tsugane Hiyo.
script="1500 a 400 dpright 300 dpright 300 dpright 300 dpright 300 a 300 rightshoulder 300"
script="$script dpleft 300 dpleft 300 dpleft 300 dpleft 300 a 300 dpleft 300 a 300"
i=0
while [ $i -lt 150 ]; do
  script="$script leftshoulder 60 rightshoulder 60 a 60"
  i=$((i + 1))
done
start_game BRELLON_TEST_PAD="$script"
wait_for_title
expect_pixel 20 36 "#0000FF" 80     # the bout screen, reached by the pad alone
# The player's landed punch is called in blue on the message line.
retry 300 blue_message || fail "no punch of the player landed in 30 s"
close_game
exit 0
