#!/usr/bin/env bash
# "Delete after import" with a file that another user's program is still
# writing: the program runs as "nobody", and a writer running as root holds a
# file of the quick-import folder open for writing and pauses after its
# first recipes for longer than a change counts as recent. The program may
# neither take the file's lease nor see root's processes, so it cannot tell
# whether anyone still writes the file: the quick import keeps it, says why,
# and the file then holds everything the writer wrote.
if [ "$(id -u)" -ne 0 ] || ! id nobody >/dev/null 2>&1; then
    echo "skipped: the program is run as \"nobody\" by root"
    exit 77
fi
source "$(dirname "$0")/lib.sh"
run_program_as nobody
start_desktop

create_database
# The folder is nobody's, so the program could delete root's file in it.
DROP="$WORK/drop/"
mkdir -p "$DROP"
chown nobody: "$DROP"
FILE="$DROP/theirs.mmf"
sql "UPDATE Settings SET ImportDirectoryPath = '$DROP', CheckImportDirectory = '1', DeleteAfterImport = '1'"

recipe() {
    printf 'MMMMM----- Recipe via Meal-Master (tm) v8.05\r\n      Title: Soup %s\r\n Categories: Soups\r\n' "$1"
    printf '      Yield: 2 servings\r\n\r\n      1 c  water\r\n\r\n  Heat.\r\nMMMMM\r\n\r\n'
}
# Root's writer: three recipes, a pause until told to go on, two more. It
# ends with the test too.
GO_ON="$WORK/go-on"
TEST_PID=$$
(
    exec 3>>"$FILE"
    for n in 1 2 3; do recipe "$n" >&3; done
    while [ ! -e "$GO_ON" ] && kill -0 "$TEST_PID" 2>/dev/null; do sleep 0.05; done
    for n in 4 5; do recipe "$n" >&3; done
    exec 3>&-
    touch "$WORK/written"
) &
WRITER_PID=$!
first_recipes_written() { [ "$(grep -c '^      Title: ' "$FILE")" -eq 3 ]; }
wait_for first_recipes_written
[ "$(stat -c %U "$FILE")" = root ] || fail "the file is $(stat -c %U "$FILE")'s"
# The writer's pause: its last change no longer counts as recent.
paused() { [ $(( $(date +%s) - $(stat -c %Y "$FILE") )) -ge 7 ]; }
wait_for paused

import_offered
[ "$(ps -o user= -p "$APP_PID")" = nobody ] || fail "the program runs as $(ps -o user= -p "$APP_PID")"

WHY='The file "theirs.mmf" belongs to another user, whose programs may still be writing it, so it was kept.'
[ -e "$FILE" ] || fail "the file another user is writing was deleted: $(last_info)"
[ "$(last_level)" = "Warning" ] || fail "report level $(last_level): $(last_info)"
case "$(last_info)" in
    "Finished importing 3 Recipes. Stored 3, duplicates skipped 0, failed 0, damaged or untitled skipped 0. $WHY 1 entry was written to the error log.") ;;
    *) fail "import report: $(last_info)" ;;
esac
grep -qF "$WHY" "$WORK/app/Temporary/Skillet Binder v1.40b.Log" || fail "the error log does not say why the file was kept"
import -window root "$WORK/kept.png" 2>/dev/null || true
xdotool windowactivate --sync "$MAIN_WIN"
xdotool key alt+x
wait_exit
[ "$APP_STATUS" -eq 0 ] || fail "exit status $APP_STATUS"

# The writer goes on into the file that was kept.
touch "$GO_ON"
wait "$WRITER_PID"
[ -e "$WORK/written" ] || fail "the writer did not finish"
expected="$(for n in 1 2 3 4 5; do recipe "$n"; done | od -An -tx1)"
[ "$(od -An -tx1 "$FILE")" = "$expected" ] || fail "the file does not hold the five recipes the writer wrote"
echo "ok"
