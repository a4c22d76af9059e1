#!/bin/bash
# The toolkit as another project uses it. Installs the build under test into
# a temporary prefix, builds examples/ there as a project of its own
# (find_package(zk)), renders every sketch headless twice and checks that
# each frame shows more than one colour (the first included: a sketch has no
# set-up frame) and that the two runs wrote the same bytes; builds one sketch
# with a plain g++ line from pkg-config's flags for the installed zk.pc.
# Checks that the guide (docs/toolkit.md) shows examples/hello.cpp as it is,
# that each of its snippets compiles and that its whole sketch builds and
# renders. Then a project of its own (tests/consumer/hello) on the install,
# and the same project adding this repository with add_subdirectory: it
# must not get our tests or the benchmark, and its sketch must build and
# run, with this compiler and the other one (g++ or clang++).
# Usage: examples.sh SOURCE_DIR BUILD_DIR CXX_COMPILER
set -eu
source=$1 build=$2 cxx=$3
. "$source/tools/sketches.sh"
tmp=$(mktemp -d "${TMPDIR:-/tmp}/zk-consumer-XXXXXX")
trap 'rm -rf "$tmp"' EXIT

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# check_frames SKETCH DIR COUNT: COUNT frames, none blank: the first is the
# sketch's own, not a set-up frame.
check_frames() {
    local n f colours
    for n in $(seq 1 "$3"); do
        f=$2/$(printf %06d "$n").png
        [ -f "$f" ] || fail "$1 wrote no $(basename "$f")"
        colours=$(gm identify -format '%k' "$f")
        [ "$colours" -gt 1 ] || fail "$1: $(basename "$f") is all one colour"
    done
}

frames=4
size=160x100
echo "== find_package(zk) from an install"
sketches_install "$build" "$tmp/prefix"

# Each installed header compiles on its own against the prefix alone, so
# none of them includes a header that is not installed, nor the image
# library's (its include path is not given).
echo "== every installed header compiles by itself"
include=$tmp/prefix/include/zk
flags="-std=c++17 -fsyntax-only -I$include $(pkg-config --cflags freetype2)"
compiles_alone() {
    printf '#include "%s"\n' "$1" | $cxx $flags -x c++ - -o /dev/null ||
        { echo "FAIL: $1 does not compile by itself" >&2; return 255; }
}
export -f compiles_alone
export cxx flags
(cd "$include" && find . -name '*.h' | sed 's|^\./||' | sort) >"$tmp/headers"
[ -s "$tmp/headers" ] || fail "the install has no headers"
xargs -P "$(nproc)" -I{} bash -c 'compiles_alone "$1"' _ {} <"$tmp/headers" ||
    fail "an installed header includes one that is not installed, or misses an include"

sketches_build "$source" "$tmp/prefix" "$tmp/examples" -DCMAKE_CXX_COMPILER="$cxx"
for sketch in hello chain type ribbons images shapes placing text input colours shader \
    transforms flowfield collage circletext backdrop; do
    sketches_render "$tmp/examples" "$sketch" "$tmp/$sketch-1" $frames $size ||
        fail "$sketch --frames exited with status $?"
    check_frames "$sketch" "$tmp/$sketch-1" $frames
    sketches_render "$tmp/examples" "$sketch" "$tmp/$sketch-2" $frames $size
    diff -r "$tmp/$sketch-1" "$tmp/$sketch-2" >/dev/null || fail "$sketch: two runs differ"
    echo "$sketch: $frames frames, the same in two runs"
done

# Without --size a sketch paints at its window's default size.
"$tmp/examples/hello" --frames "$tmp/hello-default" --count 1 2>/dev/null
[ "$(gm identify -format '%wx%h' "$tmp/hello-default/000001.png")" = 960x600 ] ||
    fail "hello's default size is not 960x600"

# A sketch's messages carry its own name.
message=$("$tmp/examples/hello" --frames 2>&1 >/dev/null) && fail "hello took --frames without a value"
case $message in
hello:*) ;;
*) fail "hello's message does not start with its name: $message" ;;
esac

# type draws its text with media/usethis.ttf, which examples/ copies from
# ${zk_MEDIA_DIR}: without the file it draws its boxes only.
last=$(printf %06d $frames).png
mkdir "$tmp/nomedia"
(cd "$tmp/nomedia" && "$tmp/examples/type" --frames "$tmp/type-nomedia" --count $frames --size $size \
    >/dev/null 2>&1)
check_frames type "$tmp/type-nomedia" $frames
cmp -s "$tmp/type-1/$last" "$tmp/type-nomedia/$last" &&
    fail "type draws the same without media/usethis.ttf: the font is not found in examples/"

# Without CMake: one sketch built by a plain g++ command line from what
# pkg-config says of the installed zk.pc, and rendered headless.
echo "== pkg-config zk"
pc=$tmp/prefix/lib/pkgconfig/zk.pc
[ -f "$pc" ] || fail "the install has no lib/pkgconfig/zk.pc"
zkflags=$(PKG_CONFIG_PATH=$tmp/prefix/lib/pkgconfig pkg-config --cflags --libs zk) ||
    fail "pkg-config cannot resolve zk"
