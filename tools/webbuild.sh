#!/bin/bash
# Builds the web page into build-web/site/, the page's own folder and
# nothing else: index.html, the page's scripts (every web/*.js, and the
# video muxers of web/package.json from the npm registry), the
# painter compiled for WebAssembly (painter.js, painter.wasm) with its stamp
# images and fonts in painter.data, the manifest, the icons (vux's icon,
# painted by the desktop build) and the service worker with the build's
# version (tools/webfiles.js). The libraries come from tools/webdeps.sh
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
        -h|--help) sed -n '2,13p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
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

say "compiling the painter (log: build-web/logs/page.log)"
mkdir -p "$web/logs"
start=$SECONDS
{
    emcmake cmake -S "$root/web" -B "$web/page" -DCMAKE_BUILD_TYPE=Release \
        -DVUX_WEB_DEPS="$web/deps" -DVUX_WEB_MEDIA="$web/media"
    cmake --build "$web/page" -j"$(nproc)"
} >"$web/logs/page.log" 2>&1 || { tail -n 30 "$web/logs/page.log" >&2; exit 1; }
# The page's folder, made anew: a file left from an older build would be
# served and kept offline.
rm -rf "$site"
mkdir -p "$site"
cp -p "$web/page/painter.js" "$web/page/painter.wasm" "$web/page/painter.data" "$site/"
cp -p "$root/web/index.html" "$root/web/"*.js "$root/web/manifest.webmanifest" "$site/"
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
icon=$root/build/icons/256x256/apps/vux.png
for size in 192 512; do
    gm convert "$icon" -filter Lanczos -resize "${size}x$size" "$site/icon-$size.png"
done
gm convert "$icon" -resize 32x32 "$site/favicon.png"
version=$(node "$root/tools/webfiles.js" "$site" "$root/web/sw.js")
bytes=$(du -cb "$site"/* | tail -n 1 | cut -f1)
gz=0
for f in "$site"/*; do gz=$((gz + $(gzip -9c "$f" | wc -c))); done
say "built in $((SECONDS - start)) s: build-web/site/, $bytes bytes ($gz gzipped), version $version"

if [ "$serve" -eq 1 ]; then
    exec node "$root/tools/webserve.js" "$site" 8080
fi
