#!/bin/bash
# Renders the pictures of the example sketches that the README shows,
# docs/example-NAME.png: builds the toolkit in build/, installs it into a
# temporary prefix, builds examples/ against it as a project of its own and
# renders each sketch headless at 480x300, keeping one frame of each.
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
# SKETCH:FRAME, the frame that shows the sketch best (frame 1 is its first drawn).
for entry in chain:239 type:39 ribbons:69 images:64 shapes:59 placing:59 text:29 input:110; do
    sketch=${entry%%:*} frame=${entry#*:}
    sketches_render "$tmp/examples" "$sketch" "$tmp/$sketch" "$frame" 480x300
    cp "$tmp/$sketch/$(printf %06d "$frame").png" "docs/example-$sketch.png"
    echo "docs/example-$sketch.png"
done
