#!/bin/sh
# Writes the gallery's recordings into docs/recordings/ (see tools/gallery.sh,
# which paints them). Each is a plain recording (the format of
# record/ZRecorder.h) of strokes drawn from curves, one point a frame, in a
# small window: the same text on every run.
# Usage: tools/makerecordings.sh
set -e
cd "$(dirname "$0")/.."
out=docs/recordings
mkdir -p "$out"

# record NAME SHUFFLES LOGO STROKES WIDTH POINTS [SYMMETRY [HEIGHT]]: SHUFFLES presses
# of space first (each a new style), the logo shown if LOGO is 1, SYMMETRY
# presses of m (the symmetry mode: 1 mirror, 2 four, 3 six, 4 eight), then the strokes of
# STROKES (one of the shapes below, drawn for a width of 400 and scaled to
# WIDTH; POINTS a stroke, 0 for the shape's own number) and a rest of 20
# frames, in a window of WIDTH x 5/8 WIDTH (or WIDTH x HEIGHT).
record() {
    awk -v shuffles="$2" -v logo="$3" -v shape="$4" -v W="$5" -v points="$6" -v sym="${7:-0}" -v height="${8:-0}" 'BEGIN {
        H = height ? height : int(W * 5 / 8); k = W / 400; f = 2; pi = 3.14159265
        print "vux-recording 1"
        print "# " shape ", made by tools/makerecordings.sh"
        print "0 reshape " W " " H
        for (i = 0; i < shuffles; i++) print f++ " key 32 0 " int(W / 2) " " int(H / 2)
        if (logo) print f++ " key 108 0 " int(W / 2) " " int(H / 2)
        for (i = 0; i < sym; i++) print f++ " key 109 0 " int(W / 2) " " int(H / 2)
        if (shape == "waves") {
            for (s = 0; s < 4; s++) stroke(s, 0, points ? points : 48, "wave")
        } else if (shape == "spiral") {
            stroke(0, 0, points ? points : 90, "spiral")
        } else if (shape == "petals") {
            stroke(0, 0, points ? points : 20, "petal")
        } else if (shape == "loops") {
            for (s = 0; s < 3; s++) stroke(s, 2 * (s % 2), points ? points : 40, "loop")
        } else {
            for (s = 0; s < 6; s++) stroke(s, s % 3, points ? points : 18, "zigzag")
        }
        f += 20
        print f " passive 10 10"
    }
    function point(kind, s, t, n,    a, r) {
        if (kind == "wave") { X = 20 + 360 * t / n; Y = 50 + 50 * s + 30 * sin(t / 5 + s) }
        else if (kind == "spiral") { a = t / 7; r = 8 + t * 1.2; X = 200 + r * cos(a); Y = 125 + 0.8 * r * sin(a) }
        else if (kind == "petal") { a = pi * t / n; r = 20 + 30 * s; X = 200 + r + 40 * sin(a); Y = 125 - 20 * sin(2 * a) - 6 * s }
        else if (kind == "loop") { a = 2 * pi * t / n; X = 90 + 110 * s + 60 * sin(a) + 2 * t; Y = 125 + 70 * sin(2 * a + s) }
        else { X = 30 + 60 * s + 12 * t; Y = 40 + 170 * (t % 2) + 8 * s }
        X = int(X * k); Y = int(Y * k)
    }
    function stroke(s, button, n, kind,    t) {
        point(kind, s, 0, n)
        print f " passive " X " " Y
        print f " button " button " 0 " X " " Y
        for (t = 1; t <= n; t++) { point(kind, s, t, n); print f++ " motion " X " " Y }
        print f " button " button " 1 " X " " Y
        f += 6
    }' >"$out/$1.txt"
}

record waves 0 0 waves 320 0
record spiral 5 0 spiral 320 0
record logo 2 1 loops 320 0
record zigzag 3 0 zigzag 320 0
# Six turns about the centre (symmetry 6): a mandala from one stroke.
record mandala 3 0 petals 320 20 3
# The animated one: the spiral small and quick.
record growing 5 0 spiral 160 36
# The program's icon (painted by the build at 256x256): a mandala in a square.
record icon 3 0 petals 256 20 3 256
