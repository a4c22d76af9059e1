#!/bin/bash
# The journal of every window session, with the real program under its own X
# server driven by xdotool: a stroke and a reshuffle taken back and done
# again with every undo and redo key (the journal holds their modifiers, and
# a reshuffle taken back shows its stroke again), the picture saved
# with `s`, the program killed with SIGKILL; `--replay-last --frames` then
# paints, without a display, a last frame equal to the saved picture. A
# state directory that cannot be written gives one line on standard error
# and the program paints on; `--no-journal` writes nothing; a relative HOME
# is ignored with one line. From the menu, a picture goes to the
# environment's XDG_PICTURES_DIR. Every wait polls with a generous time-out.
# Usage: journal.sh path/to/vux   (run from the build directory; with
# E2E_KEEP=1 the work directories in /tmp are kept to look at)
set -u
VUX=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
TIMEOUT=${E2E_TIMEOUT:-120}
W=1440
H=900
# No key repeats: a key held down until the program is killed stays one press.
XVFB_ARGS="-r"
. "$(dirname "$0")/lib.sh"

work_dir journal
start_xvfb 221 270

SESSIONS=$XDG_STATE_HOME/vux/sessions
# journal_has KEY MODIFIERS: the journal holds a press of KEY with them.
journal_has() { awk -v k="$1" -v m="$2" '$2 == "key" && $3 == k && $4 == 0 && $7 == m { f = 1 } END { exit !f }' "$JOURNAL"; }

# 1. Paint, take back, do again, save, and die by SIGKILL.
VUX_SAVE_DIR=$WORK "$VUX" >"$WORK/live.out" 2>"$WORK/live.err" &
VUXPID=$!
canvas_ready
journal_made() { [ -n "$(ls "$SESSIONS" 2>/dev/null)" ]; }
poll "the session's journal" journal_made
JOURNAL=$SESSIONS/$(ls "$SESSIONS")
paint_stroke
xdotool mousemove 720 300 # above the paint: the checks see no pointer
# Drips stay when a stroke is taken back, so the screen shows it only when a
# reshuffle is: space clears everything, Ctrl+Z brings the stroke back.
xdotool key space
poll "space: an empty canvas" unpainted
xdotool key ctrl+z
poll "Ctrl+Z: the stroke of before the space" painted
# Every other undo and redo key, ending with the stroke shown: the space
# again, nothing more to redo, the space taken back, again, and back.
xdotool key ctrl+shift+z
xdotool key shift+BackSpace
xdotool key BackSpace
xdotool key ctrl+y
xdotool key ctrl+z
# Each key reaches the journal once the program has taken it: wait for each.
plain_backspace() { grep -q ' key 8 0 [0-9-]* [0-9-]*$' "$JOURNAL"; }
journal_has 26 2 || fail "the journal lacks Ctrl+Z with its modifier: $(grep key "$JOURNAL")"
poll "Ctrl+Shift+Z with its modifiers in the journal" journal_has 26 3
poll "Shift+Backspace with its modifier in the journal" journal_has 8 1
poll "the plain Backspace in the journal" plain_backspace
poll "Ctrl+Y with its modifier in the journal" journal_has 25 2
# Held until the end: the journal's last event is the save's key.
xdotool keydown s
poll "the saved picture" lines_in "$WORK/live.out" 1
kill -KILL "$VUXPID"
wait "$VUXPID" 2>/dev/null
VUXPID=
xdotool keyup s
SAVED=$(head -1 "$WORK/live.out")
tail -1 "$JOURNAL" | grep -q ' key 115 0 ' || fail "the journal does not end with the s: $(tail -1 "$JOURNAL")"

# 2. The newest journal replayed offscreen: its last frame is the saved
# picture (the recorded s saves once more, into the work directory).
mkdir -p "$WORK/replayed"
env -u DISPLAY VUX_SAVE_DIR=$WORK/replayed "$VUX" --replay-last --frames "$WORK/frames" >"$WORK/replay.out" \
    2>"$WORK/replay.err" || fail "--replay-last --frames failed: $(tail -c 300 "$WORK/replay.err")"
