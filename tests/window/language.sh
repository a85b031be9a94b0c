#!/bin/sh
# The language from the desktop in the real window, on a machine with only C.UTF-8 installed:
# LANG=en_US.UTF-8 gives English, LANG=ja_JP.UTF-8 Japanese, and a language in the settings
# beats the desktop's. The VS screen's help panel is compared with the driver's pictures of it
# in each language; L then switches and the choice is written to the settings.
# Usage: language.sh BRELLON XCLOSE
BRELLON=$1 XCLOSE=$2
. "$(dirname "$0")/lib/session"
drive=$(dirname "$BRELLON")/brellon-drive
start_xvfb

panel=161x161+472+312
for lang in ja en; do
  printf 'click Form3.Btn_vs\nshot %s\n' "$tmp/drive_$lang.png" | "$drive" --lang "$lang" ||
    fail "the driver cannot draw the VS screen in $lang"
  convert "$tmp/drive_$lang.png" -crop "$panel" +repage "$tmp/want_$lang.png"
done
cmp -s "$tmp/want_ja.png" "$tmp/want_en.png" && fail "the help panel is the same in both languages"

# Which language the window's help panel is drawn in: the nearer of the two, and near enough.
shown_language() {
  import -window "$wid" "$tmp/shot.png" 2>/dev/null || fail "cannot take a screenshot"
  convert "$tmp/shot.png" -crop "$panel" +repage "$tmp/got.png"
  ja=$(compare -metric AE "$tmp/got.png" "$tmp/want_ja.png" null: 2>&1)
  en=$(compare -metric AE "$tmp/got.png" "$tmp/want_en.png" null: 2>&1)
  if [ "$en" -lt 40 ] && [ "$en" -lt "$ja" ]; then
    echo en
  elif [ "$ja" -lt 40 ] && [ "$ja" -lt "$en" ]; then
    echo ja
  else
    echo "neither (differs from ja in $ja pixels, from en in $en)"
  fi
}

# $1: the language expected; the rest: the environment of the game.
check() {
  want=$1
  shift
  start_game LANGUAGE= LC_ALL= LC_MESSAGES= "$@"
  wait_for_title
  click 317 348                    # VS
  expect_pixel 230 20 "#D4D0C8" 20 # the VS MODE bar
  sleep 0.3
  got=$(shown_language)
  [ "$got" = "$want" ] || fail "with $*: $got, not $want"
}

settings=$tmp/config/brellon/settings.toml
check en LANG=en_US.UTF-8
# L switches at once and remembers the choice.
xdotool windowfocus --sync "$wid" key l || fail "cannot press l"
sleep 0.3
[ "$(shown_language)" = ja ] || fail "L did not switch to Japanese"
grep -q "^language = ['\"]ja['\"]" "$settings" || fail "L did not write the language: $(cat "$settings")"
close_game

rm -f "$settings"
check ja LANG=ja_JP.UTF-8
close_game

printf 'language = "ja"\n' >"$settings"
check ja LANG=en_US.UTF-8
close_game
exit 0
