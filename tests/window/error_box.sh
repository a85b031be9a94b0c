#!/bin/sh
# A start-up error reaches a player who has no terminal: with a picture missing, a window named
# Brellon with the message in it comes up on the screen, on a server with its usual fonts and on
# one with only the built-in ones (where SDL's own box cannot load a font); closing it ends the
# game with status 1. Usage: error_box.sh BRELLON XCLOSE
BRELLON=$1 XCLOSE=$2
for fonts in usual built-ins; do
  XVFB_ARGS=""
  [ $fonts = built-ins ] && XVFB_ARGS="-fp built-ins"
  export XVFB_ARGS
  (
    . "$(dirname "$0")/lib/session"
    start_xvfb
    bin=$(cd "$(dirname "$BRELLON")" && pwd)
    mkdir "$tmp/bin"
    cp -r "$bin/pics" "$bin/sound" "$BRELLON" "$tmp/bin/"
    rm "$tmp/bin/pics/title.png"
    BRELLON=$tmp/bin/brellon
    (cd / && SDL_AUDIODRIVER=dummy "$BRELLON" >"$tmp/game.log" 2>&1) &
    game_pid=$!
    box() {
      wid=$(xwininfo -root -tree | sed -n 's/^ *\(0x[0-9a-f]*\) "Brellon".*/\1/p' | head -n 1)
      [ -n "$wid" ] && xwininfo -id "$wid" | grep -q 'IsViewable'
    }
    retry 100 box || fail "$fonts fonts: no window with the error came up"
    # Drawn text: the window is not one flat colour.
    retry 20 sh -c "import -window $wid '$tmp/box.png' && [ \"\$(convert '$tmp/box.png' \
      -format '%[fx:standard_deviation>0.02]' info:)\" = 1 ]" || fail "$fonts fonts: the box is empty"
    "$XCLOSE" "$wid" || fail "$fonts fonts: cannot close the box"
    gone() { ! kill -0 "$game_pid" 2>/dev/null; }
    retry 30 gone || fail "$fonts fonts: still running after its box was closed"
    wait "$game_pid"
    status=$?
    game_pid=""
    [ $status -eq 1 ] || fail "$fonts fonts: exit status $status, not 1"
  ) || exit 1
done
exit 0
