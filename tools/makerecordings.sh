#!/bin/sh
# Writes the recordings of docs/recordings/ (see tools/gallery.sh, which
# paints them). Each is a plain recording (the format of record/ZRecorder.h)
# of strokes drawn from curves, one point a frame: the same text on every
# run. The gallery's are painted at 1440x900 (the animation at 720x450); the
# small ones are the gallery test's fixtures, the offline tests' input and the
# program's icon.
# Usage: tools/makerecordings.sh
set -e
cd "$(dirname "$0")/.."
out=docs/recordings
mkdir -p "$out"

# picture NAME SHUFFLES LOGO SYMMETRY [WIDTH HEIGHT]: a gallery painting in a
# window of WIDTH x HEIGHT (1440x900 unless given): SHUFFLES presses of space
# first (each a new style), the logo shown if LOGO is 1, SYMMETRY presses of
# m (1 mirror, 2 four, 3 six, 4 eight), then NAME's strokes, each begun with
# the button of its number modulo 3, and a rest of 20 frames.
picture() {
    awk -v name="$1" -v shuffles="$2" -v logo="$3" -v sym="$4" -v W="${5:-1440}" -v H="${6:-900}" 'BEGIN {
        pi = 3.14159265; f = 2; cx = W / 2; cy = H / 2
        print "vux-recording 1"
        print "# " name ", made by tools/makerecordings.sh"
        print "0 reshape " W " " H
        for (i = 0; i < shuffles; i++) print f++ " key 32 0 " int(cx) " " int(cy)
        if (logo) print f++ " key 108 0 " int(cx) " " int(cy)
        for (i = 0; i < sym; i++) print f++ " key 109 0 " int(cx) " " int(cy)
        if (name == "flow") for (s = 0; s < 9; s++) stroke("flow", s, 44)
        else if (name == "rose") for (s = 0; s < 7; s++) stroke("rose", s, 40)
        else if (name == "logo") for (s = 0; s < 6; s++) stroke("ring", s, 34)
        else if (name == "kaleidoscope") for (s = 0; s < 4; s++) stroke("petal", s, 36)
        else if (name == "weave") for (s = 0; s < 4; s++) stroke("weave", s, 40)
        else if (name == "growing") for (s = 0; s < 8; s++) stroke("fan", s, 32)
        f += 20
        print f " passive 10 10"
    }
    # point(KIND, S, T, N): X, Y of point T (0 .. N) of stroke S.
    function point(kind, s, t, n,    a, r, u) {
        u = t / n
        if (kind == "flow") {
            # waves across the width, each a sum of two sines
            X = W * (0.03 + 0.94 * u)
            Y = H * (0.14 + 0.09 * s) + H * 0.1 * sin(2 * pi * (1.1 * u + 0.07 * s)) + H * 0.035 * sin(2 * pi * (2.7 * u - 0.19 * s))
        } else if (kind == "rose") {
            # seven petals out from the centre and back
            a = 2 * pi * s / 7 + (u - 0.5) * 2 * pi / 7 * 1.6
            r = H * 0.43 * sin(pi * u) * (0.75 + 0.25 * (s % 2))
            X = cx + r * cos(a); Y = cy + r * sin(a)
        } else if (kind == "ring") {
            # rippling arcs round the edge, the middle left to the logo
            a = 2 * pi * (s / 6 + 0.2 * u); r = 0.9 + 0.08 * sin(6 * pi * u)
            X = cx + W * 0.42 * r * cos(a); Y = cy + H * 0.40 * r * sin(a)
        } else if (kind == "petal") {
            # spiral arms from the centre
            a = 1.3 * pi * u + s * pi / 6; r = H * (0.05 + 0.38 * u)
            X = cx + r * cos(a); Y = cy + r * sin(a)
        } else if (kind == "weave") {
            # a widening turn with five ripples
            a = 2 * pi * u; r = H * (0.12 + 0.30 * u)
            X = cx + r * cos(a + s * 0.4) + H * 0.06 * cos(5 * a); Y = cy + r * sin(a + s * 0.4) + H * 0.06 * sin(5 * a)
        } else if (kind == "fan") {
            # eight arcs turning out from the centre
            a = 2 * pi * (s / 8 + 0.35 * u); r = H * (0.07 + 0.36 * u)
            X = cx + r * cos(a); Y = cy + r * sin(a)
        }
        X = int(X); Y = int(Y)
    }
    function stroke(kind, s, n,    t, button) {
        button = s % 3
        point(kind, s, 0, n)
        print f " passive " X " " Y
        print f " button " button " 0 " X " " Y
        for (t = 1; t <= n; t++) { point(kind, s, t, n); print f++ " motion " X " " Y }
        print f " button " button " 1 " X " " Y
        f += 6
    }' >"$out/$1.txt"
}

# record NAME SHUFFLES LOGO STROKES WIDTH POINTS [SYMMETRY [HEIGHT]]: a small
# recording, SHUFFLES presses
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
        if (shape == "petals") {
            stroke(0, 0, points ? points : 20, "petal")
        } else {
            for (s = 0; s < 6; s++) stroke(s, s % 3, points ? points : 18, "zigzag")
        }
        f += 20
        print f " passive 10 10"
    }
    function point(kind, s, t, n,    a, r) {
        if (kind == "petal") { a = pi * t / n; r = 20 + 30 * s; X = 200 + r + 40 * sin(a); Y = 125 - 20 * sin(2 * a) - 6 * s }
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

picture flow 1 0 0
picture rose 4 0 0
picture logo 2 1 0
# Six turns about the centre (symmetry 6).
picture kaleidoscope 3 0 3
# Four turns, each mirrored (symmetry 8).
picture weave 6 0 4
# The animation: 331 frames, 11 s at 30 frames a second.
picture growing 5 0 0 720 450

# Small ones: the gallery test paints these two (320x200) and holds them to
# docs/gallery/zigzag.png and mandala.png; the offline tests replay zigzag.
record zigzag 3 0 zigzag 320 0
# Six turns about the centre (symmetry 6): a mandala from one stroke.
record mandala 3 0 petals 320 20 3
# The program's icon (painted by the build at 256x256): a mandala in a square.
record icon 3 0 petals 256 20 3 256
