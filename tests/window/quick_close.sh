#!/bin/sh
# A player who moves the mouse over the window and closes it at once gets exit status 0 and no
# error text, every time: 50 runs on one server. Usage: quick_close.sh BRELLON XCLOSE
BRELLON=$1 XCLOSE=$2
. "$(dirname "$0")/lib/session"
start_xvfb
runs=${QUICK_CLOSE_RUNS:-50}
i=0
while [ $i -lt "$runs" ]; do
  i=$((i + 1))
  start_game
  xdotool mousemove --window "$wid" 100 100 mousemove --window "$wid" 300 300 ||
    fail "run $i: cannot move the mouse"
  sleep 0.2
  close_game
  grep -q . "$tmp/game.log" && fail "run $i: said something on closing"
done
exit 0
