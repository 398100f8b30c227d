#!/usr/bin/env bash
# The quick import offered at start-up imports the ticked file of the drop
# folder and deletes it; the export form writes the matching recipe as plain
# text through the real file dialog and keeps the search text typed into it,
# across a restart too; a drop folder renamed away is named on the bar.
source "$(dirname "$0")/lib.sh"
FIXTURES="$(cd "$(dirname "$0")/../fixtures" && pwd)"
start_desktop

# A first run makes the database; then the drop folder and the start-up
# offer go into the settings.
start_program
xdotool windowactivate --sync "$MAIN_WIN"
xdotool key alt+x
wait_exit
DROP="$WORK/drop/"
mkdir -p "$DROP"
cp "$FIXTURES/import/mealmaster/lemon-rice-crlf.mmf" "$DROP/lemon-rice.mmf"
cp "$FIXTURES/import/nyc/apple-pie-crlf.nyc" "$DROP/apple-pie.nyc"
echo "not a recipe" >"$DROP/notes.txt"
# Written and closed earlier: no program is still writing them.
touch -d '1 hour ago' "$DROP"/*
sql "UPDATE Settings SET ImportDirectoryPath = '$DROP', CheckImportDirectory = '1', DeleteAfterImport = '1'"

start_program
QUICK_WIN="$(wait_window 'Quick import recipe files')"
wait_for stacked_above "$QUICK_WIN" "$MAIN_WIN"
# Tag all (every row ticked), then untick the first row (apple-pie.nyc),
# then Import (client coordinates of the window's layout).
click_in "$QUICK_WIN" 137 602
wait_idle
click_in "$QUICK_WIN" 18 18
wait_idle
click_in "$QUICK_WIN" 32 602
wait_window_gone 'Quick import recipe files'
wait_idle

[ "$(sql 'SELECT Title FROM Recipes')" = "Lemon Rice" ] || fail "stored: $(sql 'SELECT Title FROM Recipes')"
[ ! -e "$DROP/lemon-rice.mmf" ] || fail "the imported file was kept"
[ -e "$DROP/apple-pie.nyc" ] || fail "the unticked file was deleted"
case "$(last_info)" in
    "Finished importing 1 Recipes. Stored 1, duplicates skipped 0, failed 0, damaged or untitled skipped 0.") ;;
    *) fail "import report: $(last_info)" ;;
esac
# The count the user reads beside it, after the reload too.
[ "$(last_count)" = "1 Recipe" ] || fail "count: $(last_count)"

# Export: the text "rice" in all fields, the plain-text file type.
xdotool windowactivate --sync "$MAIN_WIN"
xdotool key alt+e
EXPORT_WIN="$(wait_window 'Export SkilletBinder recipes')"
wait_idle
click_in "$EXPORT_WIN" 450 17
wait_active "$EXPORT_WIN"
xdotool key ctrl+a
xdotool type --delay 20 "rice"
click_in "$EXPORT_WIN" 465 102
wait_idle
xdotool key Down Return
wait_idle
click_in "$EXPORT_WIN" 32 97
choose_file 'Export file to' "$WORK/menu"
wait_idle
case "$(last_info)" in
    "Finished Exporting 1 records.") ;;
    *) fail "export report: $(last_info)" ;;
esac
grep -q "^Title:            Lemon Rice" "$WORK/menu.txt" || fail "menu.txt: $(head -20 "$WORK/menu.txt" 2>&1)"

# Escape closes the form; Alt+X ends the program.
xdotool windowactivate --sync "$EXPORT_WIN"
xdotool key Escape
wait_window_gone 'Export SkilletBinder recipes'
wait_idle

# A search text typed and left by Escape, the focus still in the field, is
# kept: the form opens on it again.
open_export() {
    xdotool windowactivate --sync "$MAIN_WIN"
    xdotool key alt+e
    EXPORT_WIN="$(wait_window 'Export SkilletBinder recipes')"
    wait_idle
    wait_active "$EXPORT_WIN"
}
# Types into the field, which has the focus with the caret at the end of
# its text, and closes the form with Escape.
type_and_escape() {
    xdotool type --delay 20 "$1"
    wait_idle
    xdotool key Escape
    wait_window_gone 'Export SkilletBinder recipes'
    wait_idle
}
open_export
xdotool key ctrl+a
type_and_escape "Pie"
open_export
type_and_escape " crust"

xdotool windowactivate --sync "$MAIN_WIN"
xdotool key alt+x
wait_exit
[ "$APP_STATUS" -eq 0 ] || fail "exit status $APP_STATUS"
[ "$(sql 'SELECT ExportWindowFindText FROM Settings')" = "Pie crust" ] ||
    fail "stored search text: $(sql 'SELECT ExportWindowFindText FROM Settings')"

# The next start fills the field from the settings.
sql "UPDATE Settings SET CheckImportDirectory = '0'"
start_program
open_export
type_and_escape " shell"

# The drop folder renamed away: Ctrl+Q names it on the bar as not found.
mv "$DROP" "$WORK/drop-moved"
key_to "$MAIN_WIN" ctrl+q
wait_window 'Quick import recipe files' >/dev/null
wait_idle
case "$(last_info)" in
    "The quick-import folder was not found: $DROP") ;;
    *) fail "a gone quick-import folder: $(last_info)" ;;
esac
key_to "$(wait_window 'Quick import recipe files')" Escape
wait_window_gone 'Quick import recipe files'
wait_idle

xdotool windowactivate --sync "$MAIN_WIN"
xdotool key alt+x
wait_exit
[ "$APP_STATUS" -eq 0 ] || fail "exit status $APP_STATUS"
[ "$(sql 'SELECT ExportWindowFindText FROM Settings')" = "Pie crust shell" ] ||
    fail "search text after a restart: $(sql 'SELECT ExportWindowFindText FROM Settings')"
echo "ok"
