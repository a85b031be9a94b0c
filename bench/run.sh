#!/bin/sh
# make bench: every figure side by side with its baseline in the same run, medians of several
# runs, on a private Xvfb. Usage: bench/run.sh BUILD_DIR
set -u
bin=$(cd "${1:-build/default}/bin" && pwd)
tmp=$(mktemp -d)
xvfb_pid="" big_pid="" wm_pid=""
cleanup() {
  [ -n "$wm_pid" ] && kill "$wm_pid" 2>/dev/null
  [ -n "$big_pid" ] && kill "$big_pid" 2>/dev/null && wait "$big_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
  rm -rf "$tmp"
}
trap cleanup EXIT
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$tmp/display" 2>/dev/null &
xvfb_pid=$!
while [ ! -s "$tmp/display" ]; do sleep 0.1; done
DISPLAY=:$(head -n 1 "$tmp/display")
# No sound card here: the dummy driver still runs the mixer and the synthesiser in real time.
SDL_AUDIODRIVER=dummy
# The game's own settings file, fresh: the player's zoom or fullscreen must not change a figure.
XDG_CONFIG_HOME=$tmp/config
export DISPLAY SDL_AUDIODRIVER XDG_CONFIG_HOME
cd "$tmp"

median() { sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
now_ms() { date +%s%N | awk '{ printf "%.1f", $1 / 1000000 }'; }
value() { sed -n "s/^$1 //p" "$2"; }

# Start-up to the first frame: the game and the floor, one after the other, eleven times each.
: >"$tmp/game_start" && : >"$tmp/floor_start" && : >"$tmp/floor_rss"
for i in 1 2 3 4 5 6 7 8 9 10 11; do
  t0=$(now_ms); "$bin/brellon-bench-window" startup >/dev/null 2>&1; t1=$(now_ms)
  "$bin/brellon-bench-minimal" >"$tmp/floor.out" 2>/dev/null; t2=$(now_ms)
  echo "$t1 $t0" | awk '{ print $1 - $2 }' >>"$tmp/game_start"
  echo "$t2 $t1" | awk '{ print $1 - $2 }' >>"$tmp/floor_start"
  value peak_rss_kb "$tmp/floor.out" >>"$tmp/floor_rss"
done
game_start=$(median <"$tmp/game_start")
floor_start=$(median <"$tmp/floor_start")
floor_rss=$(median <"$tmp/floor_rss")

# A bout in the real window, three times: memory at its start, then 10 s with no input. Each
# run is followed by one with the music synthesised live as it was before (BRELLON_LIVE_MUSIC=1).
bout_fields="peak_rss_kb peak_rss_end_kb bout_cpu_percent timer_late_p50_ms timer_late_p99_ms
  click_frame_max_ms lead_in_ms"
# Beside them, the two parts of the bout's floor: the same bout with no audio device, and an
# open audio device with nothing to play.
for f in $bout_fields; do : >"$tmp/$f" && : >"$tmp/old_$f"; done
: >"$tmp/mute_cpu" && : >"$tmp/audio_floor"
for i in 1 2 3; do
  "$bin/brellon-bench-window" bout >"$tmp/bout.out" 2>/dev/null
  BRELLON_LIVE_MUSIC=1 "$bin/brellon-bench-window" bout >"$tmp/old_bout.out" 2>/dev/null
  SDL_AUDIODRIVER=none "$bin/brellon-bench-window" bout >"$tmp/mute_bout.out" 2>/dev/null
  "$bin/brellon-bench-minimal" audio >"$tmp/audio.out" 2>/dev/null
  for f in $bout_fields; do
    value $f "$tmp/bout.out" >>"$tmp/$f"
    value $f "$tmp/old_bout.out" >>"$tmp/old_$f"
  done
  value bout_cpu_percent "$tmp/mute_bout.out" >>"$tmp/mute_cpu"
  value audio_cpu_percent "$tmp/audio.out" >>"$tmp/audio_floor"
done
rss=$(median <"$tmp/peak_rss_kb")
cpu=$(median <"$tmp/bout_cpu_percent")
p50=$(median <"$tmp/timer_late_p50_ms")
p99=$(median <"$tmp/timer_late_p99_ms")
click=$(median <"$tmp/click_frame_max_ms")
rss_end=$(median <"$tmp/peak_rss_end_kb")
lead=$(median <"$tmp/lead_in_ms")
old_rss_end=$(median <"$tmp/old_peak_rss_end_kb")
old_cpu=$(median <"$tmp/old_bout_cpu_percent")
old_lead=$(median <"$tmp/old_lead_in_ms")
mute_cpu=$(median <"$tmp/mute_cpu")
audio_floor=$(median <"$tmp/audio_floor")

# The music's loop through the real mixer, both ways; the mix's headroom over the whole tunes.
"$bin/brellon-bench-loop" >"$tmp/loop.out" 2>/dev/null
BRELLON_LIVE_MUSIC=1 "$bin/brellon-bench-loop" >"$tmp/old_loop.out" 2>/dev/null
loop_err=$(value loop_error_max_frames "$tmp/loop.out")
loop_passes=$(value loop_passes "$tmp/loop.out")
old_loop_err=$(value loop_error_max_frames "$tmp/old_loop.out")
"$bin/brellon-bench-mix" >"$tmp/mix.out" 2>/dev/null

# Click to frame on a 3840 x 2160 screen with a window manager: zoom 1, zoom 4 and fullscreen,
# taking turns, three times each.
Xvfb -displayfd 3 -screen 0 3840x2160x24 -noreset -nolisten tcp 3>"$tmp/big_display" 2>/dev/null &
big_pid=$!
while [ ! -s "$tmp/big_display" ]; do sleep 0.1; done
small_display=$DISPLAY
DISPLAY=:$(head -n 1 "$tmp/big_display")
openbox --sm-disable >/dev/null 2>&1 &
wm_pid=$!
sleep 1
for f in zoom1 zoom4 full; do : >"$tmp/click_$f" && : >"$tmp/click50_$f"; done
for i in 1 2 3; do
  for f in zoom1 zoom4 full; do
    mkdir -p "$tmp/$f/brellon"
    case $f in
      zoom1) echo 'zoom = 1' ;;
      zoom4) echo 'zoom = 4' ;;
      full) printf 'zoom = 1\nfullscreen = true\n' ;;
    esac >"$tmp/$f/brellon/settings.toml"
    how=""
    [ "$f" = full ] && how=fullscreen
    XDG_CONFIG_HOME=$tmp/$f "$bin/brellon-bench-window" clicks $how >"$tmp/clicks.out" 2>/dev/null
    value click_frame_max_ms "$tmp/clicks.out" >>"$tmp/click_$f"
    value click_frame_p50_ms "$tmp/clicks.out" >>"$tmp/click50_$f"
  done
