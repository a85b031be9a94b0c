#!/bin/sh
# The game's font emptied or replaced by something else (fontconfig still lists it): the game
# cannot be played, so it does not start; the one error line names the font file and the reason,
# and the exit status is 1. Usage: broken_font.sh BRELLON XCLOSE
set -u
BRELLON=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
font=$(fc-match -f '%{file}' IPAPGothic)
[ -f "$font" ] || { echo "broken_font: the font IPAPGothic is not installed" >&2; exit 1; }
mkdir "$tmp/fonts" "$tmp/cache"
cat >"$tmp/fonts.conf" <<CONF
<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "fonts.dtd">
<fontconfig><dir>$tmp/fonts</dir><cachedir>$tmp/cache</cachedir></fontconfig>
CONF
failures=0
for how in empty garbage; do
  rm -f "$tmp/fonts/"* "$tmp/cache/"*
  cp "$font" "$tmp/fonts/"
  copy=$tmp/fonts/$(basename "$font")
  FONTCONFIG_FILE=$tmp/fonts.conf fc-cache "$tmp/fonts"
  # Rewritten in place: the folder's cache stays valid and still names the file.
  case $how in
    empty) : >"$copy" ;;
    garbage) printf 'this is not a font\n' >"$copy" ;;
  esac
  (cd / && FONTCONFIG_FILE=$tmp/fonts.conf SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \
    timeout 20 "$BRELLON") >"$tmp/out" 2>"$tmp/err"
  status=$?
  bad() { echo "broken_font: $how: $*" >&2; failures=$((failures + 1)); }
  [ $status -eq 1 ] || bad "exit status $status, not 1"
  [ "$(grep -c '^brellon:' "$tmp/err")" -eq 1 ] || bad "not one line: $(cat "$tmp/err")"
  grep -q "^brellon: Brellon cannot start: the font $copy cannot be used: ." "$tmp/err" ||
    bad "the error does not name the font and the reason: $(cat "$tmp/err")"
done
[ $failures -eq 0 ]
