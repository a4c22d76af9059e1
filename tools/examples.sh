#!/bin/bash
# Renders the pictures of the example sketches that the guide
# (docs/toolkit.md) shows, docs/example-NAME.png: builds the toolkit in
# build/, installs it into a temporary prefix, builds examples/ against it as
# a project of its own and renders each sketch headless at 960x600 (the size
# of a sketch's window), keeping one frame of each (those of shader and
# backdrop, which draw through shaders, with ZK_RENDERER=gles3). Then four
# frames of one sketch side by side (example-frames.png), chain replaying a
# made-up recording (example-replay.png) and the guide's whole sketch
# (example-swarm.png).
set -eu
cd "$(dirname "$0")/.."
. tools/deps.sh
vux_install_packages $VUX_PACKAGES
. tools/sketches.sh
tmp=$(mktemp -d "${TMPDIR:-/tmp}/zk-examples-XXXXXX")
trap 'rm -rf "$tmp"' EXIT

cmake -S . -B build -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build -j"$(nproc)" -- --no-print-directory >/dev/null
sketches_install build "$tmp/prefix"
sketches_build . "$tmp/prefix" "$tmp/examples"
mkdir -p docs
# SKETCH:FRAME, the frame that shows the sketch best (frame 1 is its first
# drawn). shader draws through a shader, which only the gles3 renderer has.
for entry in hello:39 chain:239 type:39 ribbons:69 images:64 shapes:59 placing:59 text:29 input:110 \
    colours:59 shader:90 transforms:39 flowfield:59 collage:59 circletext:59 backdrop:59; do
    sketch=${entry%%:*} frame=${entry#*:}
    renderer=gl1
    [ "$sketch" = shader ] || [ "$sketch" = backdrop ] && renderer=gles3
    ZK_RENDERER=$renderer sketches_render "$tmp/examples" "$sketch" "$tmp/$sketch" "$frame" 960x600
    cp "$tmp/$sketch/$(printf %06d "$frame").png" "docs/example-$sketch.png"
    echo "docs/example-$sketch.png"
done

# --frames: frames 14, 29, 44 and 59 of shapes, taken from the run above.
gm montage -tile 4x1 -geometry 240x150+2+2 -background '#10131f' \
    $(for n in 14 29 44 59; do printf '%s/shapes/%06d.png ' "$tmp" "$n"; done) docs/example-frames.png
echo docs/example-frames.png
sketches_recording "$tmp/flight.txt"
(cd "$tmp/examples" && ./chain --replay "$tmp/flight.txt" --frames "$tmp/replay" 2>/dev/null)
cp "$tmp/replay/000151.png" docs/example-replay.png
echo docs/example-replay.png
sketches_guide_build . "$tmp/prefix" "$tmp/guide"
(cd "$tmp/guide/build" && ./swarm --frames "$tmp/swarm" --count 90 --size 960x600 2>/dev/null)
cp "$tmp/swarm/000090.png" docs/example-swarm.png
echo docs/example-swarm.png
