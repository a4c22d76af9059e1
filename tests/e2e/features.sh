#!/bin/bash
# Saving, recording and replaying with the real program under its own X
# server, driven by xdotool: a painting recorded with --record, with `s`
# pressed while a stroke is being drawn and again after a second stroke was
# taken back with Backspace, saves two PNGs
# of the screen's size; the recording replayed offscreen with --frames
# paints frames that are those pictures, and its own saves are the same
# pictures; replayed in a window it saves them once more, then hands over to
# the mouse and keys. Every wait polls with a generous time-out.
# Usage: features.sh path/to/vux   (run from the build directory; with
# E2E_KEEP=1 the work directory in /tmp is kept to look at)
set -u
VUX=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
TIMEOUT=${E2E_TIMEOUT:-120}
W=1440
H=900
. "$(dirname "$0")/lib.sh"

work_dir features
start_xvfb 121 170

# Every file listed in $1 (one path a line) exists and is a W x H PNG.
check_pngs() {
    local p
    while read -r p; do
        [ -f "$p" ] || fail "printed path $p is no file"
        [ "$(gm identify -format '%m %wx%h' "$p")" = "PNG ${W}x${H}" ] ||
            fail "$p is not a ${W}x${H} PNG"
    done <"$1"
}

mkdir -p "$WORK/live" "$WORK/offscreen" "$WORK/window"
REC=$WORK/painting.txt

# 1. Paint and save, recording everything.
VUX_SAVE_DIR=$WORK/live "$VUX" --record "$REC" >"$WORK/live.out" 2>"$WORK/live.err" &
VUXPID=$!
canvas_ready
begin_stroke
xdotool key s # while the stroke is being drawn
poll "a picture saved while painting" lines_in "$WORK/live.out" 1
for x in $(seq 720 20 940); do xdotool mousemove "$x" $((500 - (x - 700) / 3)); sleep 0.03; done
xdotool mouseup 1
poll "paint on the canvas" painted
# A second stroke with the right button, taken back with Backspace.
xdotool mousemove 300 200 mousedown 3
for y in $(seq 220 20 400); do xdotool mousemove $((300 + (y - 200) / 2)) "$y"; sleep 0.03; done
xdotool mouseup 3 key BackSpace
xdotool key s
poll "a second picture" lines_in "$WORK/live.out" 2
quit_vux
[ "$(ls "$WORK/live" | wc -l)" -eq 2 ] || fail "expected two pictures in $WORK/live"
check_pngs "$WORK/live.out"
grep -q "^$WORK/live/vux-[0-9]\{8\}-[0-9]\{6\}\(-[0-9]*\)\?\.png\$" "$WORK/live.out" ||
    fail "unexpected picture names: $(cat "$WORK/live.out")"
head -1 "$REC" | grep -qx "vux-recording 1" || fail "the recording has no header"
[ "$(grep -c ' key 115 0 ' "$REC")" -eq 2 ] || fail "the recording lacks the two s keys"
grep -q ' key 8 0 ' "$REC" || fail "the recording lacks the Backspace"
mapfile -t LIVE <"$WORK/live.out"

# 2. The recording painted offscreen, without a display, into frames.
env -u DISPLAY VUX_SAVE_DIR="$WORK/offscreen" "$VUX" --replay "$REC" --frames "$WORK/frames" \
    >"$WORK/offscreen.out" 2>"$WORK/offscreen.err" || fail "--frames failed: $(tail -c 300 "$WORK/offscreen.err")"
# Not a terminal: whole progress lines now and then, no carriage returns.
grep -q '^vux: frame [0-9]* of [0-9]*$' "$WORK/offscreen.err" || fail "no progress line on standard error"
grep -q $'\r' "$WORK/offscreen.err" && fail "carriage returns in a progress log"
mapfile -t OFF <"$WORK/offscreen.out"
[ "${#OFF[@]}" -eq 2 ] || fail "the offscreen replay saved ${#OFF[@]} pictures, not 2"
i=0
for frame in $(awk '$2 == "key" && $3 == 115 && $4 == 0 { print $1 }' "$REC"); do
    # A key before frame F is saved at the end of frame F, file F + 1.
    file=$(printf '%s/frames/%06d.png' "$WORK" $((frame + 1)))
    same_picture "${LIVE[$i]}" "$file" || fail "frame file $file differs from ${LIVE[$i]}"
    same_picture "${LIVE[$i]}" "${OFF[$i]}" || fail "${OFF[$i]} differs from ${LIVE[$i]}"
    i=$((i + 1))
done

# 3. The recording replayed in the window saves the same pictures, then the
# mouse and keys are the user's again.
VUX_SAVE_DIR=$WORK/window "$VUX" --replay "$REC" >"$WORK/window.out" 2>"$WORK/window.err" &
VUXPID=$!
poll "a full-screen window" full_screen
poll "the replay's two pictures" lines_in "$WORK/window.out" 2
poll "the end of the replay" grep -q "the replay of .* is over" "$WORK/window.err"
mapfile -t WIN <"$WORK/window.out"
for i in 0 1; do
    same_picture "${LIVE[$i]}" "${WIN[$i]}" || fail "${WIN[$i]} differs from ${LIVE[$i]}"
done
xdotool mousemove 720 450 key space # the user's keys work again: an empty canvas
poll "space after the replay" unpainted
quit_vux
grep -q "picture will differ" "$WORK/window.err" && fail "a size warning at the recorded size"

# 4. s and at once Esc: the save asked for is made before the program ends.
mkdir -p "$WORK/last"
VUX_SAVE_DIR=$WORK/last "$VUX" >"$WORK/last.out" 2>"$WORK/last.err" &
VUXPID=$!
canvas_ready
xdotool key s key Escape
end_vux 0 "s then Esc"
[ "$(ls "$WORK/last" | wc -l)" -eq 1 ] || fail "s then Esc left $(ls "$WORK/last" | wc -l) pictures, not 1"
check_pngs "$WORK/last.out"

# 5. SIGTERM to the window: status 143, the recording closed whole.
"$VUX" --record "$WORK/term.txt" >/dev/null 2>"$WORK/term.err" &
VUXPID=$!
poll "a full-screen window" full_screen
xdotool mousemove 600 400 click 1
poll "the click in the recording" grep -q ' button 0 1 ' "$WORK/term.txt"
kill -TERM "$VUXPID"
end_vux 143 SIGTERM
[ "$(tail -c 1 "$WORK/term.txt" | od -An -c | tr -d ' ')" = '\n' ] || fail "the recording ends mid-line"
[ -s "$WORK/term.err" ] && fail "messages on SIGTERM: $(cat "$WORK/term.err")"
echo "PASS"
