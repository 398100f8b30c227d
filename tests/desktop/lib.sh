# Shared by the desktop tests: a private X server with a window manager, the
# real program in a scratch folder, and ways to wait for what it does.
# Every wait is for a condition; the give-up bound only keeps a broken run
# from hanging CI. It is counted in seconds, not in polls, and is far beyond
# what a machine busy with other work needs.
set -euo pipefail
WAIT_SECONDS="${WAIT_SECONDS:-120}"

PROGRAM="$(readlink -f "$1")"
DESKTOP_DIR="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
WORK="$(mktemp -d /tmp/sb-desktop.XXXXXX)"
XVFB_PID=""; WM_PID=""; APP_PID=""
# The user the program runs as, when not this one (see run_program_as).
APP_USER=""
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

# Polls a command until it succeeds; false once WAIT_SECONDS have gone by.
poll() {
    local end=$((SECONDS + WAIT_SECONDS))
    until "$@" >/dev/null 2>&1; do
        [ "$SECONDS" -lt "$end" ] || return 1
        sleep 0.05
    done
}
# The same, failing the test when the bound is reached.
wait_for() {
    poll "$@" || fail "gave up waiting for: $*"
}

# True while process $1 runs.
running() { kill -0 "$1" 2>/dev/null; }

start_desktop() {
    # A display number of our own, held by a lock for the test's lifetime:
    # Xvfb's own choice (-displayfd) races when many servers start at once
    # and two of them can end up answering on one number.
    local n
    for n in $(seq 101 499); do
        exec {DISPLAY_LOCK}>"/tmp/.sb-desktop-$n.lock"
        if flock -n "$DISPLAY_LOCK" && [ ! -e "/tmp/.X$n-lock" ] && [ ! -e "/tmp/.X11-unix/X$n" ]; then
            Xvfb ":$n" -screen 0 1280x1024x24 -nolisten tcp >"$WORK/xvfb.log" 2>&1 &
            XVFB_PID=$!
            poll sh -c "xprop -display :$n -root || ! kill -0 $XVFB_PID" || true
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
    # Under heavy load a connection can be refused; the window manager is
    # started again if it gave up, for as long as the bound allows.
    local end=$((SECONDS + WAIT_SECONDS))
    while :; do
        openbox --sm-disable >"$WORK/openbox.log" 2>&1 &
        WM_PID=$!
        poll sh -c "xprop -root _NET_SUPPORTING_WM_CHECK | grep -q 'window id' || ! kill -0 $WM_PID" || true
        if running "$WM_PID" && xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; then
            return 0
        fi
        kill "$WM_PID" 2>/dev/null || true
        wait "$WM_PID" 2>/dev/null || true
        WM_PID=""
        [ "$SECONDS" -lt "$end" ] || break
        sleep 0.5
    done
    echo "display $DISPLAY"; cat "$WORK/openbox.log"
    fail "the window manager did not start"
}

# From now on the program runs as user $1 (for a test running as root): the
# scratch folder is opened to that user, and the program's folder, its
# runtime folder and a home folder of its own are given to it.
run_program_as() {
    APP_USER="$1"
    chmod 755 "$WORK"
    mkdir -p "$WORK/home" "$WORK/bin"
    chown "$APP_USER:" "$WORK/app" "$WORK/home" "$XDG_RUNTIME_DIR"
    # The build may lie in a folder only root may enter (a clone in a
    # mktemp folder): the user runs a copy of the program.
    cp "$PROGRAM" "$WORK/bin/"
    chmod 755 "$WORK/bin" "$WORK/bin/$(basename "$PROGRAM")"
    PROGRAM="$WORK/bin/$(basename "$PROGRAM")"
}

# Starts the program and, in the quick import it offers at start-up, Tag
# all, then Import; waits until the import is done.
import_offered() {
    start_program
    QUICK_WIN="$(wait_window 'Quick import recipe files')"
    wait_idle
    click_in "$QUICK_WIN" 137 602
    wait_idle
    click_in "$QUICK_WIN" 32 602
    wait_window_gone 'Quick import recipe files'
    wait_idle
}

