#!/usr/bin/env bash
# The recipe form stays in front of the main window whatever the user clicks
# there, the main window stays readable while the form is open, and what
# closing the form says stays visible.
source "$(dirname "$0")/lib.sh"
start_desktop
create_database
sql "INSERT INTO Recipes(Version, Owner, Title, Categories, Serves, Source, Ingredients, Instructions,
     PictureName, LastUpdate, Favourite, Deleted)
     VALUES('', '', 'Apple Pie', '', '', '', '2~cups~flour|', 'Bake.', '', '2013-02-24', '0', '0'),
           ('', '', 'Bread', '', '', '', '', 'Knead.', '', '2013-02-24', '0', '0')"
start_program

# One click on the main window while the form is open.
key_to "$MAIN_WIN" ctrl+a
FORM_WIN="$(wait_window 'Add new SkilletBinder entry')"
wait_idle
xprop -id "$FORM_WIN" WM_TRANSIENT_FOR | grep -q "window id" || fail "the form has no WM_TRANSIENT_FOR"
click_in "$MAIN_WIN" 150 300
wait_idle
stacked_above "$FORM_WIN" "$MAIN_WIN" || fail "the form went behind the main window"
wait_active "$FORM_WIN"

# A refusal raised from the form is readable on the main window: move the
# form off the information bar, press Save without a title, and look.
xdotool windowmove --sync "$FORM_WIN" 0 0
mark=$(trace_lines)
click_in "$FORM_WIN" 30 625
wait_trace_after "$mark" "Not allowed to save a recipe without a title!!"
wait_idle
eval "$(xdotool getwindowgeometry --shell "$MAIN_WIN")"
# The message label: from x 140 to 830 of the window, in its info bar row.
import -window "$MAIN_WIN" -crop "690x18+140+$((HEIGHT - 50))" "$WORK/infobar.png"
assert_legible "$WORK/infobar.png" "the information bar text"

# Escape closes the form; its report is not replaced by the reselection.
key_to "$FORM_WIN" Escape
wait_window_gone 'Add new SkilletBinder entry'
wait_idle_after "Window (Add new SkilletBinder entry) closed"
[ "$(last_info)" = "Window (Add new SkilletBinder entry) closed, resources freed." ] \
    || fail "the close report was replaced: $(last_info)"

# A triple click on a row: the double click opens the form, the third click
# must not put it behind.
eval "$(xdotool getwindowgeometry --shell "$MAIN_WIN")"
xdotool mousemove --window "$MAIN_WIN" 60 40 click --repeat 3 --delay 80 1
EDIT_WIN="$(wait_window 'Edit old SkilletBinder entry')"
wait_idle
stacked_above "$EDIT_WIN" "$MAIN_WIN" || fail "the edit form went behind the main window"
key_to "$EDIT_WIN" Escape
wait_window_gone 'Edit old SkilletBinder entry'
echo "ok"
