#!/usr/bin/env bash
# The end of the session in the middle of a long import and while a
# question is open: the program ends at once with status 0, its options
# saved, the interrupted file undone, and no box waits for a click.
source "$(dirname "$0")/lib.sh"
start_desktop

# A first run makes the database; the import dialog then opens on
# Meal-Master, and the save messages (F3) are on.
create_database
sql "UPDATE Settings SET LastImportType = '3', MessageSave = 1"

N=200000
awk -v n="$N" 'BEGIN {
    for (i = 0; i < n; i++) {
        printf "MMMMM----- Recipe via Meal-Master (tm) v8.05\r\n      Title: Rice No. %d\r\n", i
        printf " Categories: Main dish\r\n      Yield: 4 servings\r\n\r\n      1 c  rice\r\n\r\n  Simmer.\r\nMMMMM\r\n"
    }
}' >"$WORK/large.mmf"

start_program
click_in "$MAIN_WIN" 775 641
xdotool key End shift+Home
xdotool type --delay 20 "rice at the end"
wait_idle
key_to "$MAIN_WIN" alt+i
choose_file 'Import file from' "$WORK/large.mmf"
wait_trace_after 0 'Reading file: large.mmf'
kill -s TERM "$APP_PID"
wait_exit
[ "$APP_STATUS" -eq 0 ] || fail "import: exit status $APP_STATUS"
[ "$(sql 'SELECT LastFindText FROM Settings')" = "rice at the end" ] || fail "import: options not saved"
[ "$(sql 'SELECT COUNT(*) FROM Recipes')" -eq 0 ] || fail "import: $(sql 'SELECT COUNT(*) FROM Recipes') recipes of the undone file stored"
grep -q "large.mmf: the session ended during its import" "$WORK/app/Temporary/Skillet Binder v1.40b.Log" ||
    fail "import: the undone file is not in the error log"

start_program
click_in "$MAIN_WIN" 775 641
xdotool key End shift+Home
xdotool type --delay 20 "vacuum at the end"
wait_idle
key_to "$MAIN_WIN" alt+v
wait_window 'Vacuum database' >/dev/null
kill -s TERM "$APP_PID"
wait_exit
[ "$APP_STATUS" -eq 0 ] || fail "vacuum question: exit status $APP_STATUS"
[ "$(sql 'SELECT LastFindText FROM Settings')" = "vacuum at the end" ] || fail "vacuum question: options not saved"
echo "ok"
