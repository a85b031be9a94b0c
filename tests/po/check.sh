#!/bin/sh
# The catalogues against the sources: the template up to date with the texts marked in the
# sources, no Japanese text left unmarked, and every catalogue of po/LINGUAS complete (every
# entry of the template, none fuzzy or untranslated, formats matching).
# Usage: check.sh SOURCE_DIR
set -u
root=$1
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
status=0
fail() {
  echo "po/check.sh: $*" >&2
  status=1
}

# The creation date is the only line allowed to differ.
"$root/scripts/update-pot" "$tmp/fresh.pot" || fail "xgettext failed"
grep -v '^"POT-Creation-Date:' "$root/po/brellon.pot" >"$tmp/kept"
grep -v '^"POT-Creation-Date:' "$tmp/fresh.pot" >"$tmp/new"
diff -u "$tmp/kept" "$tmp/new" >"$tmp/diff" ||
  fail "po/brellon.pot is out of date with the sources (make pot, then msgmerge):
$(cat "$tmp/diff")"

# A Japanese text in a string literal of the game's code is shown to someone: it must be marked.
# Kana, kanji and Japanese punctuation; the katakana middle dot alone is the bout's mark "・".
grep -rnP '"[^"]*[\x{3001}-\x{303F}\x{3040}-\x{30FA}\x{30FC}-\x{30FF}\x{4E00}-\x{9FFF}][^"]*"' \
  "$root/src" | grep -v 'N_("' | grep -vP '^\S+:\d+:\s*//' >"$tmp/unmarked"
[ -s "$tmp/unmarked" ] && fail "Japanese texts not marked with N_ for the catalogue:
$(cat "$tmp/unmarked")"

for lang in $(grep -v '^#' "$root/po/LINGUAS"); do
  po=$root/po/$lang.po
  [ -f "$po" ] || { fail "po/LINGUAS names $lang but po/$lang.po is missing"; continue; }
  msgcmp "$po" "$root/po/brellon.pot" 2>"$tmp/cmp" ||
    fail "po/$lang.po lacks texts of the template:
$(cat "$tmp/cmp")"
  msgfmt --check --statistics -o /dev/null "$po" 2>"$tmp/stats" ||
    fail "msgfmt finds fault with po/$lang.po: $(cat "$tmp/stats")"
  grep -Eq 'fuzzy|untranslated' "$tmp/stats" &&
    fail "po/$lang.po is not wholly translated: $(cat "$tmp/stats")"
done
exit $status
