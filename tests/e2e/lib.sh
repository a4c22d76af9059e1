# Shared by the end-to-end scripts: an X server of their own, polling with a
# time-out, and reading the screen. Source it after setting W, H and TIMEOUT;
# work_dir sets the EXIT trap that calls stop_programs.

# The programs under test write their session journals into a state
# directory of the script's own, never into the home directory;
# stop_programs removes it (E2E_KEEP=1 keeps it to look at).
E2E_STATE=$(mktemp -d /tmp/vux-e2e-state-XXXXXX)
export XDG_STATE_HOME=$E2E_STATE

fail() {
    echo "FAIL: $*" >&2
    # Whether the program under test still runs, and the end of what the
    # programs of the test said on standard error, to tell why.
    if [ -n "${VUXPID:-}" ]; then
        kill -0 "$VUXPID" 2>/dev/null && echo "  (the program still runs)" >&2 ||
            echo "  (the program has ended)" >&2
    fi
    local f
    for f in "${WORK:-/nonexistent}"/*.err; do
        [ -s "$f" ] || continue
        echo "  --- the end of $f:" >&2
        tail -n 5 "$f" | sed 's/^/  /' >&2
    done
    exit 1
}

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

# start_xvfb FIRST LAST: an X server of W x H on the first free display
# number in that range (one with no lock file), with the options in
# XVFB_ARGS if set; sets DISPLAY and XVFB. -noreset: by default the server
# resets when its last client leaves, and a program started while it resets
# cannot open the display.
start_xvfb() {
    local n
    for n in $(seq "$1" "$2"); do
        [ -e /tmp/.X$n-lock ] || [ -e /tmp/.X11-unix/X$n ] || break
    done
    export DISPLAY=:$n
    Xvfb "$DISPLAY" -screen 0 ${W}x${H}x24 -nolisten tcp -noreset ${XVFB_ARGS:-} >/dev/null 2>&1 &
    XVFB=$!
    poll "the X server" x_ready
}

# The RGB bytes of screen pixel (x, y).
pixel() {
    xwd -root -silent 2>/dev/null | gm convert xwd:- -crop 1x1+$1+$2 -depth 8 rgb:- 2>/dev/null |
        od -An -tu1 | tr -s ' ' | sed 's/^ //'
}

# True when any pixel of the W x H region at (X, Y) is not black.
region_painted() {
    xwd -root -silent 2>/dev/null | gm convert xwd:- -crop "$3x$4+$1+$2" -depth 8 rgb:- 2>/dev/null |
        od -An -tu1 -v | tr -s ' ' '\n' | grep -qv '^0*$'
}

is_black() { [ "$(pixel 720 450)" = "0 0 0" ]; }

# The painter's window: its title is one space.
window_id() { xdotool search --name '^ $' 2>/dev/null | head -1; }

# geometry_is X Y W H: the window's position and size.
geometry_is() {
    local id g
    id=$(window_id)
    [ -n "$id" ] || return 1
    g=$(xdotool getwindowgeometry "$id" 2>/dev/null) || return 1
    echo "$g" | grep -q "Position: $1,$2 " && echo "$g" | grep -q "Geometry: $3x$4"
}

full_screen() { geometry_is 0 0 $W $H; }

# Ends the program under test ($VUXPID, if still set), a process a test
# holds stopped ($HELD, if set: SIGKILL, which a stopped process cannot
# ignore) and the X server (if one was started).
stop_programs() {
    [ -n "${HELD:-}" ] && kill -KILL "$HELD" 2>/dev/null
    [ -n "${VUXPID:-}" ] && kill "$VUXPID" 2>/dev/null
    [ -n "${XVFB:-}" ] && kill "$XVFB" 2>/dev/null
    wait 2>/dev/null
    [ -n "${E2E_KEEP:-}" ] || rm -rf "$E2E_STATE"
}

# work_dir NAME: a work directory /tmp/vux-e2e-NAME-XXXXXX in $WORK and an
# EXIT trap that ends the programs and removes it (E2E_KEEP=1 keeps it).
work_dir() {
    WORK=$(mktemp -d "/tmp/vux-e2e-$1-XXXXXX")
    VUXPID=
    trap 'stop_programs; [ -n "${E2E_KEEP:-}" ] || rm -rf "$WORK"' EXIT
}

# The program started last ($VUXPID) has ended.
exited() { ! kill -0 "$VUXPID" 2>/dev/null; }

# The file exists and has at least N non-empty lines: lines_in FILE N.
lines_in() { [ -f "$1" ] && [ "$(grep -c . "$1")" -ge "$2" ]; }

# Two readable image files whose decoded pixels are the same.
same_picture() {
    gm identify "$1" >/dev/null 2>&1 && gm identify "$2" >/dev/null 2>&1 &&
        [ "$(gm convert "$1" -depth 8 rgb:- | md5sum)" = "$(gm convert "$2" -depth 8 rgb:- | md5sum)" ]
}

# The program just started (as $VUXPID) shows its full-screen window and
# the black canvas.
canvas_ready() {
    poll "a full-screen window" full_screen
    poll "the black canvas" is_black
}

# Paint shows in the middle of the screen, where the strokes below go.
painted() { region_painted 480 380 480 160; }
unpainted() { ! painted; }

# A stroke from (500, 450) to the right, its button held: the pointer keeps
# moving until paint shows, so a slow machine (one point a frame) still gets
# a stroke of many points. paint_stroke releases the button too.
DRAG_X=700
drag_until_painted() {
    DRAG_X=$((DRAG_X >= 760 ? 700 : DRAG_X + 10))
    xdotool mousemove "$DRAG_X" 500
    painted
}
begin_stroke() {
    xdotool mousemove 500 450 mousedown 1
    for x in $(seq 520 20 700); do xdotool mousemove "$x" $((450 + (x - 500) / 4)); sleep 0.03; done
    poll "paint while the stroke is drawn" drag_until_painted
}
paint_stroke() {
    begin_stroke
    xdotool mouseup 1
}

# end_vux STATUS WHAT: the program started as $VUXPID ends (WHAT ends it)
# with STATUS.
end_vux() {
    poll "$2 to end the program" exited
    wait "$VUXPID"
    local status=$?
    VUXPID=
    [ "$status" -eq "$1" ] || fail "$2 ended the program with status $status, not $1"
}

# Esc to the program started as $VUXPID; it must end with status 0.
quit_vux() {
    xdotool key Escape
    end_vux 0 Esc
}
