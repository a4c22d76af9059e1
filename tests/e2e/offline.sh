#!/bin/bash
# Painting offscreen into files, with the real program and no display:
# --frames and --video from one painting (ffprobe reads the video back: frame
# count, size, duration; its first and last frames are close to the PNG
# frames), a GIF, odd sizes, a file name with spaces and shell characters,
# an existing video kept without --force, refused suffixes, a missing or
# failing ffmpeg, stop signals midway, also while ffmpeg is stopped (exit
# 128 + the signal, no part of a file left, the recording whole), and a
# failure that ends the program while the video is being made.
# Usage: offline.sh path/to/vux   (run from the build directory)
set -u
VUX=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
SRC=$(cd "$(dirname "$0")/../.." && pwd)
TIMEOUT=${E2E_TIMEOUT:-120}
. "$(dirname "$0")/lib.sh"
work_dir offline
export -n DISPLAY
unset DISPLAY

REC=$SRC/docs/recordings/zigzag.txt # 320x200
COUNT=$(($(tail -1 "$REC" | cut -d' ' -f1) + 1))
frame() { printf '%s/%06d.png' "$1" "$2"; }
# probe FILE FIELD: one field of the first video stream (or the format).
probe() {
    ffprobe -v error -count_frames -select_streams v:0 \
        -show_entries stream=nb_read_frames,width,height,codec_name,pix_fmt:format=duration \
        -of default=noprint_wrappers=1 "$1" | sed -n "s/^$2=//p"
}
# psnr A B: the PSNR in dB of picture B against A ("inf" when equal).
psnr() {
    ffmpeg -hide_banner -i "$1" -i "$2" -lavfi psnr -f null - 2>&1 |
        sed -n 's/.*average:\([0-9.inf]*\).*/\1/p'
}
no_temp_files() { ! ls -A "$1" | grep -q '^\.'; }

# 1. Frames and an MP4 from one painting, into a name no shell would leave alone.
OUT="$WORK/a film; \$(touch pwned) 'x' & \`touch pwned\` y.mp4"
"$VUX" --replay "$REC" --frames "$WORK/frames" --video "$OUT" 2>"$WORK/err1" ||
    fail "--frames with --video failed: $(tail -3 "$WORK/err1")"
[ -f "$OUT" ] || fail "no video at the name with shell characters"
[ -e pwned ] || [ -e "$WORK/pwned" ] && fail "the file name was run by a shell"
[ "$(ls "$WORK/frames" | wc -l)" -eq "$COUNT" ] || fail "expected $COUNT frame files"
[ "$(probe "$OUT" nb_read_frames)" = "$COUNT" ] || fail "the video has $(probe "$OUT" nb_read_frames) frames, not $COUNT"
[ "$(probe "$OUT" width)x$(probe "$OUT" height)" = 320x200 ] || fail "the video is not 320x200"
[ "$(probe "$OUT" codec_name) $(probe "$OUT" pix_fmt)" = "h264 yuv420p" ] || fail "not H.264 yuv420p"
awk -v d="$(probe "$OUT" duration)" -v n="$COUNT" 'BEGIN { exit !(d - n / 30 < 0.05 && n / 30 - d < 0.05) }' ||
    fail "the video lasts $(probe "$OUT" duration) s, not $COUNT / 30"
for n in 1 "$COUNT"; do
    ffmpeg -v error -i "$OUT" -vf "select=eq(n\,$((n - 1)))" -frames:v 1 "$WORK/video-$n.png"
    p=$(psnr "$(frame "$WORK/frames" "$n")" "$WORK/video-$n.png")
    [ "$p" = inf ] || awk -v p="$p" 'BEGIN { exit !(p > 35) }' || fail "frame $n of the video: PSNR $p dB"
done
no_temp_files "$WORK" || fail "a temporary file is left: $(ls -A "$WORK")"

