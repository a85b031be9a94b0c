#!/bin/sh
# The game installed the way a player gets it. A staged `cmake --install` lays out the program,
# its data, desktop entry, icons, metainfo and manual page, and the desktop entry and metainfo
# validate. The Debian package is clean under lintian, is unpacked into a scratch root with
# dpkg-deb and played from there, started from another working folder: the title with the
# window icon, a VS bout, the window closed with status 0.
# Usage: check.sh BUILD_DIR APP_ID XCLOSE
build=$1 id=$2 XCLOSE=$3
BRELLON=
. "$(dirname "$0")/../window/lib/session"

# Runs a command, its output kept in $tmp/out; fails with that output when it fails.
run() {
  "$@" >"$tmp/out" 2>&1 || fail "$* failed: $(cat "$tmp/out")"
}

stage=$tmp/stage
DESTDIR=$stage run cmake --install "$build" --prefix /usr
usr=$stage/usr
[ -x "$usr/bin/brellon" ] || fail "no program bin/brellon"
for f in share/brellon/pics/title.png share/brellon/pics/icon.png share/brellon/sound/gong.wav \
  share/brellon/sound/brelo.mid share/applications/$id.desktop share/metainfo/$id.metainfo.xml \
  share/icons/hicolor/scalable/apps/$id.svg share/man/man6/brellon.6 share/doc/brellon/copyright \
  share/locale/en/LC_MESSAGES/brellon.mo; do
  [ -f "$usr/$f" ] || fail "$f is not installed"
done
for size in 16 32 48 64 128 256; do
  png=$usr/share/icons/hicolor/${size}x$size/apps/$id.png
  [ "$(identify -format %wx%h "$png" 2>/dev/null)" = "${size}x$size" ] ||
    fail "no ${size} x $size icon at $png"
done

desktop=$usr/share/applications/$id.desktop
run desktop-file-validate "$desktop"
[ ! -s "$tmp/out" ] || fail "desktop-file-validate: $(cat "$tmp/out")"
grep -q "^Icon=$id\$" "$desktop" || fail "the desktop entry does not name the icon $id"
grep -q '^Comment\[ja\]=' "$desktop" || fail "the desktop entry has no Japanese comment"
metainfo=$usr/share/metainfo/$id.metainfo.xml
run appstreamcli validate --no-net "$metainfo"
run appstreamcli validate-tree --no-net "$usr"
for tag in summary p; do
  grep -q "<$tag xml:lang=\"ja\">" "$metainfo" || fail "the metainfo has no Japanese $tag"
done

# The package, built into the scratch folder, not the build folder.
run cpack -G DEB -B "$tmp/pkg" --config "$build/CPackConfig.cmake"
deb=$(ls "$tmp"/pkg/*.deb)
[ -f "$deb" ] || fail "cpack made no .deb"
lintian --fail-on error,warning "$deb" >"$tmp/lintian" 2>&1 || fail "lintian: $(cat "$tmp/lintian")"
[ "$(dpkg-deb -f "$deb" Section)" = games ] || fail "the package is not in the games section"
depends=$(dpkg-deb -f "$deb" Depends)
for p in fonts-ipafont-gothic timgm6mb-soundfont libsdl2-2.0-0 libfluidsynth3; do
  echo "$depends" | grep -q "\\b$p\\b" || fail "the package does not depend on $p: $depends"
done

root=$tmp/root
run dpkg-deb -x "$deb" "$root"
BRELLON=$root/usr/games/brellon
[ -x "$BRELLON" ] || fail "the package has no /usr/games/brellon"
[ -f "$root/usr/share/man/man6/brellon.6.gz" ] || fail "the package has no compressed manual page"

# From the root folder: the data can only come from ../share/brellon beside the program.
start_xvfb
cd / || exit 1
start_game
wait_for_title
xprop -id "$wid" _NET_WM_ICON | grep -q 'Icon (64 x 64)' || fail "the window has no 64 x 64 icon"
click 317 348                      # VS
click 412 340                      # Nurume Sayo for the player
click 408 411                      # CP
click 220 372                      # Ebisawa Kino for the CP
click 316 412                      # ENTER
expect_pixel 284 280 "#0000FF" 50  # the bout screen: the player on cell 2
expect_pixel 356 280 "#FF0000" 5   # the CP on cell 4
expect_pixel 200 50 "#000080" 30   # the ring view comes up 2 s after ENTER
close_game
exit 0
