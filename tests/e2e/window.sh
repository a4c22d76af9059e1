#!/bin/bash
# Starts the real program under its own X server, as a user would, and drives
# it with xdotool: full screen at start, grey first frames, then a black
# canvas that takes paint, F11 and Ctrl-F to a 160x120 window at (0, 10) and
# back, Esc ends it with status 0. Every wait polls with a generous time-out.
# Usage: window.sh path/to/vux   (run from the build directory)
set -u
VUX=$1
TIMEOUT=${E2E_TIMEOUT:-120}
W=1440
H=900

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# A free display number: one with no lock file.
for n in $(seq 71 120); do
    [ -e /tmp/.X$n-lock ] || [ -e /tmp/.X11-unix/X$n ] || break
done
export DISPLAY=:$n
Xvfb "$DISPLAY" -screen 0 ${W}x${H}x24 -nolisten tcp >/dev/null 2>&1 &
XVFB=$!
VUXPID=
cleanup() {
    [ -n "$VUXPID" ] && kill "$VUXPID" 2>/dev/null
    kill "$XVFB" 2>/dev/null
    wait 2>/dev/null
}
trap cleanup EXIT

# poll DESCRIPTION COMMAND...: retries COMMAND until it succeeds or time runs out.
poll() {
    local what=$1
    shift
    local end=$((SECONDS + TIMEOUT))
    until "$@"; do
        [ $SECONDS -ge $end ] && fail "timed out waiting for: $what"
        sleep 0.05
    done
}

x_ready() { xdotool getmouselocation >/dev/null 2>&1; }
poll "the X server" x_ready

# The RGB bytes of screen pixel (x, y).
pixel() {
    xwd -root -silent 2>/dev/null | gm convert xwd:- -crop 1x1+$1+$2 -depth 8 rgb:- 2>/dev/null |
        od -An -tu1 | tr -s ' ' | sed 's/^ //'
}

window_id() { xdotool search --name '^ $' 2>/dev/null | head -1; }

# geometry_is X Y W H: the window's position and size.
geometry_is() {
    local id
    id=$(window_id)
    [ -n "$id" ] || return 1
    local g
    g=$(xdotool getwindowgeometry "$id" 2>/dev/null) || return 1
    echo "$g" | grep -q "Position: $1,$2 " && echo "$g" | grep -q "Geometry: $3x$4"
}

# The first frame runs before the full-screen size reaches the drawable, so
# only its top-left corner is sure to show the grey.
is_grey() {
    local p
    p=$(pixel 5 5)
    [ "$p" = "128 128 128" ] || [ "$p" = "127 127 127" ]
}
is_black() { [ "$(pixel 720 450)" = "0 0 0" ]; }
# True when any pixel of the W x H region at (X, Y) is not black.
region_painted() {
    xwd -root -silent 2>/dev/null | gm convert xwd:- -crop "$3x$4+$1+$2" -depth 8 rgb:- 2>/dev/null |
        od -An -tu1 -v | tr -s ' ' '\n' | grep -qv '^0*$'
}
whole_screen_black() { ! region_painted 0 0 $W $H; }

"$VUX" &
VUXPID=$!

poll "a full-screen window" geometry_is 0 0 $W $H
poll "a grey first frame" is_grey
poll "the black canvas" is_black

# Paint a stroke across the middle of the screen.
xdotool mousemove 500 450 mousedown 1
for x in $(seq 520 20 940); do xdotool mousemove "$x" 450; sleep 0.03; done
xdotool mouseup 1
poll "paint on the canvas" region_painted 480 400 480 100
xdotool key space
poll "space: an empty canvas again" whole_screen_black

xdotool mousemove 720 450 key F11
poll "F11: a 160x120 window at (0, 10)" geometry_is 0 10 160 120
xdotool mousemove 60 60 key F11
poll "F11: full screen again" geometry_is 0 0 $W $H
xdotool mousemove 720 450 key ctrl+f
poll "Ctrl-F: a 160x120 window at (0, 10)" geometry_is 0 10 160 120
xdotool mousemove 60 60 key ctrl+f
poll "Ctrl-F: full screen again" geometry_is 0 0 $W $H

xdotool mousemove 720 450 key Escape
exited() { ! kill -0 "$VUXPID" 2>/dev/null; }
poll "Esc to end the program" exited
wait "$VUXPID"
status=$?
VUXPID=
[ "$status" -eq 0 ] || fail "Esc ended the program with status $status"
echo "PASS"