done
click1=$(median <"$tmp/click_zoom1")
click4=$(median <"$tmp/click_zoom4")
clickfull=$(median <"$tmp/click_full")
click1_50=$(median <"$tmp/click50_zoom1")
click4_50=$(median <"$tmp/click50_zoom4")
clickfull_50=$(median <"$tmp/click50_full")
DISPLAY=$small_display

"$bin/brellon-bench" --benchmark_format=csv >"$tmp/engine.csv" 2>/dev/null
# CSV columns: name, iterations, real time, CPU time, unit, ..., then the counters bouts/s and
# events/bout (fields 11 and 12).
bouts=$(awk -F, '/^"BM_HeadlessBouts/ { printf "%.0f", $11 }' "$tmp/engine.csv")
frame_us=$(awk -F, '/^"BM_SoftwareBoutFrame/ { printf "%.0f", $3 }' "$tmp/engine.csv")

verdict() { if awk "BEGIN { exit !($1) }"; then echo met; else echo MISSED; fi; }
printf '%-58s %-24s %-12s %s\n' figure value goal result
printf '%-58s %-24s %-12s %s\n' "start-up to the first title frame (ms, median of 11)" \
  "$game_start (floor $floor_start)" "<= 1.3 x" \
  "$(verdict "$game_start <= 1.3 * $floor_start") ($(echo "$game_start $floor_start" | awk '{ printf "%.2f x", $1 / $2 }'))"
printf '%-58s %-24s %-12s %s\n' "peak resident memory at the first bout's start (kB)" \
  "$rss (floor $floor_rss)" "<= 1.25 x" \
  "$(verdict "$rss <= 1.25 * $floor_rss") ($(echo "$rss $floor_rss" | awk '{ printf "%.2f x", $1 / $2 }'))"
