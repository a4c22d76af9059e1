#!/bin/sh
# Paints the gallery (docs/gallery/) from the recordings in docs/recordings/:
# the last frame of each as NAME.png (1440x900; zigzag and mandala are the
# gallery test's small pictures; growing and icon at their recorded sizes,
# for the test that holds every backend to these pictures), and growing.txt
# being painted as
# growing.mp4 (720x450, H.264, 30 frames a second) and, made from that,
# growing.gif (10 frames a second, 64 colours, to stay small). Run after
# ./run or ./test has built build/vux (it needs no display; the animation
# needs the ffmpeg program). The pictures are the program's own frames, so
# tests/app/GalleryTest.cpp can hold them to the look.
# Usage: tools/gallery.sh
set -e
root=$(cd "$(dirname "$0")/.." && pwd)
vux=$root/build/vux
[ -x "$vux" ] || { echo "gallery.sh: build/vux is missing; run ./run or ./test first" >&2; exit 1; }
command -v ffmpeg >/dev/null || { echo "gallery.sh: the animation needs ffmpeg (apt-get install ffmpeg)" >&2; exit 1; }
work=$(mktemp -d /tmp/vux-gallery-XXXXXX)
trap 'rm -rf "$work"' EXIT
gallery=$root/docs/gallery
mkdir -p "$gallery"
# failed NAME: the painting of NAME stopped; says why.
failed() {
    echo "gallery.sh: painting $1 failed:" >&2
    cat "$work/$1.err" >&2
    exit 1
}
# paint NAME: the last frame of docs/recordings/NAME.txt as NAME.png.
paint() {
    env -u DISPLAY ./vux --replay "$root/docs/recordings/$1.txt" --frames "$work/$1" \
        2>"$work/$1.err" || failed "$1"
    last=$(ls "$work/$1" | tail -1)
    cp "$work/$1/$last" "$gallery/$1.png"
    rm -r "$work/$1"
}
cd "$root/build" # the program finds its media here
# Two at a time: each painting keeps several of the rasterizer's threads busy.
for pair in "flow rose" "logo kaleidoscope" "weave zigzag mandala" "growing icon"; do
    pids=
    for name in $pair; do
        paint "$name" &
        pids="$pids $!"
    done
    for pid in $pids; do wait "$pid" || exit 1; done
done
env -u DISPLAY ./vux --replay "$root/docs/recordings/growing.txt" \
    --video "$gallery/growing.mp4" --force 2>"$work/growing.err" || failed growing
ffmpeg -v error -y -i "$gallery/growing.mp4" -vf "fps=10,split[a][b];[a]palettegen=max_colors=64:stats_mode=diff[p];[b][p]paletteuse=dither=bayer:bayer_scale=4:diff_mode=rectangle" \
    "$work/growing.gif" && mv "$work/growing.gif" "$gallery/growing.gif"
ls -l "$gallery"