mkdir "$tmp/pc"
sketches_render "$tmp/examples" shapes "$tmp/shapes-pc-ref" 3 320x200
# shellcheck disable=SC2086 # the flags are words
g++ -std=c++17 -o "$tmp/pc/shapes" "$source/examples/shapes.cpp" $zkflags ||
    fail "examples/shapes.cpp does not build with pkg-config --cflags --libs zk"
(cd "$tmp/pc" && ./shapes --frames "$tmp/pc-frames" --count 3 --size 320x200 2>/dev/null) ||
    fail "shapes built with pkg-config exited with status $?"
check_frames shapes "$tmp/pc-frames" 3
cmp -s "$tmp/pc-frames/000003.png" "$tmp/shapes-pc-ref/000003.png" ||
    fail "shapes built with pkg-config draws another picture than with find_package"

echo "== the guide's sketches"
guide=$source/docs/toolkit.md
awk '/^## /{section = ($0 == "## The frame loop and hooks")}
     section && /^```cpp$/{code = 1; next}
     code && /^```$/{exit}
     code' "$guide" >"$tmp/guide-hello.cpp"
[ -s "$tmp/guide-hello.cpp" ] || fail "no cpp block in the guide's section The frame loop and hooks"
diff -u "$source/examples/hello.cpp" "$tmp/guide-hello.cpp" || fail "the guide's first sketch differs from examples/hello.cpp"

# Every cpp block of the guide compiles after its first, the includes every
# snippet assumes.
mkdir "$tmp/snippets"
awk -v dir="$tmp/snippets" '/^```cpp$/{n++; out = sprintf("%s/%02d.cpp", dir, n); next}
     out && /^```$/{close(out); out = ""; next}
     out {print > out}' "$guide"
[ -s "$tmp/snippets/01.cpp" ] || fail "the guide has no cpp block"
for snippet in "$tmp"/snippets/*.cpp; do
    [ "$snippet" = "$tmp/snippets/01.cpp" ] && continue
    cat "$tmp/snippets/01.cpp" "$snippet" | $cxx $flags -x c++ - -o /dev/null ||
        fail "the guide's cpp block $(basename "$snippet" .cpp) does not compile"
done
echo "every snippet of the guide compiles"

# The whole sketch, built from the guide's two files alone as a reader would,
# renders headless and draws more than its background.
sketches_guide_build "$source" "$tmp/prefix" "$tmp/guide" -DCMAKE_CXX_COMPILER="$cxx" ||
    fail "the guide's whole sketch does not build"
(cd "$tmp/guide/build" && ./swarm --frames "$tmp/swarm" --count 3 --size $size 2>/dev/null) ||
    fail "the guide's whole sketch: --frames exited with status $?"
check_frames swarm "$tmp/swarm" 3

# The consumer project (tests/consumer/hello), which the web's test builds
# for the browser too, on the install: its file beside its program.
echo "== a project of its own with find_package(zk)"
project=$source/tests/consumer/hello
pkg=$tmp/package
cmake -S "$project" -B "$pkg" -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_COMPILER="$cxx" \
    -DZK_SOURCE_DIR="$source" -DCMAKE_PREFIX_PATH="$tmp/prefix" >/dev/null
cmake --build "$pkg" --target hello -j"$(nproc)" >/dev/null
cmp -s "$project/media/note.txt" "$pkg/media/note.txt" ||
    fail "zk_sketch_files did not put media/note.txt beside hello (find_package)"
sketches_render "$pkg" hello "$tmp/pkg-hello" 2 $size || fail "hello exited with status $?"
check_frames hello "$tmp/pkg-hello" 2

echo "== add_subdirectory"
sub=$tmp/subdirectory
cmake -S "$project" -B "$sub" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_CXX_COMPILER="$cxx" -DZK_SOURCE_DIR="$source" -DZK_ADD_SUBDIRECTORY=ON >/dev/null
targets=$(cmake --build "$sub" --target help)
for t in test_geom test_toolkit zk_testsupport vuxbench; do
    echo "$targets" | grep -qw "$t" && fail "add_subdirectory builds $t"
done
echo "$targets" | grep -qw hello || fail "the consumer has no target hello"
cmake --build "$sub" --target hello -j"$(nproc)" >/dev/null
cmp -s "$project/media/note.txt" "$sub/media/note.txt" ||
    fail "zk_sketch_files did not put media/note.txt beside hello"
sketches_render "$sub" hello "$tmp/sub-hello" 2 $size || fail "hello exited with status $?"
check_frames hello "$tmp/sub-hello" 2

# hello defines only setup and loop: the toolkit's default hooks must give
# way to it with the other compiler as well.
other=clang++
[ "$(basename "$cxx")" = clang++ ] && other=g++
echo "== add_subdirectory with $other"
cmake -S "$project" -B "$sub-other" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_CXX_COMPILER="$other" -DZK_SOURCE_DIR="$source" -DZK_ADD_SUBDIRECTORY=ON >/dev/null
cmake --build "$sub-other" --target hello -j"$(nproc)" >/dev/null
sketches_render "$sub-other" hello "$tmp/other-hello" 2 $size || fail "hello ($other) exited with status $?"
check_frames hello "$tmp/other-hello" 2
cmp -s "$tmp/sub-hello/000002.png" "$tmp/other-hello/000002.png" ||
    fail "hello built with $other draws another picture"
echo "== all consumer checks passed"
