#!/bin/bash
# vux installed like a program: cmake --install into a prefix of its own, the
# installed program run from another directory (its last frame the same
# pixels as the build tree's), its media moved away (one line, status 1; a
# media/ folder in the current directory is not taken), VUX_MEDIA_DIR, the
# menu entry, the icons, the manual page against --help, --version, and the
# Debian package's files and fields. Nothing is installed into the system.
# Usage: install.sh BUILD_DIR VERSION
set -u
BUILD=$(cd "$1" && pwd)
VERSION=$2
SRC=$(cd "$(dirname "$0")/../.." && pwd)
TIMEOUT=${E2E_TIMEOUT:-120}
. "$(dirname "$0")/lib.sh"
work_dir install
unset DISPLAY VUX_MEDIA_DIR

P=$WORK/prefix
REC=$SRC/docs/recordings/zigzag.txt
cmake --install "$BUILD" --prefix "$P" >"$WORK/install.log" 2>&1 ||
    fail "cmake --install failed: $(tail -3 "$WORK/install.log")"
for f in bin/vux share/vux/media/blots/00.png share/vux/media/stars/09.png \
    share/vux/media/usethis.ttf share/vux/media/fonts/script.ttf share/vux/media/fonts/stencil.ttf \
    share/applications/vux.desktop share/icons/hicolor/256x256/apps/vux.png \
    share/icons/hicolor/48x48/apps/vux.png share/man/man1/vux.1; do
    [ -e "$P/$f" ] || fail "not installed (or a link to nothing): $f"
done

last_frame() { ls "$1" | tail -1; }

# 1. The installed program, started from an unrelated directory, paints what
#    the build tree's paints.
mkdir "$WORK/elsewhere" "$WORK/built"
(cd "$BUILD" && ./vux --replay "$REC" --frames "$WORK/built" 2>"$WORK/err.built") ||
    fail "the build tree's vux failed: $(tail -2 "$WORK/err.built")"
(cd "$WORK/elsewhere" && "$P/bin/vux" --replay "$REC" --frames "$WORK/installed" 2>"$WORK/err.inst") ||
    fail "the installed vux failed from another directory: $(tail -2 "$WORK/err.inst")"
n=$(last_frame "$WORK/built")
[ "$(last_frame "$WORK/installed")" = "$n" ] || fail "the installed vux painted another number of frames"
same_picture "$WORK/built/$n" "$WORK/installed/$n" ||
    fail "the installed vux's last frame differs from the build tree's"

# 2. Media moved away: one line naming the places looked in, status 1, and
#    nothing painted; a media/ folder in the current directory changes
#    nothing.
mv "$P/share/vux/media" "$WORK/moved"
cp -r "$WORK/moved" "$WORK/elsewhere/media"
(cd "$WORK/elsewhere" && "$P/bin/vux" --replay "$REC" --frames "$WORK/none" >"$WORK/out.none" 2>"$WORK/err.none")
status=$?
[ $status -eq 1 ] || fail "without its media vux ended with status $status, not 1"
[ "$(wc -l <"$WORK/err.none")" -eq 1 ] || fail "without its media, not one line: $(cat "$WORK/err.none")"
for place in "$P/bin/media" "$P/share/vux/media" '$VUX_MEDIA_DIR'; do
    grep -qF "$place" "$WORK/err.none" || fail "the line does not name $place: $(cat "$WORK/err.none")"
done
[ ! -s "$WORK/out.none" ] || fail "without its media vux wrote on standard output"
[ ! -e "$WORK/none" ] || fail "without its media vux still made the frames directory"

# 3. VUX_MEDIA_DIR names the media: the same picture again.
(cd "$WORK/elsewhere" && VUX_MEDIA_DIR=$WORK/moved "$P/bin/vux" --replay "$REC" --frames "$WORK/env" 2>"$WORK/err.env") ||
    fail "vux with VUX_MEDIA_DIR failed: $(tail -2 "$WORK/err.env")"
same_picture "$WORK/built/$n" "$WORK/env/$n" || fail "with VUX_MEDIA_DIR the last frame differs"
VUX_MEDIA_DIR=$WORK/nothing-here "$P/bin/vux" --replay "$REC" --frames "$WORK/none" 2>"$WORK/err.nothing"
[ $? -eq 1 ] && grep -qF "$WORK/nothing-here" "$WORK/err.nothing" ||
    fail "a VUX_MEDIA_DIR without media is not named: $(cat "$WORK/err.nothing")"
mv "$WORK/moved" "$P/share/vux/media"

# 4. --version, and --help needs no media.
[ "$("$P/bin/vux" --version)" = "vux $VERSION" ] || fail "--version printed: $("$P/bin/vux" --version)"
"$P/bin/vux" --help >"$WORK/help" || fail "--help failed"