# 2. A GIF at 24 frames a second, and an MP4 at an odd size (a side is padded).
"$VUX" --replay "$REC" --video "$WORK/painting.gif" --fps 24 2>/dev/null || fail "--video .gif failed"
[ "$(probe "$WORK/painting.gif" nb_read_frames)" = "$COUNT" ] || fail "the GIF lacks frames"
[ "$(probe "$WORK/painting.gif" codec_name)" = gif ] || fail "not a GIF"
"$VUX" --replay "$REC" --video "$WORK/odd.mp4" --size 161x101 2>"$WORK/err2" || fail "odd size failed"
grep -q "picture will differ" "$WORK/err2" || fail "no warning at another size"
[ "$(probe "$WORK/odd.mp4" width)x$(probe "$WORK/odd.mp4" height)" = 162x102 ] || fail "odd sides not made even"

# 3. An existing video is kept unless --force; other suffixes are refused.
echo keep >"$WORK/kept.mp4"
"$VUX" --replay "$REC" --video "$WORK/kept.mp4" 2>"$WORK/err3"
[ $? -eq 1 ] || fail "an existing video was not refused"
grep -q "kept.mp4 exists; --force replaces it" "$WORK/err3" || fail "message: $(cat "$WORK/err3")"
[ "$(cat "$WORK/kept.mp4")" = keep ] || fail "the existing video was touched"
"$VUX" --replay "$REC" --video "$WORK/kept.mp4" --force 2>/dev/null || fail "--force failed"
[ "$(probe "$WORK/kept.mp4" nb_read_frames)" = "$COUNT" ] || fail "--force did not replace the file"
"$VUX" --replay "$REC" --video "$WORK/film.avi" 2>"$WORK/err4"
[ $? -eq 2 ] || fail "the .avi suffix was not refused with status 2"
grep -q "writes .mp4 or .gif files" "$WORK/err4" || fail "message: $(cat "$WORK/err4")"

# 4. No ffmpeg on PATH: one line saying how to install it, before anything is painted.
PATH=/nonexistent "$VUX" --replay "$REC" --frames "$WORK/none" --video "$WORK/none.mp4" 2>"$WORK/err5"
[ $? -eq 1 ] || fail "a missing ffmpeg did not give status 1"
[ "$(wc -l <"$WORK/err5")" -eq 1 ] && grep -q "apt-get install ffmpeg" "$WORK/err5" ||
    fail "message: $(cat "$WORK/err5")"
[ -e "$WORK/none" ] && fail "frames were painted without ffmpeg"

# 5. An ffmpeg that fails: its last line, status 1, no part of a video left.
mkdir -p "$WORK/bin" "$WORK/failing"
printf '#!/bin/sh\nhead -c 100000 >/dev/null\necho "starting" >&2\necho "encoder on fire" >&2\nexit 1\n' >"$WORK/bin/ffmpeg"
chmod +x "$WORK/bin/ffmpeg"
PATH="$WORK/bin:$PATH" "$VUX" --replay "$REC" --video "$WORK/failing/f.mp4" 2>"$WORK/err6"
[ $? -eq 1 ] || fail "a failing ffmpeg did not give status 1"
grep -q "ffmpeg could not make $WORK/failing/f.mp4: encoder on fire" "$WORK/err6" ||
    fail "message: $(cat "$WORK/err6")"
[ -z "$(ls -A "$WORK/failing")" ] || fail "left behind: $(ls -A "$WORK/failing")"

