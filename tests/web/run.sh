#!/bin/sh
# Builds the web page and runs its tests in headless Chromium (the desktop's
# build/vux paints the replay test's reference picture).
set -e
cd "$(dirname "$0")"
. ../../tools/deps.sh
vux_install_packages $VUX_WEB_PACKAGES $(vux_web_test_packages)
[ -d node_modules/puppeteer-core ] || npm ci --no-audit --no-fund >/dev/null
../../tools/webbuild.sh
[ -x ../../build/vux ] || cmake --build ../../build --target vux -j"$(nproc)" >/dev/null
# One file after another (each starts its own browser), on any node that
# has node:test.
status=0
for f in *.test.js; do
    node --test "$f" || status=1
done
exit $status