# Starts the program in its scratch folder and waits until its main window
# is shown and its start-up is done.
start_program() {
    local end=$((SECONDS + WAIT_SECONDS)) as=()
    if [ -n "$APP_USER" ]; then
        as=(setpriv --reuid="$APP_USER" --regid="$(id -g "$APP_USER")" --clear-groups env HOME="$WORK/home")
    fi
    while :; do
        : >"$WORK/trace"
        [ -z "$APP_USER" ] || chown "$APP_USER:" "$WORK/trace"
        (cd "$WORK/app" && exec "${as[@]}" "$PROGRAM") >"$WORK/app.log" 2>&1 &
        APP_PID=$!
        # A refused connection to a loaded X server ends the program at once:
        # it is started again then, for as long as the bound allows.
        poll program_shown_or_gone || true
        if running "$APP_PID"; then break; fi
        wait "$APP_PID" 2>/dev/null || true
        cat "$WORK/app.log" >&2
        APP_PID=""
        [ "$SECONDS" -lt "$end" ] || fail "the program did not start"
        sleep 0.5
    done
    MAIN_WIN="$(wait_window 'Skillet Binder')"
    wait_idle_after "^info	Information	Welcome"
}

program_shown_or_gone() { [ -n "$(find_window 'Skillet Binder')" ] || ! running "$APP_PID"; }
program_gone() { ! running "$APP_PID"; }

# Waits for the program to exit; its status in APP_STATUS.
wait_exit() {
    poll program_gone || fail "the program did not exit"
    APP_STATUS=0
    wait "$APP_PID" || APP_STATUS=$?
    APP_PID=""
}

# The id of the visible window of the program whose title matches.
find_window() {
    xdotool search --all --onlyvisible --pid "$APP_PID" --name "$1" 2>/dev/null | head -1
}
window_shown() { [ -n "$(find_window "$1")" ]; }
wait_window() {
    poll window_shown "$1" || fail "no window titled '$1'"
    find_window "$1"
}
wait_window_gone() {
    wait_for sh -c "! xdotool search --all --onlyvisible --pid $APP_PID --name '$1' >/dev/null 2>&1"
}

