# Building and rendering the sketches of examples/ the way another project
# would: against an installed toolkit. Sourced by tools/examples.sh and by
# the consumer test (tests/consumer/examples.sh).

# sketches_install BUILD PREFIX: installs the toolkit built in BUILD.
sketches_install() {
    cmake --install "$1" --prefix "$2" >/dev/null
}

# sketches_build SOURCE PREFIX DIR [CMAKE_OPTION...]: configures SOURCE/examples
# in DIR as a project of its own that finds the toolkit in PREFIX, and builds it.
sketches_build() {
    local source=$1 prefix=$2 dir=$3
    shift 3
    cmake -S "$source/examples" -B "$dir" -DCMAKE_PREFIX_PATH="$prefix" "$@" >/dev/null
    cmake --build "$dir" -j"$(nproc)" >/dev/null
}

# sketches_render DIR SKETCH OUT COUNT WxH: runs DIR/SKETCH from DIR (where
# its media are) headless, writing COUNT frames as OUT/000001.png ...
sketches_render() {
    (cd "$1" && "./$2" --frames "$3" --count "$4" --size "$5" 2>/dev/null)
}

# sketches_guide SOURCE DIR: writes the whole sketch of docs/toolkit.md, the
# cmake and cpp blocks of its section "A whole sketch", into DIR as
# CMakeLists.txt and sketch.cpp.
sketches_guide() {
    mkdir -p "$2"
    awk -v dir="$2" '/^## /{section = ($0 == "## A whole sketch")}
        section && /^```cmake$/{out = dir "/CMakeLists.txt"; next}
        section && /^```cpp$/{out = dir "/sketch.cpp"; next}
        out && /^```$/{out = ""; next}
        out {print > out}' "$1/docs/toolkit.md"
    [ -s "$2/CMakeLists.txt" ] && [ -s "$2/sketch.cpp" ]
}

# sketches_guide_build SOURCE PREFIX DIR [CMAKE_OPTION...]: the whole sketch
# of docs/toolkit.md built in DIR/build against the toolkit in PREFIX, as the
# guide tells a reader to; its program is DIR/build/swarm.
sketches_guide_build() {
    local source=$1 prefix=$2 dir=$3
    shift 3
    sketches_guide "$source" "$dir" || return 1
    cmake -S "$dir" -B "$dir/build" -DCMAKE_PREFIX_PATH="$prefix" "$@" >/dev/null &&
        cmake --build "$dir/build" >/dev/null
}

# sketches_recording OUT: a recording of a pointer flying a figure of eight
# over a 480x300 window for 150 frames, a button held from frame 70 to 110.
sketches_recording() {
    awk 'BEGIN {
        print "vux-recording 1"
        print "0 reshape 480 300"
        for (f = 1; f <= 150; f++) {
            a = f * 0.07; x = int(240 + 170 * cos(a)); y = int(150 + 90 * sin(2 * a))
            if (f == 70) print f, "button 0 0", x, y
            if (f == 110) print f, "button 0 1", x, y
            print f, (f >= 70 && f < 110 ? "motion" : "passive"), x, y
        }
    }' >"$1"
}
