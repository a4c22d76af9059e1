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
