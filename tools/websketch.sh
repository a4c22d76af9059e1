#!/bin/bash
# Builds one sketch's source file for the browser, as zk_add_sketch does in a
# build configured with emscripten: NAME.html, NAME.js, NAME.wasm and the
# shared font (zk-font.js, zk-font.data) in build-web/sketch/site/, made anew. The
# toolkit for the web is compiled once in build-web/sketch/ and kept for the
# next sketch. Then serves that folder on http://127.0.0.1:8080/ unless
# --build-only. The page's folder is the last line printed.
#
# Usage: tools/websketch.sh PATH.cpp [--build-only]
set -eu

root=$(cd "$(dirname "$0")/.." && pwd)
source= serve=1
for arg in "$@"; do
    case $arg in
        --build-only) serve=0 ;;
        -h|--help) sed -n '2,9p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
        -*) echo "web-sketch: unknown option: $arg (use --build-only or --help)" >&2; exit 2 ;;
        *) [ -z "$source" ] || { echo "web-sketch: one source file, not two" >&2; exit 2; }
           source=$arg ;;
    esac
done
[ -n "$source" ] || { echo "usage: ./run web-sketch PATH.cpp [--build-only]" >&2; exit 2; }
[ -f "$source" ] || { echo "web-sketch: $source: no such file" >&2; exit 1; }
name=$(basename "$source")
name=${name%.*}
# The page's files are named after the source; CMake takes these names.
[[ $name =~ ^[A-Za-z][A-Za-z0-9_-]*$ ]] ||
    { echo "web-sketch: $source: name the file with letters, digits, - and _ (it names the page)" >&2; exit 2; }
case $name in
    zk|zk_web|zk_webshell) echo "web-sketch: $source: $name names the toolkit itself; rename the file" >&2; exit 2 ;;
esac
source=$(cd "$(dirname "$source")" && pwd)/$(basename "$source")

. "$root/tools/deps.sh"
vux_install_packages $VUX_WEB_PACKAGES
web=$root/build-web
build=$web/sketch
site=$build/site
mkdir -p "$web/logs"
"$root/tools/webdeps.sh" >"$web/logs/webdeps.log" 2>&1 ||
    { tail -n 20 "$web/logs/webdeps.log" >&2; exit 1; }
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
log=$web/logs/sketch.log
echo "web-sketch: compiling $name (log: build-web/logs/sketch.log)" >&2
{
    emcmake cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DZK_WEB_DEPS="$web/deps" \
        -DZK_WEB_SKETCH="$source"
    cmake --build "$build" --target "$name" -j"$(nproc)"
} >"$log" 2>&1 || { grep -E 'error|Error' "$log" | head -n 20 >&2; exit 1; }
rm -rf "$site"
mkdir -p "$site"
cp -p "$build/$name.html" "$build/$name.js" "$build/$name.wasm" "$build/zk-font.js" "$build/zk-font.data" "$site/"
if [ "$serve" -eq 1 ]; then
    echo "web-sketch: http://127.0.0.1:8080/$name.html (Ctrl-C stops the server)" >&2
    echo "$site"
    exec node "$root/tools/webserve.js" "$site" 8080 >/dev/null
fi
echo "$site"
