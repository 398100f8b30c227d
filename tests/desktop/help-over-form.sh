#!/usr/bin/env bash
# Help asked for from the recipe form opens in front of it; the form keeps
# taking input under it; closing help leaves the form open, and the recipe
# then saves as usual.
source "$(dirname "$0")/lib.sh"
start_desktop
start_program

key_to "$MAIN_WIN" ctrl+a
FORM_WIN="$(wait_window 'Add new SkilletBinder entry')"
wait_idle
click_in "$FORM_WIN" 400 77
type_to "$FORM_WIN" "desktop pancakes"
wait_idle

# The form's Help button (client coordinates of the form's layout).
click_in "$FORM_WIN" 302 627
HELP_WIN="$(wait_window 'Showing SkilletBinder help for: RecipeData')"
wait_idle
stacked_above "$HELP_WIN" "$FORM_WIN" || fail "help is not in front of the form: $(stacking)"

# The form still takes typing while help is shown, once help is moved off
# the title field.
xdotool windowmove --sync "$HELP_WIN" 0 0
click_in "$FORM_WIN" 600 77
type_to "$FORM_WIN" " with help"
wait_idle
stacked_above "$HELP_WIN" "$FORM_WIN" || fail "help went behind the form: $(stacking)"

# Help's Exit button.
click_in "$HELP_WIN" 77 602
wait_window_gone 'Showing SkilletBinder help'
wait_idle
case "$(last_info)" in
    "Window (Showing SkilletBinder help for: RecipeData) closed, resources freed.") ;;
    *) fail "closing help said: $(last_info)" ;;
esac
[ -n "$(find_window 'Add new SkilletBinder entry')" ] || fail "the form closed with help"

click_in "$FORM_WIN" 30 625
wait_window_gone 'Add new SkilletBinder entry'
wait_idle
[ "$(sql 'SELECT Title FROM Recipes')" = "Desktop Pancakes With Help" ] || fail "stored: $(sql 'SELECT Title FROM Recipes')"

# The main window's Exit button (below its menu bar).
click_in "$MAIN_WIN" 122 637
wait_exit
[ "$APP_STATUS" -eq 0 ] || fail "exit status $APP_STATUS"
echo "ok"
