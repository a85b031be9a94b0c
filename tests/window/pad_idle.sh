#!/bin/sh
# A gamepad attached and left alone: the game sleeps until input or its next timer instead of
# waking every millisecond to read the pad, and the pad's first press still arrives.
# Usage: pad_idle.sh BRELLON XCLOSE
BRELLON=$1 XCLOSE=$2
. "$(dirname "$0")/lib/session"
start_xvfb

# Times the game's main thread has been put on a CPU: the third field of its schedstat.
runs() { awk '{ print $3 }' "/proc/$game_pid/task/$game_pid/schedstat"; }

# Five seconds on the title with the pad idle, then A: the title's focused button leaves it.
start_game BRELLON_TEST_PAD="5000 a 300"
wait_for_title
import -window "$wid" "$tmp/title.png" 2>/dev/null || fail "cannot take a screenshot"
before=$(runs)
sleep 2
after=$(runs)
woke=$((after - before))
# Reading the pad every millisecond would be some 2000.
[ "$woke" -lt 200 ] || fail "the game woke $woke times in 2 s on an idle title with a pad"
left_title() {
  import -window "$wid" "$tmp/now.png" 2>/dev/null &&
    [ "$(compare -metric AE "$tmp/title.png" "$tmp/now.png" null: 2>&1)" -gt 10000 ]
}
retry 80 left_title || fail "the pad's A did not leave the title"
close_game
exit 0
