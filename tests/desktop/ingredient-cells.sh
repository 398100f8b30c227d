#!/usr/bin/env bash
# Ingredient lines edited as a person does: a double click on a cell puts the
# caret after its text, Tab ends the edit without opening the next line's
# cell, and a double click on Delete takes one line only.
source "$(dirname "$0")/lib.sh"
start_desktop
start_program

key_to "$MAIN_WIN" ctrl+a
FORM_WIN="$(wait_window 'Add new SkilletBinder entry')"
wait_idle
click_in "$FORM_WIN" 400 77
type_to "$FORM_WIN" "desktop cells" 20
# Two ingredient lines (Add button), then their cells (client coordinates of
# the form's layout: the list starts at y 170, a row is 15 high).
click_in "$FORM_WIN" 197 627
click_in "$FORM_WIN" 197 627
wait_idle
ROW0=177; ROW1=192
UNIT=40; ITEM=300
double_click() { xdotool mousemove --window "$FORM_WIN" "$1" "$2" click --repeat 2 --delay 80 1; }

double_click $UNIT $ROW0
xdotool type --delay 20 "2"
xdotool key Tab
xdotool type --delay 20 "3"
double_click $ITEM $ROW0
xdotool type --delay 20 "flour"
xdotool key Return
double_click $ITEM $ROW0
xdotool type --delay 20 "s"
xdotool key Return
double_click $ITEM $ROW1
xdotool type --delay 20 "salt"
xdotool key Return
wait_idle

# The second line selected; a double click on Delete removes it alone.
click_in "$FORM_WIN" $ITEM $ROW1
xdotool mousemove --window "$FORM_WIN" 242 627 click --repeat 2 --delay 80 1
wait_idle

click_in "$FORM_WIN" 30 625
wait_window_gone 'Add new SkilletBinder entry'
wait_idle
stored="$(sql 'SELECT Ingredients FROM Recipes')"
[ "$stored" = "2~~flours|" ] || fail "stored ingredients: '$stored'"

key_to "$MAIN_WIN" alt+x
wait_exit
[ "$APP_STATUS" -eq 0 ] || fail "exit status $APP_STATUS"
echo "ok"
