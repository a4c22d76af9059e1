#!/bin/bash
# What a replay keeps exact when the painting left full screen for a while:
# a painting recorded with F11 (a stroke and the logo in the 160x120 window,
# a save at each size) is replayed offscreen with --frames, where every
# frame has the size the window had at that frame and the save made full
# screen before F11 is the live one; and replayed in the window, which
# leaves full screen and comes back as recorded, and saves the picture made
# before F11 as it was. Every wait polls with a generous time-out.
# Usage: replay-sizes.sh path/to/vux   (run from the build directory; with
# E2E_KEEP=1 the work directory in /tmp is kept to look at)
set -u
VUX=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
TIMEOUT=${E2E_TIMEOUT:-120}
W=1440
H=900
. "$(dirname "$0")/lib.sh"

work_dir sizes
start_xvfb 171 220

size_of() { gm identify -format '%wx%h' "$1"; }
small_window() { geometry_is 0 10 160 120; }
# The frame number of the newest line in the recording.
last_frame() { tail -1 "$REC" | cut -d' ' -f1; }
# The recording has reached frame $1; the pointer is nudged inside the
# small window meanwhile, so events (and their frame numbers) keep coming.
NUDGE=0
frames_reach() {
    NUDGE=$((1 - NUDGE))
    xdotool mousemove $((60 + NUDGE)) 80
    [ "$(last_frame)" -ge "$1" ]
}

mkdir -p "$WORK/live" "$WORK/offscreen" "$WORK/window"
REC=$WORK/painting.txt

# 1. Paint full screen and save; the logo on; F11, paint and save in the
# small window; F11 back and save again.
VUX_SAVE_DIR=$WORK/live "$VUX" --record "$REC" >"$WORK/live.out" 2>"$WORK/live.err" &
VUXPID=$!
canvas_ready
xdotool mousemove 500 450 mousedown 1
DRAG_X=500
drag_until_painted() {
    DRAG_X=$((DRAG_X >= 900 ? 520 : DRAG_X + 20))
    xdotool mousemove "$DRAG_X" $((450 + (DRAG_X - 500) / 4))
    region_painted 480 380 480 160
}
poll "paint on the canvas" drag_until_painted
xdotool mouseup 1 key s
poll "a picture saved full screen" lines_in "$WORK/live.out" 1
xdotool key l F11
poll "F11: the small window" small_window
SMALL_FROM=$(last_frame)
xdotool mousemove 20 40 mousedown 1
for x in $(seq 25 5 120); do xdotool mousemove "$x" 60; sleep 0.03; done
xdotool mouseup 1 key s
poll "a picture saved in the small window" lines_in "$WORK/live.out" 2
# However slowly the frames ran, the small window lasts long enough in
# frames to be seen when the replay runs them fast.
poll "60 frames in the small window" frames_reach $((SMALL_FROM + 60))
xdotool key F11
poll "F11: full screen again" full_screen
xdotool key s
poll "a picture saved full screen again" lines_in "$WORK/live.out" 3
quit_vux
mapfile -t LIVE <"$WORK/live.out"
[ "$(size_of "${LIVE[0]}")" = "${W}x${H}" ] || fail "the first picture is not ${W}x${H}"
[ "$(size_of "${LIVE[1]}")" = "160x120" ] || fail "the picture saved in the small window is not 160x120"
grep -q ' reshape 160 120$' "$REC" || fail "the recording holds no reshape to 160x120"

# 2. Offscreen: each frame has the size the window had at that frame, and
# the picture saved before F11 is the live one.
env -u DISPLAY VUX_SAVE_DIR="$WORK/offscreen" "$VUX" --replay "$REC" --frames "$WORK/frames" \
    >"$WORK/offscreen.out" 2>"$WORK/offscreen.err" ||
    fail "--frames failed: $(tail -c 300 "$WORK/offscreen.err")"
esc=$(awk '$2 == "key" && $3 == 27 && $4 == 0 { print $1; exit }' "$REC")
count=$(ls "$WORK/frames" | wc -l)
[ "$count" -eq "$esc" ] || fail "$count frames written, not the $esc before the Esc"
# Frame k (file k + 1) has the size of the last reshape recorded at a frame up to k.
awk -v count="$count" '
    $2 == "reshape" { at[n] = $1; size[n] = $3 "x" $4; n++ }
    END {
        r = 0
        for (k = 0; k < count; k++) {
            while (r + 1 < n && at[r + 1] <= k) r++
            printf "%06d.png %s\n", k + 1, size[r]
        }
    }' "$REC" >"$WORK/expected-sizes"
(cd "$WORK/frames" && gm identify -format '%f %wx%h\n' *.png) | grep . >"$WORK/sizes"
diff "$WORK/expected-sizes" "$WORK/sizes" >"$WORK/sizes.diff" ||
    fail "frame sizes differ from the recorded window sizes: $(head -5 "$WORK/sizes.diff")"
grep -q 'x120$' "$WORK/sizes" || fail "no frame has the small window's size"
mapfile -t OFF <"$WORK/offscreen.out"
[ "${#OFF[@]}" -eq 3 ] || fail "the offscreen replay saved ${#OFF[@]} pictures, not 3"
same_picture "${LIVE[0]}" "${OFF[0]}" || fail "${OFF[0]} differs from ${LIVE[0]}"
[ "$(size_of "${OFF[1]}")" = "160x120" ] || fail "${OFF[1]} is not 160x120"

# 3. In the window: F11 is replayed, the window leaves full screen and comes
# back; the picture saved before it is the live one.
VUX_SAVE_DIR=$WORK/window "$VUX" --replay "$REC" >"$WORK/window.out" 2>"$WORK/window.err" &
VUXPID=$!
poll "a full-screen window" full_screen
poll "the replayed F11: the small window" small_window
poll "the replayed F11: full screen again" full_screen
poll "the replay's three pictures" lines_in "$WORK/window.out" 3
poll "the end of the replay" grep -q "the replay of .* is over" "$WORK/window.err"
mapfile -t WIN <"$WORK/window.out"
same_picture "${LIVE[0]}" "${WIN[0]}" || fail "${WIN[0]} differs from ${LIVE[0]}"
quit_vux
echo "PASS"