# 5. The menu entry.
desktop="$P/share/applications/vux.desktop"
desktop-file-validate "$desktop" >"$WORK/validate" 2>&1 || fail "desktop-file-validate: $(cat "$WORK/validate")"
grep -qiE '(error|warning)' "$WORK/validate" && fail "desktop-file-validate: $(cat "$WORK/validate")"
for line in 'Type=Application' 'Name=vux' 'Icon=vux' 'Exec=vux --from-menu'; do
    grep -qxF "$line" "$desktop" || fail "the menu entry has no line $line"
done
grep -q '^Comment=.' "$desktop" || fail "the menu entry has no comment"
grep -qE '^Categories=(.*;)?Graphics;(.*;)?Art;' "$desktop" || fail "the menu entry is not in Graphics and Art"
grep -qF -- '--from-menu' "$WORK/help" || fail "--help does not name --from-menu, which the menu entry passes"

# 6. The icons: vux paintings of their sizes.
for size in 256x256 48x48; do
    [ "$(gm identify -format '%wx%h' "$P/share/icons/hicolor/$size/apps/vux.png")" = "$size" ] ||
        fail "the $size icon has another size"
done

# 7. The manual page formats without a warning and names every option that
#    --help names.
man="$P/share/man/man1/vux.1"
groff -man -ww -z "$man" 2>"$WORK/groff" || fail "groff failed on the manual page"
[ ! -s "$WORK/groff" ] || fail "groff warns on the manual page: $(cat "$WORK/groff")"
groff -man -Tutf8 -P-cbou "$man" 2>/dev/null >"$WORK/man.txt"
for section in NAME SYNOPSIS DESCRIPTION OPTIONS KEYS FILES ENVIRONMENT 'EXIT STATUS' EXAMPLES; do
    grep -qx "$section" "$WORK/man.txt" || fail "the manual page has no section $section"
done
options=$(grep -oE '(^|[ ,(\[])--?[a-z][a-z-]*' "$WORK/help" | sed 's/^[ ,(\[]*//' | sort -u)
[ -n "$options" ] || fail "no option found in --help"
# In the page's source, where no line break can split a name (\- is a
# minus sign there).
sed 's/\\-/-/g' "$man" >"$WORK/man.src"
for o in $options; do
    grep -qE -- "(^|[^a-z-])$o([^a-z-]|$)" "$WORK/man.src" ||
        fail "the manual page does not name $o, which --help names"
done
for v in VUX_MEDIA_DIR VUX_SAVE_DIR XDG_STATE_HOME; do
    grep -q "$v" "$WORK/man.txt" || fail "the manual page does not name $v"
done

# 8. The Debian package, built into a directory of its own.
arch=$(dpkg --print-architecture)
deb=$WORK/deb/vux_${VERSION}_$arch.deb
cpack -G DEB --config "$BUILD/CPackConfig.cmake" -B "$WORK/deb" >"$WORK/cpack.log" 2>&1 ||
    fail "cpack failed: $(tail -5 "$WORK/cpack.log")"
[ -f "$deb" ] || fail "no $(basename "$deb"): $(ls "$WORK/deb")"
dpkg-deb -c "$deb" | awk '{print $6}' >"$WORK/deb.files"
for f in ./usr/bin/vux ./usr/share/vux/media/blots/00.png ./usr/share/vux/media/stars/09.png \
    ./usr/share/applications/vux.desktop ./usr/share/icons/hicolor/256x256/apps/vux.png \
    ./usr/share/icons/hicolor/48x48/apps/vux.png ./usr/share/man/man1/vux.1; do
    grep -qxF "$f" "$WORK/deb.files" || fail "the package does not hold $f"
done
for font in usethis.ttf fonts/script.ttf fonts/stencil.ttf; do
    target=$(dpkg-deb -c "$deb" | awk -v f="./usr/share/vux/media/$font" '$6 == f {print $8}')
    [ -n "$target" ] && [ -f "$target" ] || fail "the package's $font is no link to a font file: '$target'"
done
grep -q 'include/zk\|\.a$' "$WORK/deb.files" && fail "the package holds the toolkit's headers or libraries"
field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = vux ] || fail "Package: $(field Package)"
[ "$(field Version)" = "$VERSION" ] || fail "Version: $(field Version)"
[ "$(field Architecture)" = "$arch" ] || fail "Architecture: $(field Architecture)"
[ -n "$(field Maintainer)" ] || fail "no Maintainer"
[ -n "$(field Description)" ] || fail "no Description"
depends=$(field Depends)
for p in libglut libfreetype libpng libgraphicsmagick++ libc6 fonts-dejavu-core fonts-dancingscript fonts-allerta; do
    case "$depends" in *"$p"*) ;; *) fail "Depends has no $p: $depends" ;; esac
done
echo "install: ok"
