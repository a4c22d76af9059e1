#!/bin/bash
# Builds zlib, libpng, FreeType and GLU's polygon tessellator as static
# WebAssembly libraries from Debian's source packages, with Debian's
# emscripten, into build-web/deps/ (include/, lib/). A library whose archive
# is already there is kept; --force builds them all again. Then links a small
# program against all four, runs it with node and fails unless it prints OK.
#
# Usage: tools/webdeps.sh [--force]
set -eu

root=$(cd "$(dirname "$0")/.." && pwd)
. "$root/tools/deps.sh"

force=0
for arg in "$@"; do
    case $arg in
        --force) force=1 ;;
        -h|--help) sed -n '2,8p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
        *) echo "webdeps: unknown option: $arg (use --force or --help)" >&2; exit 2 ;;
    esac
done

web=$root/build-web
src=$web/src
deps=$web/deps
logs=$web/logs
njobs=6
font=/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf
apt_etc=/etc/apt

say() { echo "webdeps: $*" >&2; }

# When a step fails, show the end of its log.
current_log=
on_exit() {
    status=$?
    if [ "$status" -ne 0 ] && [ -n "$current_log" ] && [ -f "$current_log" ]; then
        say "failed; the end of $current_log:"
        tail -n 25 "$current_log" | cut -c 1-300 >&2
    fi
}
trap on_exit EXIT

# --- apt: a deb-src entry for Debian's main archive -------------------------

codename=$( (. /etc/os-release 2>/dev/null && echo "${VERSION_CODENAME:-}") || true)
codename=${codename:-bookworm}

# Prints the enabled entries of the one-line .list files and the deb822
# .sources files, one a line: FORMAT<TAB>TYPES<TAB>URIS<TAB>SUITES<TAB>OPTIONS
# (OPTIONS: the bracketed options of a one-line entry, the Signed-By file of
# a deb822 one; a key written inline is not carried over).
apt_entries() {
    local f
    for f in "$apt_etc"/sources.list "$apt_etc"/sources.list.d/*.list; do
        [ -f "$f" ] || continue
        sed -n -E 's/^[[:space:]]*(deb|deb-src)[[:space:]]+(\[[^]]*\][[:space:]]+)?([^[:space:]]+)[[:space:]]+([^[:space:]]+).*/list\t\1\t\3\t\4\t\2/p' "$f"
    done
    for f in "$apt_etc"/sources.list.d/*.sources; do
        [ -f "$f" ] || continue
        awk '
            function flush() {
                if (t != "" && e != "no") printf "sources\t%s\t%s\t%s\t%s\n", t, u, s, k
                t = u = s = k = ""; e = "yes"
            }
            BEGIN { e = "yes" }
            /^[ \t]*#/ { next }
            /^[ \t]*$/ { flush(); next }
            /^[ \t]/ { next }
            {
                key = tolower(substr($0, 1, index($0, ":") - 1))
                val = substr($0, index($0, ":") + 1)
                gsub(/^[ \t]+|[ \t]+$/, "", val)
                if (key == "types") t = val
                else if (key == "uris") u = val
                else if (key == "suites") s = val
                else if (key == "signed-by" && val ~ /^\//) k = val
                else if (key == "enabled") e = tolower(val)
            }
            END { flush() }' "$f"
    done
}

# Entries of TYPE (deb or deb-src) that carry the release's own suite, not
# its -security or -updates ones alone: Debian's main archive.
main_archive_entries() {
    apt_entries | awk -F'\t' -v type="$1" -v suite="$codename" '
        { n = split($2, types, " "); m = split($4, suites, " "); has_type = has_suite = 0
          for (i = 1; i <= n; i++) if (types[i] == type) has_type = 1
          for (i = 1; i <= m; i++) if (suites[i] == suite) has_suite = 1
          if (has_type && has_suite) print }'
}

# Adds a deb-src entry that mirrors the deb entry of the main archive (its
# URI and suites, component main) unless one is there, then reads the source
# indexes once.
ensure_deb_src() {
    local update=0 entry format uris suites options file line
    if [ -z "$(main_archive_entries deb-src)" ]; then
        entry=$(main_archive_entries deb | head -n 1)
        if [ -n "$entry" ]; then
            IFS=$'\t' read -r format _ uris suites options <<<"$entry"
        else
            format=sources uris=http://deb.debian.org/debian suites=$codename options=
        fi
        if [ "$format" = list ]; then
            file=$apt_etc/sources.list.d/vux-deb-src.list
            line="deb-src ${options}${uris} ${suites} main"
            say "adding to $file: $line"
            [ "$(id -u)" -eq 0 ] || { say "run this as root to add it"; exit 1; }
            echo "$line" >"$file"
        else
            file=$apt_etc/sources.list.d/vux-deb-src.sources
            say "adding to $file: Types: deb-src, URIs: $uris, Suites: $suites, Components: main"
            [ "$(id -u)" -eq 0 ] || { say "run this as root to add it"; exit 1; }
            {
                echo "Types: deb-src"
                echo "URIs: $uris"
                echo "Suites: $suites"
                echo "Components: main"
                [ -z "$options" ] || echo "Signed-By: $options"
            } >"$file"
        fi
        update=1
    fi
    ls /var/lib/apt/lists/*_source_Sources* >/dev/null 2>&1 || update=1
    if [ "$update" -eq 1 ]; then
        say "apt-get update (for the source indexes)"
        apt-get update -qq >&2
    fi
}

# --- sources ----------------------------------------------------------------

# The unpacked source of a Debian source package in build-web/src/ (the
# newest version there), or nothing.
source_dir() {
    local d
    d=$(ls -d "$src/$1"-[0-9]*/ 2>/dev/null | sort -V | tail -n 1)
    echo "${d%/}"
}

