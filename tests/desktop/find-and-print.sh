#!/usr/bin/env bash
# The advanced find and the print window in the real program: each stays in
# front of the main window, Return in the find window runs the search, and
# the print window shows the selected recipe's page.
source "$(dirname "$0")/lib.sh"

start_desktop
start_program

# Keys go to whichever window has the focus, as a user's would.
press() {
    xdotool windowactivate --sync "$1" >/dev/null 2>&1 || true
    xdotool key --clearmodifiers "$2"
}

press "$MAIN_WIN" alt+x
wait_exit
sql "INSERT INTO Recipes(Version, Owner, Title, Categories, Serves, Source, Ingredients, Instructions,
     PictureName, LastUpdate, Favourite, Deleted)
     VALUES('', 'Ann', 'Apple Pie', '', '8', '', '3~~apples|', 'Bake < 180.', '', '2013-02-24', '0', '0'),
           ('', 'Bob', 'Egg salad', 'Salad', '2', '', '4~~eggs|', 'Mix.', '', '2013-02-24', '0', '0')"
start_program

press "$MAIN_WIN" ctrl+f
FIND_WIN="$(wait_window 'Find recipes, advanced mode.')"
wait_idle
xprop -id "$FIND_WIN" WM_TRANSIENT_FOR | grep -q "window id" || fail "the find window has no WM_TRANSIENT_FOR"
click_in "$MAIN_WIN" 150 300
wait_idle
stacked_above "$FIND_WIN" "$MAIN_WIN" || fail "the find window went behind the main window"
wait_active "$FIND_WIN"

# The caret is in the search text: typing and Return find the egg salad.
mark=$(trace_lines)
xdotool type --delay 20 "egg"
xdotool key Return
wait_trace_after "$mark" "Title: Egg salad"
wait_idle
[ -n "$(find_window 'Find recipes, advanced mode.')" ] \
    || fail "the find window closed although its close option is off"

press "$FIND_WIN" Escape
wait_window_gone 'Find recipes, advanced mode.'
wait_idle

# The found recipe is selected; Ctrl+P shows its page in front.
press "$MAIN_WIN" ctrl+p
PRINT_WIN="$(wait_window 'Print Selected Recipe')"
wait_idle
click_in "$MAIN_WIN" 150 300
wait_idle
stacked_above "$PRINT_WIN" "$MAIN_WIN" || fail "the print window went behind the main window"
page="$WORK/app/Temporary/Skillet Binder v1.40b.Htm"
grep -q "Title: Egg salad" "$page" || fail "the print page does not hold the recipe"
press "$PRINT_WIN" Escape
wait_window_gone 'Print Selected Recipe'
echo "ok"
