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
    if [ $status -ne 0 ] && [ -n "$XVFB_PID" ]; then
        local shot="/tmp/sb-desktop-failed-$(basename "$0" .sh).png"
        import -window root "$shot" 2>/dev/null && echo "screen at the failure: $shot"
    fi
    for pid in $APP_PID $WM_PID $XVFB_PID; do
        kill "$pid" 2>/dev/null || true
    done
    for pid in $APP_PID $WM_PID $XVFB_PID; do
        wait "$pid" 2>/dev/null || true
    done
    if [ $status -ne 0 ] && [ -f "$WORK/trace" ]; then
        echo "--- trace (last 30 lines)"; grep -v '^idle$' "$WORK/trace" | tail -30
    fi
    rm -rf "$WORK"
    exit $status
}
trap cleanup EXIT

fail() { echo "FAIL: $*" >&2; exit 1; }

# Polls a command until it succeeds; gives up after about a minute.
wait_for() {
    local i
    for i in $(seq 1 1200); do
        if "$@" >/dev/null 2>&1; then return 0; fi
        sleep 0.05
    done
    fail "gave up waiting for: $*"
}

start_desktop() {
    # A display number of our own, held by a lock for the test's lifetime:
    # Xvfb's own choice (-displayfd) races when many servers start at once
    # and two of them can end up answering on one number.
    local n i
    for n in $(seq 101 499); do
        exec {DISPLAY_LOCK}>"/tmp/.sb-desktop-$n.lock"
        if flock -n "$DISPLAY_LOCK" && [ ! -e "/tmp/.X$n-lock" ] && [ ! -e "/tmp/.X11-unix/X$n" ]; then
            Xvfb ":$n" -screen 0 1280x1024x24 -nolisten tcp >"$WORK/xvfb.log" 2>&1 &
            XVFB_PID=$!
            for i in $(seq 1 1200); do
                if xprop -display ":$n" -root >/dev/null 2>&1; then break; fi
                kill -0 "$XVFB_PID" 2>/dev/null || break
                sleep 0.05
            done
            if kill -0 "$XVFB_PID" 2>/dev/null && xprop -display ":$n" -root >/dev/null 2>&1; then
                export DISPLAY=":$n"
                break
            fi
            kill "$XVFB_PID" 2>/dev/null || true
            wait "$XVFB_PID" 2>/dev/null || true
            XVFB_PID=""
        fi
        exec {DISPLAY_LOCK}>&-
    done
    [ -n "$XVFB_PID" ] || fail "no X server could be started"
    # Under heavy load a connection can be refused once; the window manager
    # is started again if it gave up.
    local i tries
    for tries in 1 2 3 4 5; do
        openbox --sm-disable >"$WORK/openbox.log" 2>&1 &
        WM_PID=$!
        for i in $(seq 1 1200); do
            if xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; then return 0; fi
            kill -0 "$WM_PID" 2>/dev/null || break
            sleep 0.05
        done
        wait "$WM_PID" 2>/dev/null || true
        WM_PID=""
    done
    echo "display $DISPLAY"; cat "$WORK/openbox.log"
    fail "the window manager did not start"
}

# Starts the program in its scratch folder and waits until its main window
# is shown and its start-up is done.
start_program() {
    local tries
    for tries in 1 2 3 4 5; do
        : >"$WORK/trace"
        (cd "$WORK/app" && exec "$PROGRAM") >"$WORK/app.log" 2>&1 &
        APP_PID=$!
        # A refused connection to a loaded X server ends the program at once:
        # it is started again then.
        local i
        for i in $(seq 1 1200); do
            [ -n "$(find_window 'Skillet Binder')" ] && break
            kill -0 "$APP_PID" 2>/dev/null || break
            sleep 0.05
        done
        if kill -0 "$APP_PID" 2>/dev/null; then break; fi
        wait "$APP_PID" 2>/dev/null || true
        cat "$WORK/app.log" >&2
        APP_PID=""
    done
    [ -n "$APP_PID" ] || fail "the program did not start"
    MAIN_WIN="$(wait_window 'Skillet Binder')"
    wait_idle_after "^info	Information	Welcome"
}

# Waits for the program to exit; its status in APP_STATUS.
wait_exit() {
    local i
    for i in $(seq 1 1200); do
        if ! kill -0 "$APP_PID" 2>/dev/null; then break; fi
        sleep 0.05
    done
    APP_STATUS=0
    wait "$APP_PID" || APP_STATUS=$?
    APP_PID=""
}

# The id of the visible window of the program whose title matches.
find_window() {
    xdotool search --all --onlyvisible --pid "$APP_PID" --name "$1" 2>/dev/null | head -1
}
wait_window() {
    local id=""
    local i
    for i in $(seq 1 1200); do
        id="$(find_window "$1")"
        if [ -n "$id" ]; then echo "$id"; return 0; fi
        sleep 0.05
    done
    fail "no window titled '$1'"
}
wait_window_gone() {
    wait_for sh -c "! xdotool search --all --onlyvisible --pid $APP_PID --name '$1' >/dev/null 2>&1"
}

trace_lines() { wc -l <"$WORK/trace"; }
# Waits for a trace line matching the pattern after line number $1.
wait_trace_after() {
    wait_for sh -c "tail -n +$(( $1 + 1 )) '$WORK/trace' | grep -q \"\$0\"" "$2"
}
# A marker key the program traces when it handles it (only while tracing):
# the X server hands events over in order, so every input sent before it
# has reached the program by then.
ping() {
    xdotool key --window "$MAIN_WIN" Pause >/dev/null 2>&1 || true
}
# Waits until the program has handled a marker sent after trace line $1,
# and its loop has then drained its events: whatever the steps before
# posted has been dispatched.
wait_drained_after() {
    local mark=$1
    ping
    wait_for sh -c "tail -n +$((mark + 1)) '$WORK/trace' | sed -n '/^ping\$/,\$p' | grep -q '^idle\$'"
}
# The same after the last trace line matching the pattern.
wait_idle_after() {
    local line
    wait_trace_after 0 "$1"
    line=$(grep -n -- "$1" "$WORK/trace" | tail -1 | cut -d: -f1)
    wait_drained_after "$line"
}
# The same after whatever was sent last.
wait_idle() {
    wait_drained_after "$(trace_lines)"
}
# The last information-bar message written.
last_info() { grep '^info	' "$WORK/trace" | tail -1 | cut -f3-; }

# The windows of the screen, bottom to top.
stacking() { xprop -root _NET_CLIENT_LIST_STACKING | sed 's/.*# //; s/,//g'; }
active_window() { xprop -root _NET_ACTIVE_WINDOW | sed 's/.*# //; s/,.*//'; }
# Waits until window $1 has the focus.
wait_active() {
    local i
    for i in $(seq 1 1200); do
        if [ "$(( $(active_window) ))" -eq "$(( $1 ))" ]; then return 0; fi
        sleep 0.05
    done
    fail "window $1 never became active"
}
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

# Real key strokes (XTEST) to window $1, made active first. Keys sent to a
# window without activating it (XSendEvent) can leave a modifier held.
key_to() {
    local win=$1; shift
    xdotool windowactivate --sync "$win" key "$@"
}

# Clicks at a point of the client area of window $1 (x, y from its top left).
click_in() {
    xdotool mousemove --window "$1" "$2" "$3" click "${4:-1}"
}