# Fetches the source packages given that are not unpacked in build-web/src/
# yet, then unpacks each.
fetch_sources() {
    local missing=() p
    for p in "$@"; do
        [ -n "$(source_dir "$p")" ] || missing+=("$p")
    done
    [ ${#missing[@]} -gt 0 ] || return 0
    ensure_deb_src
    mkdir -p "$src"
    say "apt-get source ${missing[*]} (into build-web/src/)"
    current_log=$logs/apt-get-source.log
    (cd "$src" && apt-get source -q --only-source --download-only "${missing[@]}") >"$current_log" 2>&1 ||
        say "apt-get could not fetch every file (see build-web/logs/apt-get-source.log)"
    for p in "${missing[@]}"; do
        unpack_source "$p"
    done
    current_log=
}

# The SHA-256 the .dsc gives for one of its files.
dsc_sha256() {
    awk -v name="$2" '/^Checksums-Sha256:/ { on = 1; next } /^[^ ]/ { on = 0 }
        on && $3 == name { print $1 }' "$1"
}

# Unpacks a fetched source package with Debian's changes into
# build-web/src/NAME-VERSION. When only the upstream tarball came (the
# registry here serves no .diff.gz of the old source format), unpacks that
# tarball alone, once its checksum matches the .dsc's. Unpacks into a
# scratch folder first, so a half-unpacked tree is never taken for a source.
unpack_source() {
    local dsc version dir orig sum tmp top
    dsc=$(ls "$src/$1"_*.dsc 2>/dev/null | sort -V | tail -n 1)
    [ -n "$dsc" ] || { say "$1: apt-get source fetched no .dsc"; exit 1; }
    version=$(sed -n 's/^Version: //p' "$dsc")
    version=${version#*:}
    dir=$src/$1-${version%-*}
    tmp=$(mktemp -d "$src/.unpack.XXXXXX")
    if (cd "$src" && dpkg-source -x "$dsc" "$tmp/tree") >>"$current_log" 2>&1; then
        top=$tmp/tree/
    else
        orig=$(ls "$src/$1_${version%-*}".orig.tar.* 2>/dev/null | grep -v '\.asc$' | head -n 1)
        [ -n "$orig" ] || { say "$1: neither the package nor its upstream tarball could be had"; exit 1; }
        sum=$(dsc_sha256 "$dsc" "${orig##*/}")
        if [ -z "$sum" ] || [ "$(sha256sum "$orig" | cut -d' ' -f1)" != "$sum" ]; then
            say "$1: ${orig##*/} does not match the checksum in ${dsc##*/}"
            exit 1
        fi
        say "$1: Debian's changes to it could not be fetched; using its upstream tarball ${orig##*/} (checksum checked)"
        rm -rf "$tmp/tree"
        tar -xf "$orig" -C "$tmp" >>"$current_log" 2>&1
        top=$(ls -d "$tmp"/*/ | head -n 1)
    fi
    rm -rf "$dir"
    mv "${top%/}" "$dir"
    rm -rf "$tmp"
}

# --- builds -----------------------------------------------------------------

opt=-O2

build_zlib() {
    local b=$web/build/zlib
    rm -rf "$b" && mkdir -p "$b"
    cp -a "$(source_dir zlib)/." "$b/"
    cd "$b"
    CFLAGS=$opt emconfigure ./configure --static --prefix="$deps"
    emmake make -j"$njobs" libz.a
    install -m 644 zlib.h zconf.h "$deps/include/"
    install -m 644 libz.a "$deps/lib/"
}

# The CMake options shared by the CMake builds: release at -O2, static,
# installed into build-web/deps/, our zlib.
cmake_common=()
set_cmake_common() {
    cmake_common=(-DCMAKE_BUILD_TYPE=Release "-DCMAKE_C_FLAGS_RELEASE=$opt -DNDEBUG"
        -DCMAKE_INSTALL_PREFIX="$deps" -DBUILD_SHARED_LIBS=OFF
        -DZLIB_LIBRARY="$deps/lib/libz.a" -DZLIB_INCLUDE_DIR="$deps/include")
}

build_libpng() {
    local b=$web/build/libpng
    rm -rf "$b"
    set_cmake_common
    emcmake cmake -S "$(source_dir libpng1.6)" -B "$b" "${cmake_common[@]}" \
        -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF -DPNG_HARDWARE_OPTIMIZATIONS=OFF \
        -DSKIP_INSTALL_PROGRAMS=ON -DSKIP_INSTALL_EXECUTABLES=ON
    cmake --build "$b" -j"$njobs"
    cmake --install "$b"
}

build_freetype() {
    local b=$web/build/freetype
    rm -rf "$b"
    set_cmake_common
    emcmake cmake -S "$(source_dir freetype)" -B "$b" "${cmake_common[@]}" \
        -DFT_REQUIRE_ZLIB=ON -DFT_DISABLE_PNG=ON -DFT_DISABLE_BZIP2=ON \
        -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
    cmake --build "$b" -j"$njobs"
    cmake --install "$b"
}

# Only the tessellator of GLU, with gluErrorString and the error messages it
# gives, and its header. The archive is not called libGLU.a because emcc
# drops -lGLU, taking it for its own GL emulation.
tess_sources="libtess/dict libtess/geom libtess/memalloc libtess/mesh libtess/normal
libtess/priorityq libtess/render libtess/sweep libtess/tess libtess/tessmono libutil/error
libutil/glue"
build_glu() {
    local s b=$web/build/glu f
    s=$(source_dir libglu)
    rm -rf "$b" && mkdir -p "$b"
    for f in $tess_sources; do
        emcc $opt -DNDEBUG -I"$s/include" -I"$s/src/include" -c "$s/src/$f.c" -o "$b/${f##*/}.o" &
    done
    wait_all
    emar rcs "$b/libglutess.a" "$b"/*.o
    mkdir -p "$deps/include/GL"
    install -m 644 "$s/include/GL/glu.h" "$deps/include/GL/"
    install -m 644 "$b/libglutess.a" "$deps/lib/"
}

# Waits for the background jobs; fails if one of them did.
wait_all() {
    local pid
    for pid in $(jobs -p); do
        wait "$pid"
    done
}

# --- main -------------------------------------------------------------------

vux_install_packages $VUX_WEB_PACKAGES
# emcc's JavaScript tools need Debian's node modules (acorn), which a node
# from elsewhere does not look for.
if [ -d /usr/share/nodejs ]; then
    export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
fi

mkdir -p "$deps/include" "$deps/lib" "$logs"

# name, source package, archive it leaves in build-web/deps/lib/
libraries="zlib:zlib:libz.a libpng:libpng1.6:libpng16.a freetype:freetype:libfreetype.a glu:libglu:libglutess.a"

todo=() fetch=()
for l in $libraries; do
    IFS=: read -r name package archive <<<"$l"
    # An archive of the tessellator built before it held gluErrorString is
    # built again.
    if [ "$force" -eq 0 ] && [ -f "$deps/lib/$archive" ] &&
        { [ "$name" != glu ] || emar t "$deps/lib/$archive" | grep -qx error.o; }; then
        say "$name: kept (build-web/deps/lib/$archive is there; --force builds it again)"
    else
        todo+=("$name")
        fetch+=("$package")
    fi
done

if [ ${#todo[@]} -gt 0 ]; then
    fetch_sources "${fetch[@]}"
    for name in "${todo[@]}"; do
        say "$name: building (log: build-web/logs/$name.log)"
        current_log=$logs/$name.log
        start=$SECONDS
        ("build_$name") >"$current_log" 2>&1
        current_log=
        say "$name: built in $((SECONDS - start)) s"
    done
fi

# The check: all four linked into one program, run with node. The wasm goes
# inside the .js: this emcc's loader would fetch() a separate one, which
# node's fetch cannot do for a file path.
say "check: building and running build-web/webdeps-check.js"
current_log=$logs/check.log
emcc $opt "$root/tools/webdeps-check.c" -I"$deps/include" -I"$deps/include/freetype2" \
    "$deps/lib/libglutess.a" "$deps/lib/libfreetype.a" "$deps/lib/libpng16.a" "$deps/lib/libz.a" \
    -sSINGLE_FILE=1 --embed-file "$font@/font.ttf" -o "$web/webdeps-check.js" >"$current_log" 2>&1
out=$(node "$web/webdeps-check.js" /font.ttf 2>>"$current_log") || true
echo "$out" >>"$current_log"
if [ "$(echo "$out" | tail -n 1)" != OK ]; then
    say "check: the program did not print OK"
    exit 1
fi
current_log=
say "check: $(echo "$out" | head -n 1): OK"

echo "WebAssembly libraries in $deps:"
echo "  headers: $deps/include (freetype2/ for FreeType, GL/glu.h for the tessellator)"
for l in $libraries; do
    IFS=: read -r name _ archive <<<"$l"
    printf '  %-9s %s (%s bytes)\n' "$name" "$deps/lib/$archive" "$(stat -c %s "$deps/lib/$archive")"
done
echo "  sources: $src; build trees: $web/build; logs: $logs; check: $web/webdeps-check.js"
echo "done in $SECONDS s"
