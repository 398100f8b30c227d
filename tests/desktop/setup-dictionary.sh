#!/usr/bin/env bash
# A title correction edited in the setup window: double click the cell,
# type, Return, Save. Ending the program writes it; after a restart the
# program reads it back and keeps it.
source "$(dirname "$0")/lib.sh"
start_desktop

# The main window's Exit button (below its menu bar). A click, not Alt+X:
# the window is gone before the key's release, which leaves Alt down.
quit_program() {
    click_in "$MAIN_WIN" 122 637
    wait_exit
    [ "$APP_STATUS" -eq 0 ] || fail "exit status $APP_STATUS"
}

# A first run makes the database; one correction goes into it.
start_program
quit_program
sql "INSERT INTO Dictionary(SearchWord, ReplaceWord) VALUES('Bbq', 'BBQ')"

start_program
key_to "$MAIN_WIN" F7
SETUP_WIN="$(wait_window 'Change SkilletBinder settings')"
wait_idle
# The replacement cell of the first line (client coordinates of the layout).
xdotool mousemove --window "$SETUP_WIN" 300 264 click --repeat 2 --delay 60 1
wait_idle
wait_active "$SETUP_WIN"
xdotool key ctrl+a
xdotool type --delay 20 "B.B.Q."
xdotool key Return
wait_idle
# Save.
click_in "$SETUP_WIN" 32 597
wait_window_gone 'Change SkilletBinder settings'
wait_idle
# Nothing is written before the program ends.
[ "$(sql "SELECT ReplaceWord FROM Dictionary WHERE SearchWord = 'Bbq'")" = "BBQ" ] || fail "written early"
quit_program
[ "$(sql "SELECT SearchWord || '=' || ReplaceWord FROM Dictionary")" = "Bbq=B.B.Q." ] ||
    fail "stored: $(sql "SELECT SearchWord || '=' || ReplaceWord FROM Dictionary")"

# Restarted: the line is read back, and saving the window unchanged keeps it.
start_program
key_to "$MAIN_WIN" F7
SETUP_WIN="$(wait_window 'Change SkilletBinder settings')"
wait_idle
click_in "$SETUP_WIN" 32 597
wait_window_gone 'Change SkilletBinder settings'
wait_idle
quit_program
[ "$(sql "SELECT SearchWord || '=' || ReplaceWord FROM Dictionary")" = "Bbq=B.B.Q." ] ||
    fail "after the restart: $(sql "SELECT SearchWord || '=' || ReplaceWord FROM Dictionary")"
echo "ok"
