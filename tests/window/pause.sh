#!/bin/sh
# P in the real window: the pause menu over the dimmed bout, the sound output silent while
# paused and sounding again after the resume.
# Usage: pause.sh BRELLON XCLOSE
BRELLON=$1 XCLOSE=$2
. "$(dirname "$0")/lib/session"
start_xvfb

audio=$tmp/audio.raw
SDL_AUDIODRIVER=disk start_game SDL_DISKAUDIOFILE="$audio"
wait_for_title
click 317 348                      # VS
click 412 340                      # Nurume Sayo for the player
click 408 411                      # CP
click 220 372                      # Ebisawa Kino for the CP
click 316 412                      # ENTER
expect_pixel 200 50 "#000080" 30   # the ring view after the lead-in
sleep 1.5                          # the music is playing

key() { xdotool windowfocus --sync "$wid" key "$1" || fail "cannot press $1"; }
size() { stat -c %s "$audio"; }
# Loud samples (over 300 of 32767) among $2 bytes of the output from byte $1.
loud() {
  tail -c +"$(($1 + 1))" "$audio" | head -c "$2" | od -An -v -td2 -w2 |
    awk '{ v = $1 < 0 ? -$1 : $1; if (v > 300) n++ } END { print n + 0 }'
}
bytes_per_s=176400

key p
expect_pixel 20 36 "#00006F" 20    # the blue panel, dimmed
expect_pixel 200 200 "#D4D0C8" 5   # the sign's face
paused_at=$(size)
sleep 2
[ "$(loud "$((paused_at + bytes_per_s / 2))" "$bytes_per_s")" -eq 0 ] ||
  fail "sound while paused"

key p
expect_pixel 20 36 "#0000FF" 20
resumed_at=$(size)
sleep 2
[ "$(loud "$((resumed_at + bytes_per_s / 2))" "$bytes_per_s")" -gt 1000 ] ||
  fail "no sound after the resume"
close_game
exit 0