LAST=$(ls "$WORK/frames" | sort | tail -1)
same_picture "$SAVED" "$WORK/frames/$LAST" || fail "the last frame $LAST differs from $SAVED"
[ "$(ls "$SESSIONS" | wc -l)" -eq 1 ] || fail "--frames wrote a journal"
same_picture "$SAVED" "$(head -1 "$WORK/replay.out")" || fail "the replay's save differs from $SAVED"

# 3. A state directory that cannot be written: one line, and painting goes on.
# (Root writes into read-only directories, so there a file stands where the
# directory would be made.)
BLOCKED=$WORK/blocked
mkdir -p "$BLOCKED"
if [ "$(id -u)" -eq 0 ]; then
    echo "not a directory" >"$BLOCKED/vux"
else
    chmod 555 "$BLOCKED"
fi
XDG_STATE_HOME=$BLOCKED "$VUX" >"$WORK/blocked.out" 2>"$WORK/blocked.err" &
VUXPID=$!
canvas_ready
paint_stroke
poll "paint on the canvas" painted
quit_vux
[ "$(grep -c . "$WORK/blocked.err")" -eq 1 ] && grep -q "^vux: no journal of this session: cannot make $BLOCKED/vux" "$WORK/blocked.err" ||
    fail "expected one warning line, got: $(cat "$WORK/blocked.err")"
chmod 755 "$BLOCKED"

# 4. --no-journal writes nothing.
QUIET=$WORK/quiet
mkdir -p "$QUIET"
XDG_STATE_HOME=$QUIET "$VUX" --no-journal >"$WORK/quiet.out" 2>"$WORK/quiet.err" &
VUXPID=$!
canvas_ready
paint_stroke
quit_vux
[ -z "$(find "$QUIET" -mindepth 1)" ] || fail "--no-journal wrote: $(find "$QUIET" -mindepth 1)"
[ ! -s "$WORK/quiet.err" ] || fail "--no-journal printed: $(cat "$WORK/quiet.err")"

# 5. A relative HOME (and no XDG_STATE_HOME) is ignored, with one line: no
# journal under the directory the program was started in.
mkdir -p "$WORK/cwd"
(cd "$WORK/cwd" && env -u XDG_STATE_HOME HOME=relhome "$VUX" >"$WORK/relhome.out" 2>"$WORK/relhome.err") &
VUXPID=$!
canvas_ready
paint_stroke
quit_vux
[ ! -e "$WORK/cwd/relhome/.local" ] || fail "a relative HOME got a journal: $(find "$WORK/cwd" -mindepth 1)"
grep -qx 'vux: HOME "relhome" is not an absolute path; ignored' "$WORK/relhome.err" ||
    fail "no line about the relative HOME: $(cat "$WORK/relhome.err")"

# 6. From the menu, with XDG_PICTURES_DIR in the environment and no
# user-dirs.dirs, the picture goes where xdg-user-dir PICTURES says.
mkdir -p "$WORK/home"
env -u VUX_SAVE_DIR -u XDG_CONFIG_HOME HOME="$WORK/home" XDG_PICTURES_DIR="$WORK/p" \
    "$VUX" --from-menu >"$WORK/menu.out" 2>"$WORK/menu.err" &
VUXPID=$!
canvas_ready
paint_stroke
xdotool key s
poll "the picture saved from the menu" lines_in "$WORK/menu.out" 1
quit_vux
case $(cat "$WORK/menu.out") in
"$WORK/p/vux/vux-"*.png) [ -f "$(cat "$WORK/menu.out")" ] || fail "$(cat "$WORK/menu.out") is not there" ;;
*) fail "saved from the menu as $(cat "$WORK/menu.out"), not in $WORK/p/vux" ;;
esac
[ ! -e "$WORK/home/Pictures" ] || fail "the picture went to ~/Pictures too"
echo "PASS"
