#!/bin/bash
# Builds the web page into build-web/: index.html, page.js, and the painter
# compiled for WebAssembly (painter.js, painter.wasm) with its stamp images
# and fonts in painter.data. The libraries come from tools/webdeps.sh (kept
# between runs); the stamps are drawn by the desktop build's generator, in
# build/. --serve then serves build-web/ on http://127.0.0.1:8080/.
#
# Usage: tools/webbuild.sh [--serve]
set -eu

root=$(cd "$(dirname "$0")/.." && pwd)
web=$root/build-web
serve=0
for arg in "$@"; do
    case $arg in
        --serve) serve=1 ;;
        -h|--help) sed -n '2,8p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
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
cmake --build "$root/build" --target stamps vux_fonts -j"$(nproc)" -- --no-print-directory >/dev/null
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
cp -p "$web/page/painter.js" "$web/page/painter.wasm" "$web/page/painter.data" "$web/"
cp -p "$root/web/index.html" "$root/web/page.js" "$root/web/ratio.js" "$root/web/toolbar.js" "$web/"
say "built in $((SECONDS - start)) s: $(du -cb "$web"/{index.html,page.js,painter.js,painter.wasm,painter.data} | tail -n 1 | cut -f1) bytes in build-web/"

if [ "$serve" -eq 1 ]; then
    exec node "$root/tools/webserve.js" "$web" 8080
fi
