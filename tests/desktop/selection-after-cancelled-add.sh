#!/usr/bin/env bash
# The row shown selected is the row the commands act on: a recipe edited
# and closed, then Add cancelled, and Ctrl+E edits the recipe still
# highlighted, not «There was no current line selected.».
source "$(dirname "$0")/lib.sh"

start_desktop
create_database
add_titled_recipes 'Apple pie' Bread Chowder
bread="$(sql "SELECT Record FROM Recipes WHERE Title = 'Bread'")"
start_program

# The second row, picked with the keyboard in the list.
click_in "$MAIN_WIN" 100 45
wait_idle
mark=$(trace_lines)
key_to "$MAIN_WIN" Home Down
wait_trace_after "$mark" "Title: Bread"
wait_idle

# Edit it and close the form, then Add and cancel.
key_to "$MAIN_WIN" ctrl+e
FORM_WIN="$(wait_window 'Edit old SkilletBinder entry')"
wait_idle
key_to "$FORM_WIN" Escape
wait_window_gone 'Edit old SkilletBinder entry'
wait_idle
key_to "$MAIN_WIN" ctrl+a
FORM_WIN="$(wait_window 'Add new SkilletBinder entry')"
wait_idle
key_to "$FORM_WIN" Escape
wait_window_gone 'Add new SkilletBinder entry'
wait_idle

# Ctrl+E edits the recipe that is still highlighted and shown.
mark=$(trace_lines)
key_to "$MAIN_WIN" ctrl+e
FORM_WIN="$(wait_window 'Edit old SkilletBinder entry')"
wait_trace_after "$mark" "Record number: $bread\$"
wait_idle
if tail -n +"$((mark + 1))" "$WORK/trace" | grep -q "There was no current line selected."; then
    fail "Ctrl+E found no selected row"
fi
key_to "$FORM_WIN" Escape
wait_window_gone 'Edit old SkilletBinder entry'
wait_idle

key_to "$MAIN_WIN" alt+x
wait_exit
[ "$APP_STATUS" -eq 0 ] || fail "exit status $APP_STATUS"
echo "ok"
