#!/bin/bash
# Builds the web page into build-web/site/, the page's own folder and
# nothing else: index.html, the page's scripts (every web/*.js, and the
# video muxers of web/package.json from the npm registry), the
# painter compiled for WebAssembly (painter.js, painter.wasm) with its stamp
# images and fonts in painter.data, the manifest, the icons (vux's icon,
# painted by the desktop build) and the service worker with the build's
# version (tools/webfiles.js); beside them examples/, every sketch of
# examples/ as a live page with its source and an index, and docs/, the
# guide as a page with its pictures. The libraries come from tools/webdeps.sh
# (kept between runs in build-web/); the stamps and the icon are made by the
# desktop build, in build/. --serve then serves build-web/site/ on
# http://127.0.0.1:8080/.
#
# Usage: tools/webbuild.sh [--serve]
set -eu

root=$(cd "$(dirname "$0")/.." && pwd)
web=$root/build-web
site=$web/site
serve=0
for arg in "$@"; do
    case $arg in
        --serve) serve=1 ;;
        -h|--help) sed -n '2,15p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
        *) echo "webbuild: unknown option: $arg (use --serve or --help)" >&2; exit 2 ;;
    esac
done
say() { echo "webbuild: $*" >&2; }

"$root/tools/webdeps.sh" >/dev/null
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}

# The media: the stamps the desktop's generator draws, the fonts it copies.
. "$root/tools/deps.sh"
vux_install_packages $VUX_PACKAGES
[ -f "$root/build/CMakeCache.txt" ] ||
    cmake -S "$root" -B "$root/build" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF >/dev/null
cmake --build "$root/build" --target stamps vux_fonts vux_icon -j"$(nproc)" -- --no-print-directory >/dev/null
mkdir -p "$web/media/fonts"
for d in blots stars; do
    mkdir -p "$web/media/$d"
    cp -p -u "$root/build/media/$d/"*.png "$web/media/$d/"
done
cp -p -u "$root/build/media/usethis.ttf" "$web/media/"
cp -p -u "$root/build/media/fonts/"*.ttf "$web/media/fonts/"

# The painter and every sketch of examples/ as a page (zk_add_sketch), in
# the repository's build for the web: the toolkit for the web compiled
# once, the pages linked against it side by side.
say "compiling the painter and the examples (log: build-web/logs/page.log)"
mkdir -p "$web/logs"
start=$SECONDS
{
    emcmake cmake -S "$root" -B "$web/sketches" -DCMAKE_BUILD_TYPE=Release \
        -DZK_WEB_DEPS="$web/deps" -DVUX_WEB_MEDIA="$web/media"
    cmake --build "$web/sketches" -j"$(nproc)"
} >"$web/logs/page.log" 2>&1 || { grep -E 'error|Error' "$web/logs/page.log" | head -n 30 >&2; exit 1; }
# The page's folder, made anew: a file left from an older build would be
# served and kept offline.
rm -rf "$site"
mkdir -p "$site"
cp -p "$web/sketches/web/painter.js" "$web/sketches/web/painter.wasm" "$web/sketches/web/painter.data" "$site/"
# The page's scripts; sketch.js is the examples' page's, written into each.
cp -p "$root/web/index.html" "$root/web/manifest.webmanifest" "$site/"
for script in "$root/web/"*.js; do
    [ "$(basename "$script")" = sketch.js ] || cp -p "$script" "$site/"
done
# The video muxers, from the npm registry at the versions web/package-lock.json
# pins (installed once into build-web/npm/), each copied in with its licence.
npmdir=$web/npm
if ! cmp -s "$root/web/package-lock.json" "$npmdir/package-lock.json" ||
   [ ! -d "$npmdir/node_modules" ]; then
    command -v npm >/dev/null 2>&1 || vux_install_packages npm
    rm -rf "$npmdir"
    mkdir -p "$npmdir"
    cp -p "$root/web/package.json" "$root/web/package-lock.json" "$npmdir/"
    (cd "$npmdir" && npm ci --no-audit --no-fund >"$web/logs/npm.log" 2>&1) ||
        { tail -n 20 "$web/logs/npm.log" >&2; exit 1; }
fi
for lib in mp4-muxer webm-muxer; do
    { echo "/* $lib $(node -p "require('$npmdir/node_modules/$lib/package.json').version")"
      sed 's#\*/#* /#g' "$npmdir/node_modules/$lib/LICENSE"
      echo "*/"
      cat "$npmdir/node_modules/$lib/build/$lib.js"; } >"$site/$lib.js"
done
# The examples page (examples/index.html) and the guide (docs/toolkit.html),
# whose live links lead there: each example's page, its source and a
# picture; the shared font once for all. Not kept offline (tools/webfiles.js
# lists the painter's own files, the folder's top).
ex=$site/examples
mkdir -p "$ex" "$site/docs"
cp -p "$web/sketches/examples/zk-font.js" "$web/sketches/examples/zk-font.data" "$ex/"
for source in "$root"/examples/*.cpp; do
    name=$(basename "$source" .cpp)
    built=$web/sketches/examples/$name
    cp -p "$source" "$ex/"
    cp -p "$built.html" "$built.js" "$built.wasm" "$ex/"
    # A data file of its own only when the sketch names files (one left
    # from an older build is not the page's).
    if grep -q "$name.data" "$built.js"; then cp -p "$built.data" "$ex/"; fi
    picture=$root/docs/example-$name.png
    [ -f "$picture" ] && gm convert "$picture" -filter Lanczos -resize 480x300 "$ex/$name.png"
done
cp -p "$root"/docs/*.png "$site/docs/"
node "$root/tools/webexamples.js" "$site" "$root/docs/toolkit.md"
icon=$root/build/icons/256x256/apps/vux.png
for size in 192 512; do
    gm convert "$icon" -filter Lanczos -resize "${size}x$size" "$site/icon-$size.png"
done
gm convert "$icon" -resize 32x32 "$site/favicon.png"
version=$(node "$root/tools/webfiles.js" "$site" "$root/web/sw.js")
# The painter's own files (the folder's top), then the examples and guide.
bytes=$(find "$site" -maxdepth 1 -type f -printf '%s\n' | awk '{n += $1} END {print n}')
gz=0
for f in "$site"/*; do [ -f "$f" ] && gz=$((gz + $(gzip -9c "$f" | wc -c))); done
say "built in $((SECONDS - start)) s: build-web/site/, $bytes bytes ($gz gzipped), version $version;" \
    "examples/ and docs/ $(du -scb "$ex" "$site/docs" | tail -n 1 | cut -f1) bytes"

if [ "$serve" -eq 1 ]; then
    exec node "$root/tools/webserve.js" "$site" 8080
fi