trace_lines() { wc -l <"$WORK/trace"; }
# Waits for a trace line matching the pattern after line number $1.
wait_trace_after() {
    wait_for sh -c "tail -n +$(( $1 + 1 )) '$WORK/trace' | grep -q \"\$0\"" "$2"
}
# The program's window that holds the focus and is on screen, if any.
focused_program_window() {
    local win
    win="$(xdotool getactivewindow 2>/dev/null)" || return 1
    [ "$(xdotool getwindowpid "$win" 2>/dev/null)" = "$APP_PID" ] || return 1
    xwininfo -id "$win" 2>/dev/null | grep -q 'IsViewable' || return 1
    echo "$win"
}
# True once the window manager has handled everything sent before.
wm_settled() { python3 "$DESKTOP_DIR/wm-answers.py" "$WAIT_SECONDS"; }
# A marker key the program traces when it handles it (only while tracing):
# it travels through the X server's input queue like the keys and clicks
# before it, so every input sent before it has reached the program by then,
# once the window manager has passed on the last click. A key goes to the
# window holding the focus, and goes nowhere while none does (just after a
# window closed, before the window manager has given the focus on): the
# main window is activated for it then.
ping() {
    wm_settled || true
    if ! focused_program_window >/dev/null; then
        activate "$MAIN_WIN" || true
    fi
    xdotool key Pause >/dev/null 2>&1 || true
}
# Waits until the program has handled a marker sent after trace line $1,
# and its loop has then drained its events: whatever the steps before
# posted has been dispatched. A marker lost to a focus change under way is
# sent again while none has arrived; once one has, the wait is for the
# program alone, however long it is busy.
wait_drained_after() {
    local mark=$1 end=$((SECONDS + WAIT_SECONDS)) resend=0
    local after="tail -n +$((mark + 1)) $WORK/trace"
    until $after | sed -n '/^ping$/,$p' | grep -q '^idle$'; do
        if [ "$SECONDS" -ge "$resend" ] && ! $after | grep -q '^ping$'; then
            ping
            resend=$((SECONDS + 5))
        fi
        [ "$SECONDS" -lt "$end" ] || fail "the program never got idle after trace line $mark"
        sleep 0.05
    done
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
# Its level ("Information", "Warning", "Error").
last_level() { grep '^info	' "$WORK/trace" | tail -1 | cut -f2; }
# The last recipe count the information bar showed ("" for a blank count).
last_count() { grep '^count	' "$WORK/trace" | tail -1 | cut -f2-; }

# The windows of the screen, bottom to top.
stacking() { xprop -root _NET_CLIENT_LIST_STACKING | sed 's/.*# //; s/,//g'; }
active_window() { xprop -root _NET_ACTIVE_WINDOW | sed 's/.*# //; s/,.*//'; }
is_active() { [ "$(( $(active_window) ))" -eq "$(( $1 ))" ]; }
# Waits until window $1 has the focus.
wait_active() {
    poll is_active "$1" || fail "window $1 never became active"
}
# Makes window $1 active and waits until it is; false when the bound is
# reached. Asked again every few seconds while the window manager, busy,
# has not acted on the request.
activate() {
    local end=$((SECONDS + WAIT_SECONDS)) ask=0
    until is_active "$1" 2>/dev/null; do
        [ "$SECONDS" -lt "$end" ] || return 1
        if [ "$SECONDS" -ge "$ask" ]; then
            xdotool windowactivate "$1" >/dev/null 2>&1 || true
            ask=$((SECONDS + 5))
        fi
        sleep 0.05
    done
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

# The program's first start makes its database; the test then fills it
# by hand before the start it looks at.
create_database() {
  start_program
  key_to "$MAIN_WIN" alt+x
  wait_exit
}
sql() { sqlite3 "$WORK/app/Database/Skillet_Binder_v1.40b.sqlite" "$1"; }
# Recipes of a title only, one for each argument, in the program's database.
add_titled_recipes() {
    local values="" title
    for title in "$@"; do
        values+="${values:+, }('', '', '$title', '', '', '', '', '', '', '2013-02-24', '0', '0')"
    done
    sql "INSERT INTO Recipes(Version, Owner, Title, Categories, Serves, Source, Ingredients, Instructions,
         PictureName, LastUpdate, Favourite, Deleted) VALUES $values"
}

# Real key strokes (XTEST) to window $1, made active first. Keys sent to a
# window without activating it (XSendEvent) can leave a modifier held.
key_to() {
    local win=$1; shift
    activate "$win" || fail "window $win could not be activated"
    xdotool key "$@"
}
# Text typed into window $1 once it holds the focus (after the click that
# gives it the focus: the window manager may take a while on a busy machine).
type_to() {
    wait_active "$1"
    xdotool type --delay "${3:-80}" "$2"
}

# Answers the file dialog titled $1 with the path $2: typed once the dialog
# has the keyboard (it runs its own loop, so the program is not idle while
# it is open), then waits until the dialog is gone.
choose_file() {
    local dialog
    dialog="$(wait_window "$1")"
    wait_active "$dialog"
    xdotool type --delay 10 "$2"
    xdotool key Return
    wait_window_gone "$1"
}

# Clicks at a point of the client area of window $1 (x, y from its top left).
click_in() {
    xdotool mousemove --window "$1" "$2" "$3" click "${4:-1}"
}

# The contrast of text against its background in a crop of the screen (a
# PNG), as the WCAG ratio (L1 + 0.05) / (L2 + 0.05) of relative luminances:
# the background is the most common colour, the text the darkest (or, for
# light text, the lightest) half percent of the pixels, so a stray pixel
# does not count as text; a frame's lines at the crop's edges are shaved
# off. 1 means nothing to read; 4.5 is enough for text of a normal size.
text_contrast() {
    convert "$1" -alpha off -shave 2x2 -depth 8 -format %c histogram:info:- |
        sed -E 's/^ *([0-9]+): *\( *([0-9]+), *([0-9]+), *([0-9]+).*/\1 \2 \3 \4/' |
        awk 'function lin(c) { c /= 255; return c <= 0.04045 ? c / 12.92 : ((c + 0.055) / 1.055) ^ 2.4 }
             { l = 0.2126 * lin($2) + 0.7152 * lin($3) + 0.0722 * lin($4)
               print l, $1 }' |
        sort -g |
        awk '{ l[NR] = $1; n[NR] = $2; total += $2; if ($2 > most) { most = $2; bg = $1 } }
             END {
                 share = total * 0.005
                 for (i = 1; i <= NR && seen + n[i] < share; i++) seen += n[i]
                 dark = l[i < NR ? i : NR]; seen = 0
                 for (i = NR; i >= 1 && seen + n[i] < share; i--) seen += n[i]
                 light = l[i > 1 ? i : 1]
                 a = (bg + 0.05) / (dark + 0.05); b = (light + 0.05) / (bg + 0.05)
                 printf "%.2f\n", (a > b ? a : b)
             }'
}
# Fails unless the text in the crop $1 reads well against its background.
assert_legible() {
    local ratio
    ratio="$(text_contrast "$1")"
    awk -v r="$ratio" 'BEGIN { exit !(r >= 4.5) }' || fail "${2:-the text} is not readable (contrast $ratio:1)"
}
