# Debian packages the build, the program and the tests need. Sourced by
# ./run and ./test: installs what is missing when run as root, otherwise
# prints the one apt-get line to run and stops with status 1.

VUX_PACKAGES="cmake g++ make pkg-config freeglut3-dev libglu1-mesa-dev libgl1-mesa-dri
libegl-dev libegl-mesa0 libgraphicsmagick++1-dev graphicsmagick libfreetype-dev libpng-dev zlib1g-dev
fonts-dejavu-core fonts-dancingscript fonts-allerta"
# ffmpeg: the tests make videos with --video; the program needs it only then.
# clang: a sketch with only setup and loop must link with either compiler.
# desktop-file-utils, groff-base, dpkg-dev: the install test checks the menu
# entry, formats the manual page and builds the Debian package.
# doxygen: the API reference (target docs) must build without a warning;
# libxml2-utils: xmllint reads its XML in the reference's test.
VUX_TEST_PACKAGES="libgtest-dev xvfb xdotool x11-apps ffmpeg clang desktop-file-utils groff-base
dpkg-dev doxygen libxml2-utils"
# tools/webdeps.sh: the WebAssembly compiler (it brings Debian's node), cmake
# and make for the libraries' builds, dpkg-dev to unpack their source
# packages, a font for its check.
VUX_WEB_PACKAGES="emscripten nodejs node-marked dpkg-dev xz-utils cmake make fonts-dejavu-core"
# tests/web/: the browser the page's tests drive headless, and ffmpeg,
# which reads the videos the page makes.
VUX_WEB_TEST_PACKAGES="chromium ffmpeg"

# The web tests' packages, with npm (which installs their driver) unless an
# npm is there: Debian's comes as a package of its own, a nodejs from
# elsewhere brings one.
vux_web_test_packages() {
    echo "$VUX_WEB_TEST_PACKAGES"
    command -v npm >/dev/null 2>&1 || echo npm
}

vux_missing_packages() {
    for p in "$@"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || echo "$p"
    done
}

# vux_install_packages PACKAGE...
vux_install_packages() {
    missing=$(vux_missing_packages "$@" | tr '\n' ' ')
    [ -z "${missing% }" ] && return 0
    if [ "$(id -u)" -eq 0 ]; then
        echo "Installing: $missing" >&2
        export DEBIAN_FRONTEND=noninteractive
        apt-get update -qq && apt-get install -y -qq $missing >&2 || {
            echo "apt-get could not install: $missing" >&2
            exit 1
        }
    else
        echo "Missing Debian packages. Run:" >&2
        echo "  sudo apt-get install -y $missing" >&2
        exit 1
    fi
}
