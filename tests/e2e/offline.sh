#!/bin/bash
# Painting offscreen into files, with the real program and no display:
# --frames and --video from one painting (ffprobe reads the video back: frame
# count, size, duration; its first and last frames are close to the PNG
# frames), a GIF, odd sizes, a file name with spaces and shell characters,
# an existing video kept without --force, refused suffixes, a missing or
# failing ffmpeg, stop signals midway, also while ffmpeg is stopped (exit
# 128 + the signal, no part of a file left, the recording whole), and a
# failure that ends the program while the video is being made; names ffmpeg
# would read as a protocol or an option, GIF durations at any frame rate,
# outputs refused before painting (no frame, --force onto a directory, over
# the recording), and older frame files in the directory named.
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

# Short recordings for the cases below: SHORT paints 120 frames of 64x48,
# TINY 10, EMPTY none (its Esc comes before the first frame).
SHORT=$WORK/short.txt TINY=$WORK/tiny.txt EMPTY=$WORK/empty.txt
{
    echo "vux-recording 1"
    echo "0 reshape 64 48"
    echo "2 button 0 0 5 5"
    for f in $(seq 3 59); do echo "$f motion $((5 + f % 50)) $((5 + (f * 3) % 40))"; done
    echo "60 button 0 1 30 30"
    echo "119 passive 1 1"
} >"$SHORT"
{ head -8 "$SHORT" && echo "9 passive 1 1"; } >"$TINY"
printf 'vux-recording 1\n0 reshape 160 120\n0 key 27 0 1 1\n' >"$EMPTY"
ln -s "$PWD/media" "$WORK/media"
cd "$WORK" || fail "no work directory"

# 7. Names ffmpeg would read as a protocol or an option are files, written
# where they say; nothing goes to standard output.
mkdir "pipe:" "http:"
for name in "12:30.mp4" "pipe:/x.gif" "http:/y.mp4" "-z.gif" "file:w.mp4"; do
    "$VUX" --replay "$TINY" --video "$name" >"$WORK/out7" 2>"$WORK/err7" ||
        fail "--video $name failed: $(tail -1 "$WORK/err7")"
    [ -s "$WORK/out7" ] && fail "--video $name wrote to standard output"
    [ -f "$WORK/$name" ] || fail "no file $WORK/$name"
    [ "$(probe "file:$WORK/$name" nb_read_frames)" = 10 ] || fail "$name does not hold 10 frames"
done
no_temp_files "$WORK/pipe:" || fail "a temporary file is left in pipe:"

# 8. A GIF lasts frames / fps (within 5%) at any rate: its delays are in
# hundredths of a second, and above 50 frames a second one line says that
# frames are dropped evenly to 50.
for fps in 24 30 45 60 100 240; do
    "$VUX" --replay "$SHORT" --video "$WORK/r$fps.gif" --fps "$fps" 2>"$WORK/err8" ||
        fail "--fps $fps GIF failed: $(tail -1 "$WORK/err8")"
    d=$(probe "$WORK/r$fps.gif" duration)
    awk -v d="$d" -v fps="$fps" 'BEGIN { w = 120 / fps; exit !(d > w * 0.95 && d < w * 1.05) }' ||
        fail "the $fps fps GIF of 120 frames lasts $d s"
    dropped=$(grep -c "a GIF plays at most 50 frames a second: $WORK/r$fps.gif gets 50, frames dropped evenly" "$WORK/err8")
    [ "$dropped" -eq $((fps > 50)) ] || fail "--fps $fps: $dropped lines about dropped frames"
done

# 9. Outputs refused before anything is painted: one line, the status, no
# file made and nothing replaced. Each case: STATUS|MESSAGE|ARGUMENTS.
mkdir "$WORK/dir.mp4" && mkfifo "$WORK/fifo.gif"
cp "$TINY" "$WORK/rec.mp4" && ln -s rec.mp4 "$WORK/link.gif"
while IFS='|' read -r status message args; do
    # shellcheck disable=SC2086 # the arguments are words without spaces
    "$VUX" $args 2>"$WORK/err9"
    got=$?
    [ "$got" -eq "$status" ] || fail "$args: status $got, not $status: $(cat "$WORK/err9")"
    [ "$(wc -l <"$WORK/err9")" -eq 1 ] && grep -qF -- "$message" "$WORK/err9" ||
        fail "$args: $(cat "$WORK/err9")"
