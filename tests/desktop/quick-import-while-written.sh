#!/usr/bin/env bash
# "Delete after import" with a file another program is still writing: a
# writer appends a recipe every 30 ms while the quick import runs. The file
# is kept, the report says why as a Warning, and once the writer is done the
# file holds every recipe it wrote; imported again after its writer has long
# finished, every recipe is stored and the file goes.
source "$(dirname "$0")/lib.sh"
start_desktop

create_database
DROP="$WORK/drop/"
mkdir -p "$DROP"
FILE="$DROP/growing.mmf"
sql "UPDATE Settings SET ImportDirectoryPath = '$DROP', CheckImportDirectory = '1', DeleteAfterImport = '1'"

recipe() {
    printf 'MMMMM----- Recipe via Meal-Master (tm) v8.05\r\n      Title: Soup %s\r\n Categories: Soups\r\n' "$1"
    printf '      Yield: 2 servings\r\n\r\n      1 c  water\r\n\r\n  Heat.\r\nMMMMM\r\n\r\n'
}
# The writer keeps the file open and appends until told to stop, so it is
# at work whenever the import comes, however slow the machine; it leaves the
# number of recipes it wrote beside the file. It ends with the test too.
STOP="$WORK/stop-writing"
TEST_PID=$$
(
    exec 3>>"$FILE"
    n=0
    while [ ! -e "$STOP" ] && kill -0 "$TEST_PID" 2>/dev/null; do
        n=$((n + 1))
        recipe "$n" >&3
        sleep 0.03
    done
    exec 3>&-
    echo "$n" >"$WORK/written"
) &
WRITER_PID=$!
stop_writer() {
    touch "$STOP"
    wait "$WRITER_PID" 2>/dev/null || true
}
recipes_in_file() { grep -c '^      Title: ' "$FILE"; }
some_recipes_written() { [ "$(recipes_in_file)" -ge 3 ]; }
wait_for some_recipes_written

# Offered at start-up.
import_offered

[ -e "$FILE" ] || fail "the file being written was deleted"
[ "$(last_level)" = "Warning" ] || fail "report level $(last_level): $(last_info)"
case "$(last_info)" in
    "Finished importing "*" The file \"growing.mmf\" "*", so it was kept."*) ;;
    *) fail "import report: $(last_info)" ;;
esac
stored="$(sql 'SELECT COUNT(*) FROM Recipes')"
[ "$stored" -ge 3 ] || fail "stored $stored"
import -window root "$WORK/kept.png" 2>/dev/null || true

# The writer goes on into the file that was kept.
more_than_stored() { [ "$(recipes_in_file)" -gt "$stored" ]; }
wait_for more_than_stored
stop_writer
written="$(cat "$WORK/written")"
[ "$(recipes_in_file)" -eq "$written" ] || fail "the file holds $(recipes_in_file) of $written recipes"
xdotool windowactivate --sync "$MAIN_WIN"
xdotool key alt+x
wait_exit

# Its writer long done: imported whole, then deleted.
touch -d '1 hour ago' "$FILE"
import_offered
[ ! -e "$FILE" ] || fail "the file was kept after its writer was done: $(last_info)"
[ "$(sql 'SELECT COUNT(*) FROM Recipes')" -eq "$written" ] ||
    fail "stored $(sql 'SELECT COUNT(*) FROM Recipes') of $written"
[ "$(last_level)" = "Information" ] || fail "report level $(last_level): $(last_info)"
xdotool windowactivate --sync "$MAIN_WIN"
xdotool key alt+x
wait_exit
[ "$APP_STATUS" -eq 0 ] || fail "exit status $APP_STATUS"
echo "ok"
