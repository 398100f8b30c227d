#!/usr/bin/env bash
# A new user's first recipe: Ctrl+A, a title, Save; the row is stored, the
# confirmation stays on the information bar, and Alt+X ends the program.
# The main window's Alt keys pressed in the form's Version field type nothing.
source "$(dirname "$0")/lib.sh"
start_desktop
start_program

key_to "$MAIN_WIN" ctrl+a
FORM_WIN="$(wait_window 'Add new SkilletBinder entry')"
wait_idle
# The Version field, the title field, then Save (client coordinates of the
# form's layout).
click_in "$FORM_WIN" 220 27
type_to "$FORM_WIN" "v1.40b" 20
xdotool key alt+i alt+a alt+x
click_in "$FORM_WIN" 400 77
type_to "$FORM_WIN" "desktop pancakes" 20
click_in "$FORM_WIN" 30 625
wait_window_gone 'Add new SkilletBinder entry'
wait_idle_after "Window (Add new SkilletBinder entry) closed"

[ "$(sql 'SELECT Title FROM Recipes')" = "Desktop Pancakes" ] || fail "stored: $(sql 'SELECT Title FROM Recipes')"
[ "$(sql 'SELECT Version FROM Recipes')" = "v1.40b" ] || fail "version: $(sql 'SELECT Version FROM Recipes')"
case "$(last_info)" in
    "New record: 1, Added Desktop Pancakes to the database.") ;;
    *) fail "the save confirmation did not stay: $(last_info)" ;;
esac

key_to "$MAIN_WIN" alt+x
wait_exit
[ "$APP_STATUS" -eq 0 ] || fail "exit status $APP_STATUS"
echo "ok"
