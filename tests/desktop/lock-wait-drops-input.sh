#!/usr/bin/env bash
# Another program holds the database locked: a Delete waits for it, and the
# click on another row, the keys, the Exit button and the close box given
# during that wait are dropped. Once the other program lets go, the Delete
# is done, once, and nothing else runs: no second wait, no favourite, no
# other row deleted, and the program still open.
source "$(dirname "$0")/lib.sh"

start_desktop
create_database
add_titled_recipes 'Apple pie' Bread Chowder
start_program

# The first row.
click_in "$MAIN_WIN" 100 28
wait_idle

# The other program: a sqlite3 shell that takes its commands from a pipe.
mkfifo "$WORK/other"
sqlite3 "$WORK/app/Database/Skillet_Binder_v1.40b.sqlite" <"$WORK/other" >"$WORK/other.log" 2>&1 &
OTHER_PID=$!
exec {OTHER}>"$WORK/other"
trap 'status=$?; kill $OTHER_PID 2>/dev/null; (exit $status); cleanup' EXIT
# The shell waits for the lock rather than give up at once: the program may
# be reading at that moment.
echo ".timeout 600000" >&$OTHER
echo "BEGIN EXCLUSIVE;" >&$OTHER
wait_for sh -c "! sqlite3 '$WORK/app/Database/Skillet_Binder_v1.40b.sqlite' 'SELECT COUNT(*) FROM Recipes'"

mark=$(trace_lines)
key_to "$MAIN_WIN" ctrl+d
wait_trace_after "$mark" "waiting up to 20 seconds"
# During the wait: the third row, Mark as favourite, Delete, Down, Exit (its
# button and its key) and the close box (the window manager's Alt+F4).
click_in "$MAIN_WIN" 100 63
xdotool key ctrl+m ctrl+d Down alt+x
click_in "$MAIN_WIN" 122 637
xdotool key alt+F4
# Every input sent before it has reached the program once the marker has.
ping
wait_trace_after "$mark" "^ping$"
if tail -n +$((mark + 1)) "$WORK/trace" | sed '/^ping$/q' | grep -q "database is locked"; then
    fail "the wait was over before the input reached the program"
fi
echo "COMMIT;" >&$OTHER
# Idle once the Delete is done, unless a dropped Exit ran after all.
after_ping_idle() { tail -n +$((mark + 1)) "$WORK/trace" | sed -n '/^ping$/,$p' | grep -q '^idle$'; }
idle_or_gone() { after_ping_idle || ! running "$APP_PID"; }
wait_for idle_or_gone
running "$APP_PID" || fail "the program ended"
waits=$(tail -n +$((mark + 1)) "$WORK/trace" | grep -c "waiting up to 20 seconds" || true)
[ "$waits" -eq 1 ] || fail "$waits waits for the lock"
flags="$(sql "SELECT group_concat(Title || ' ' || Favourite || Deleted, ', ') FROM Recipes")"
[ "$flags" = "Apple pie 01, Bread 00, Chowder 00" ] || fail "recipes afterwards: $flags"
# The wait is over, and so is its word on the bar.
case "$(last_info)" in
    *"waiting up to 20 seconds"*) fail "the bar still says the program waits" ;;
esac

# The program takes input again.
key_to "$MAIN_WIN" alt+x
wait_exit
[ "$APP_STATUS" -eq 0 ] || fail "exit status $APP_STATUS"
echo "ok"
