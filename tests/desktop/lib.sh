# Shared by the desktop tests: a private X server with a window manager, the
# real program in a scratch folder, and ways to wait for what it does.
# Every wait is for a condition; the give-up bound only keeps a broken run
# from hanging CI.
set -euo pipefail

PROGRAM="$(readlink -f "$1")"
WORK="$(mktemp -d /tmp/sb-desktop.XXXXXX)"
XVFB_PID=""; WM_PID=""; APP_PID=""
export SKILLETBINDER_TRACE="$WORK/trace"
export XDG_RUNTIME_DIR="$WORK/runtime"
mkdir -p "$XDG_RUNTIME_DIR" "$WORK/app"
chmod 700 "$XDG_RUNTIME_DIR"
unset QT_QPA_PLATFORM WAYLAND_DISPLAY SESSION_MANAGER

cleanup() {
    local status=$?
    for pid in $APP_PID $WM_PID $XVFB_PID; do
        kill "$pid" 2>/dev/null || true
    done
    for pid in $APP_PID $WM_PID $XVFB_PID; do
        wait "$pid" 2>/dev/null || true
    done
    if [ $status -ne 0 ] && [ -f "$WORK/trace" ]; then
        echo "--- trace (last 30 lines)"; tail -30 "$WORK/trace"
    fi
    rm -rf "$WORK"
    exit $status
}
trap cleanup EXIT

fail() { echo "FAIL: $*" >&2; exit 1; }

# Polls a command until it succeeds; gives up after about 20 s.
wait_for() {
    local i
    for i in $(seq 1 400); do
        if "$@" >/dev/null 2>&1; then return 0; fi
        sleep 0.05
    done
    fail "gave up waiting for: $*"
}

start_desktop() {
    local fifo="$WORK/displayfd"
    mkfifo "$fifo"
    Xvfb -displayfd 6 -screen 0 1280x1024x24 -nolisten tcp 6>"$fifo" >/dev/null 2>&1 &
    XVFB_PID=$!
    local number
    read -r number <"$fifo"
    export DISPLAY=":$number"
    openbox --sm-disable >/dev/null 2>&1 &
    WM_PID=$!
    wait_for xprop -root _NET_SUPPORTING_WM_CHECK
    wait_for sh -c "xprop -root _NET_SUPPORTING_WM_CHECK | grep -q 'window id'"
}

# Starts the program in its scratch folder and waits until its main window
# is shown and its start-up is done.
start_program() {
    : >"$WORK/trace"
    (cd "$WORK/app" && exec "$PROGRAM") >"$WORK/app.log" 2>&1 &
    APP_PID=$!
    MAIN_WIN="$(wait_window 'Skillet Binder')"
    wait_trace_after 0 "^info	Information	Welcome"
    wait_idle
}

# Waits for the program to exit; its status in APP_STATUS.
wait_exit() {
    local i
    for i in $(seq 1 400); do
        if ! kill -0 "$APP_PID" 2>/dev/null; then break; fi
        sleep 0.05
    done
    APP_STATUS=0
    wait "$APP_PID" || APP_STATUS=$?
    APP_PID=""
}

# The id of the visible window of the program whose title matches.
find_window() {
    xdotool search --onlyvisible --pid "$APP_PID" --name "$1" 2>/dev/null | head -1
}
wait_window() {
    local id=""
    local i
    for i in $(seq 1 400); do
        id="$(find_window "$1")"
        if [ -n "$id" ]; then echo "$id"; return 0; fi
        sleep 0.05
    done
    fail "no window titled '$1'"
}
wait_window_gone() {
    wait_for sh -c "! xdotool search --onlyvisible --pid $APP_PID --name '$1' >/dev/null 2>&1"
}

trace_lines() { wc -l <"$WORK/trace"; }
# Waits for a trace line matching the pattern after line number $1.
wait_trace_after() {
    wait_for sh -c "tail -n +$(( $1 + 1 )) '$WORK/trace' | grep -q \"\$0\"" "$2"
}
# Waits until the program's loop has drained its events once more: all it
# was asked to do so far is done.
wait_idle() {
    local mark
    mark=$(trace_lines)
    # Any X event wakes the loop; a pointer nudge is harmless.
    xdotool mousemove_relative -- 1 0 >/dev/null 2>&1 || true
    wait_trace_after "$mark" '^idle$'
}
# The last information-bar message written.
last_info() { grep '^info	' "$WORK/trace" | tail -1 | cut -f3-; }

# The windows of the screen, bottom to top.
stacking() { xprop -root _NET_CLIENT_LIST_STACKING | sed 's/.*# //; s/,//g'; }
active_window() { xprop -root _NET_ACTIVE_WINDOW | sed 's/.*# //; s/,.*//'; }
# True when window $1 is stacked above window $2.
stacked_above() {
    local a b i=0 pa=-1 pb=-1
    a=$(printf '0x%x' "$1"); b=$(printf '0x%x' "$2")
    for w in $(stacking); do
        w=$(printf '0x%x' "$w")
        [ "$w" = "$a" ] && pa=$i
        [ "$w" = "$b" ] && pb=$i
        i=$((i + 1))
    done
    [ $pa -gt $pb ] && [ $pb -ge 0 ]
}

sql() { sqlite3 "$WORK/app/Database/Skillet_Binder_v1.40b.sqlite" "$1"; }

# Clicks at a point of the client area of window $1 (x, y from its top left).
click_in() {
    xdotool mousemove --window "$1" "$2" "$3" click "${4:-1}"
}
