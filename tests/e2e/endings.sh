#!/bin/bash
# How the program ends in its window, under its own X server: every way it
# ends with a failure ends with that failure's status and one line. A stamp
# image missing or broken: status 1, the line naming the file. A stop signal
# (SIGTERM, SIGINT, SIGHUP, SIGQUIT) just after `s`: the picture asked for
# is written first, then status 128 + the signal, no message, the recording
# whole. Every wait polls with a generous time-out.
# Usage: endings.sh path/to/vux   (run from the build directory; with
# E2E_KEEP=1 the work directory in /tmp is kept to look at)
set -u
VUX=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
TIMEOUT=${E2E_TIMEOUT:-120}
W=1440
H=900
. "$(dirname "$0")/lib.sh"

work_dir endings
start_xvfb 271 320

# 1. A stamp that does not load. The program runs as a copy of itself in a
# directory of its own, with a copy of the media beside it and that directory
# as its working directory, so it finds the broken media whichever of the
# two it looks in. CASE: what is done to the media, then the file the line
# names.
missing_blot() { rm "$1/media/blots/03.png"; }
text_star() { echo "these are not the pixels you are looking for" >"$1/media/stars/05.png"; }
for c in "missing_blot blots/03.png" "text_star stars/05.png"; do
    read -r damage file <<<"$c"
    dir=$WORK/$damage
    mkdir -p "$dir"
    cp "$VUX" "$dir/vux"
    cp -r "$(dirname "$VUX")/media" "$dir/media"
    "$damage" "$dir"
    (cd "$dir" && exec env -u VUX_MEDIA_DIR ./vux --no-journal) >"$dir.out" 2>"$dir.err" &
    VUXPID=$!
    end_vux 1 "$damage"
    [ "$(wc -l <"$dir.err")" -eq 1 ] || fail "$damage: not one line: $(cat "$dir.err")"
    pattern="^vux: cannot load stamp image \"[^\"]*media/${file//./\\.}\": ."
    grep -q "$pattern" "$dir.err" || fail "$damage: $(cat "$dir.err")"
done

# 2. `s`, then at once a stop signal. The program is held (SIGSTOP) while
# the key and the signal reach it, so both are waiting when it goes on.
for sig in TERM INT HUP QUIT; do
    d=$WORK/save-$sig
    mkdir -p "$d"
    VUX_SAVE_DIR=$d "$VUX" --record "$d.txt" >"$d.out" 2>"$d.err" &
    VUXPID=$!
    canvas_ready
    kill -STOP "$VUXPID"
    xdotool key s
    kill -"$sig" "$VUXPID"
    kill -CONT "$VUXPID"
    end_vux $((128 + $(kill -l "$sig"))) "s then SIG$sig"
    [ "$(ls "$d" | wc -l)" -eq 1 ] || fail "s then SIG$sig left $(ls "$d" | wc -l) pictures, not 1"
    [ "$(cat "$d.out")" = "$d/$(ls "$d")" ] || fail "s then SIG$sig printed: $(cat "$d.out")"
    [ "$(gm identify -format '%m %wx%h' "$d/$(ls "$d")")" = "PNG ${W}x${H}" ] ||
        fail "s then SIG$sig: not a ${W}x${H} PNG"
    [ -s "$d.err" ] && fail "messages on SIG$sig: $(cat "$d.err")"
    grep -q ' key 115 0 ' "$d.txt" || fail "SIG$sig: the s is not in the recording"
    [ "$(tail -c 1 "$d.txt" | od -An -c | tr -d ' ')" = '\n' ] || fail "SIG$sig: the recording ends mid-line"
done
echo "PASS"
