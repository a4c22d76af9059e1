#!/bin/sh
# Paints the gallery (docs/gallery/) from the recordings in docs/recordings/:
# the last frame of each as NAME.png, and growing.txt (a small, quick
# spiral) being painted as growing.gif. Run after ./run or ./test has built build/vux (it needs no
# display; --video needs the ffmpeg program). The pictures are the program's
# own frames, so tests/app/GalleryTest.cpp can hold one of them to the look.
# Usage: tools/gallery.sh
set -e
root=$(cd "$(dirname "$0")/.." && pwd)
vux=$root/build/vux
[ -x "$vux" ] || { echo "gallery.sh: build/vux is missing; run ./run or ./test first" >&2; exit 1; }
work=$(mktemp -d /tmp/vux-gallery-XXXXXX)
trap 'rm -rf "$work"' EXIT
mkdir -p "$root/docs/gallery"
# failed NAME: the painting of NAME stopped; says why.
failed() {
    echo "gallery.sh: painting $1 failed:" >&2
    cat "$work/err" >&2
    exit 1
}
cd "$root/build" # the program finds its media here
for name in waves spiral logo zigzag mandala; do
    env -u DISPLAY ./vux --replay "$root/docs/recordings/$name.txt" --frames "$work/$name" \
        2>"$work/err" || failed $name
    last=$(ls "$work/$name" | tail -1)
    cp "$work/$name/$last" "$root/docs/gallery/$name.png"
done
env -u DISPLAY ./vux --replay "$root/docs/recordings/growing.txt" \
    --video "$root/docs/gallery/growing.gif" --force 2>"$work/err" || failed growing
ls -l "$root/docs/gallery"