# 6. SIGTERM, SIGINT, SIGHUP (a closed terminal) and SIGQUIT midway: 128 +
# the signal, whole frames only, no video, ffmpeg ended, the recording of the
# replayed input whole, no word from the image library.
LONG=$WORK/long.txt
{
    echo "vux-recording 1"
    echo "0 reshape 320 200"
    echo "2 button 0 0 20 20"
    for f in $(seq 2 900); do echo "$f motion $((20 + f % 280)) $((20 + (f * 7) % 160))"; done
    echo "901 button 0 1 20 20"
} >"$LONG"
ffmpeg_started() { FF=$(pgrep -P "$VUXPID" -x ffmpeg); [ -n "$FF" ]; }
for sig in TERM INT HUP QUIT; do
    d=$WORK/stop-$sig
    "$VUX" --replay "$LONG" --frames "$d" --video "$WORK/stop-$sig.mp4" --record "$WORK/again-$sig.txt" \
        2>"$WORK/err-$sig" &
    VUXPID=$!
    some_frames() { [ "$(ls "$d" 2>/dev/null | wc -l)" -ge 5 ]; }
    poll "frames before SIG$sig" some_frames
    poll "ffmpeg" ffmpeg_started
    kill -"$sig" "$VUXPID"
    wait "$VUXPID"
    status=$?
    VUXPID=
    expected=$((128 + $(kill -l "$sig")))
    [ "$status" -eq "$expected" ] || fail "SIG$sig: status $status, not $expected"
    no_temp_files "$d" || fail "SIG$sig left a temporary frame file"
    [ "$(ls "$d" | wc -l)" -lt 900 ] || fail "SIG$sig did not stop the run"
    for f in "$d"/*.png; do gm identify "$f" >/dev/null 2>&1 || fail "SIG$sig left a broken $f"; done
    [ -e "$WORK/stop-$sig.mp4" ] && fail "SIG$sig left a part of a video"
    no_temp_files "$WORK" || fail "SIG$sig left $(ls -A "$WORK" | grep '^\.')"
    [ "$(tail -c 1 "$WORK/again-$sig.txt" | od -An -c | tr -d ' ')" = '\n' ] || fail "the recording ends mid-line"
    kill -0 "$FF" 2>/dev/null && fail "SIG$sig left ffmpeg running"
    grep -q Magick "$WORK/err-$sig" && fail "SIG$sig: $(grep Magick "$WORK/err-$sig")"
done

# 7. A stop signal while ffmpeg reads nothing (held with SIGSTOP, so the
# frames back up behind it): the program ends all the same, ffmpeg is
# killed, no part of the video is left.
for sig in TERM INT; do
    "$VUX" --replay "$LONG" --video "$WORK/held-$sig.mp4" 2>"$WORK/held-err-$sig" &
    VUXPID=$!
    poll "ffmpeg" ffmpeg_started
    kill -STOP "$FF"
    HELD=$FF  # killed on the way out if the program never ends
    sleep 1   # time for the frames to fill the pipe and the queue
    kill -"$sig" "$VUXPID"
    TIMEOUT=10 poll "SIG$sig to end the program while ffmpeg is stopped" exited
    wait "$VUXPID"
    status=$?
    VUXPID=
    [ "$status" -eq $((128 + $(kill -l "$sig"))) ] || fail "SIG$sig with ffmpeg stopped: status $status"
    kill -0 "$FF" 2>/dev/null && fail "SIG$sig left the stopped ffmpeg"
    HELD=
    [ -e "$WORK/held-$sig.mp4" ] && fail "SIG$sig left a part of a video"
    no_temp_files "$WORK" || fail "SIG$sig left $(ls -A "$WORK" | grep '^\.')"
done

# 8. A failure that ends the program while the video is being made (a stamp
# image missing, found when the painter starts): status 1, its line, no part
# of the video left. The program runs as a copy beside media of its own,
# from that directory.
d=$WORK/nostamp
mkdir -p "$d"
cp "$VUX" "$d/vux"
cp -r "$(dirname "$VUX")/media" "$d/media"
rm "$d/media/blots/03.png"
(cd "$d" && exec env -u VUX_MEDIA_DIR ./vux --replay "$REC" --video "$d/v.mp4") 2>"$WORK/err8"
[ $? -eq 1 ] || fail "a missing stamp with --video did not give status 1"
grep -q 'cannot load stamp image ".*blots/03.png"' "$WORK/err8" || fail "message: $(cat "$WORK/err8")"
[ -e "$d/v.mp4" ] && fail "a missing stamp left a video"
no_temp_files "$d" || fail "a missing stamp left $(ls -A "$d" | grep '^\.')"
echo "PASS"