printf '%-58s %-24s %-12s %s\n' "CPU during 10 s of a bout with no input (% of a core)" "$cpu" \
  "< 1" "$(verdict "$cpu < 1")"
printf '%-58s %-24s %-12s %s\n' "timer lateness on the real clock, p50 / p99 (ms)" "$p50 / $p99" \
  "p99 <= 2" "$(verdict "$p99 <= 2")"
printf '%-58s %-24s %-12s %s\n' "click to the next presented frame, worst of 40 (ms)" "$click" \
  "<= 16.7" "$(verdict "$click <= 16.7")"
printf '%-58s %-24s %-12s %s\n' "click to frame at zoom 4, worst of 40 (ms)" \
  "$click4 (zoom 1: $click1)" "<= 16.7" "$(verdict "$click4 <= 16.7")"
printf '%-58s %-24s %-12s %s\n' "click to frame at zoom 4, median of 40 (ms)" \
  "$click4_50 (zoom 1: $click1_50)" "<= 16.7" "$(verdict "$click4_50 <= 16.7")"
printf '%-58s %-24s %-12s %s\n' "click to frame, 3840x2160 fullscreen, worst of 40 (ms)" \
  "$clickfull (zoom 1: $click1)" "<= 16.7" "$(verdict "$clickfull <= 16.7")"
printf '%-58s %-24s %-12s %s\n' "click to frame, 3840x2160 fullscreen, median of 40 (ms)" \
  "$clickfull_50 (zoom 1: $click1_50)" "<= 16.7" "$(verdict "$clickfull_50 <= 16.7")"
printf '%-58s %-24s %-12s %s\n' "headless bouts per second" "$bouts" ">= 10000" \
  "$(verdict "$bouts >= 10000")"
printf '%-58s %-24s %-12s %s\n' "one full bout-screen frame in software (us)" "$frame_us" \
  "<= 2000" "$(verdict "$frame_us <= 2000")"

echo
echo "music: rendered at 44.1 kHz, reverb and chorus on, 4th-order interpolation; beside it"
echo "(old) the live synthesiser at 22.05 kHz without reverb, in the same run"
printf '%-58s %-24s %-12s %s\n' "loop: worst pass off the tune's length (frames)" \
  "$loop_err (old $old_loop_err)" "0" \
  "$(verdict "${loop_err:-1} == 0 && ${loop_passes:-0} >= 5")"
printf '%-58s %-24s %-12s %s\n' "CPU during 10 s of a bout with music (% of a core)" \
  "$cpu (old $old_cpu)" "< 0.3" "$(verdict "$cpu < 0.3")"
printf '%-58s %-24s %-12s %s\n' "  the bout with no audio device; an open device, silent" \
  "$mute_cpu; $audio_floor" "" "(floor of the line above: their sum)"
printf '%-58s %-24s %-12s %s\n' "clipped samples, every effect over every tune" \
  "$(value mix_clipped_new "$tmp/mix.out") (old $(value mix_clipped_old "$tmp/mix.out"))" "0" \
  "$(verdict "$(value mix_clipped_new "$tmp/mix.out") == 0")"
printf '%-58s %-24s %-12s %s\n' "  loudest sum (dBFS); effects over the music (dB)" \
  "$(value mix_peak_new_dbfs "$tmp/mix.out"); $(value effects_over_music_new_db "$tmp/mix.out")" \
  "" "(old $(value mix_peak_old_dbfs "$tmp/mix.out"); $(value effects_over_music_old_db "$tmp/mix.out"))"
printf '%-58s %-24s %-12s %s\n' "peak memory over the bout's first 10 s (x the floor)" \
  "$(echo "$rss_end $floor_rss" | awk '{ printf "%.2f", $1 / $2 }') (old $(echo "$old_rss_end $floor_rss" | awk '{ printf "%.2f", $1 / $2 }'))" \
  "< 0.75" "$(verdict "$rss_end < 0.75 * $floor_rss")"
printf '%-58s %-24s %-12s %s\n' "lead-in, ENTER to the ring (ms)" "$lead (old $old_lead)" \
  "<= old + 20" "$(verdict "$lead <= $old_lead + 20")"
