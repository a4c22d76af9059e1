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
. "$(dirname "$0")/lib.sh"

start_xvfb 71 120
VUXPID=
trap stop_programs EXIT

# The first frame runs before the full-screen size reaches the drawable, so
# only its top-left corner is sure to show the grey.
is_grey() {
    local p
    p=$(pixel 5 5)
    [ "$p" = "128 128 128" ] || [ "$p" = "127 127 127" ]
}
whole_screen_black() { ! region_painted 0 0 $W $H; }

"$VUX" &
VUXPID=$!

poll "a full-screen window" geometry_is 0 0 $W $H
poll "a grey first frame" is_grey
poll "the black canvas" is_black

# Paint a stroke across the middle of the screen. The button stays down
# and the pointer keeps moving until paint shows, so a slow machine (one
# point a frame) still gets a stroke of many points.
DRAG_X=500
drag_until_painted() {
    DRAG_X=$((DRAG_X >= 940 ? 520 : DRAG_X + 20))
    xdotool mousemove "$DRAG_X" 450
    region_painted 480 400 480 100
}
xdotool mousemove 500 450 mousedown 1
poll "paint on the canvas" drag_until_painted
xdotool mouseup 1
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
end_vux 0 Esc
echo "PASS"