done <<CASES
1|empty.txt paints no frame (it ends with Esc at once); nothing written|--replay $EMPTY --video none.gif
1|empty.txt paints no frame (it ends with Esc at once); nothing written|--replay $EMPTY --video none.mp4
1|empty.txt paints no frame (it ends with Esc at once); nothing written|--replay $EMPTY --frames none --video none.mp4
1|cannot replace dir.mp4: it is a directory|--replay $TINY --video dir.mp4 --force
1|cannot replace fifo.gif: it is not a regular file|--replay $TINY --video fifo.gif --force
2|--video rec.mp4 would overwrite the recording that --replay rec.mp4 reads|--replay rec.mp4 --video rec.mp4 --force
2|--video $WORK/rec.mp4 would overwrite the recording that --replay link.gif reads|--replay link.gif --video $WORK/rec.mp4
2|--video link.gif would overwrite the recording that --replay ./rec.mp4 reads|--replay ./rec.mp4 --video link.gif --force
CASES
for left in none none.gif none.mp4; do [ -e "$WORK/$left" ] && fail "$left was made"; done
no_temp_files "$WORK" || fail "a temporary file is left: $(ls -A "$WORK" | grep '^\.')"
[ -z "$(ls -A "$WORK/dir.mp4")" ] && [ -p "$WORK/fifo.gif" ] || fail "--force replaced what it must not"
cmp -s "$TINY" "$WORK/rec.mp4" && [ -L "$WORK/link.gif" ] || fail "the replayed recording was replaced"

# 10. Frames into a directory that holds a longer painting's: one line at
# the start names the older files past this painting's, which stay.
"$VUX" --replay "$SHORT" --frames "$WORK/mixed" 2>/dev/null || fail "--frames of SHORT failed"
"$VUX" --replay "$TINY" --frames "$WORK/mixed" 2>"$WORK/err10" || fail "--frames of TINY failed"
[ "$(head -1 "$WORK/err10")" = "vux: $WORK/mixed already holds 110 frame files past the 10 of this painting (000011.png to 000120.png); they are left as they are" ] ||
    fail "no line about the older frames: $(head -1 "$WORK/err10")"
[ "$(grep -c 'already holds' "$WORK/err10")" -eq 1 ] || fail "more than one line about older frames"
[ "$(ls "$WORK/mixed" | wc -l)" -eq 120 ] || fail "older frames were removed"
"$VUX" --replay "$TINY" --frames "$WORK/tiny" 2>"$WORK/err10" || fail "--frames into a new directory failed"
grep -q 'already holds' "$WORK/err10" && fail "a line about older frames in a new directory"

# 11. A stop signal while ffmpeg reads nothing (held with SIGSTOP, so the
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

# 12. A failure that ends the program while the video is being made (a stamp
# image missing, found when the painter starts): status 1, its line, no part
# of the video left. The program runs as a copy beside media of its own,
# from that directory.
d=$WORK/nostamp
mkdir -p "$d"
cp "$VUX" "$d/vux"
cp -r "$(dirname "$VUX")/media" "$d/media"
rm "$d/media/blots/03.png"
(cd "$d" && exec env -u VUX_MEDIA_DIR ./vux --replay "$REC" --video "$d/v.mp4") 2>"$WORK/err12"
[ $? -eq 1 ] || fail "a missing stamp with --video did not give status 1"
grep -q 'cannot load stamp image ".*blots/03.png"' "$WORK/err12" || fail "message: $(cat "$WORK/err12")"
[ -e "$d/v.mp4" ] && fail "a missing stamp left a video"
no_temp_files "$d" || fail "a missing stamp left $(ls -A "$d" | grep '^\.')"
echo "PASS"
