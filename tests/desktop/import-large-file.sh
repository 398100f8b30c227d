#!/usr/bin/env bash
# A large Meal-Master file through the Import command's own dialog: every
# recipe is stored in the file's order (the one cut off at the end as read),
# a repeat is counted, the summary is readable, and the program exits cleanly.
source "$(dirname "$0")/lib.sh"
start_desktop

# A first run makes the database; the dialog then opens on Meal-Master.
create_database
sql "UPDATE Settings SET LastImportType = '3'"

N=20000
awk -v n="$N" 'BEGIN {
    split("Lemon Rice|Crème Brûlée|Bean Chili|Café Gâteau", dish, "|")
    for (i = 0; i < n; i++) {
        printf "MMMMM----- Recipe via Meal-Master (tm) v8.05\r\n\r\n"
        printf "      Title: %s No. %d\r\n Categories: Main dish, Rice\r\n      Yield: 4 servings\r\n\r\n", dish[i % 4 + 1], i
        printf "      1 c  long-grain rice\r\n    1/2 t  salt\r\n      2 c  water No. %d\r\n\r\n", i
        printf "  Simmer for twenty minutes.\r\n  Serve hot.\r\n\r\nMMMMM\r\n\r\n"
        if (i == 7)   # the same recipe again
            printf "MMMMM----- Recipe via Meal-Master (tm) v8.05\r\n      Title: Café Gâteau No. 7\r\n Categories: Main dish, Rice\r\n      Yield: 4 servings\r\n\r\n      1 c  long-grain rice\r\n    1/2 t  salt\r\n      2 c  water No. 7\r\n\r\n  Simmer for twenty minutes.\r\n  Serve hot.\r\n\r\nMMMMM\r\n"
    }
    printf "MMMMM----- Recipe via Meal-Master (tm) v8.05\r\n      Title: Cut Short\r\n Categories: Soups\r\n\r\n      1 c  peas\r\n"
}' | iconv -f UTF-8 -t WINDOWS-1252 >"$WORK/large.mmf"

start_program
key_to "$MAIN_WIN" alt+i
choose_file 'Import file from' "$WORK/large.mmf"
wait_idle_after "^info	Warning	Finished importing"

[ "$(sql 'SELECT COUNT(*) FROM Recipes')" -eq $((N + 1)) ] || fail "stored: $(sql 'SELECT COUNT(*) FROM Recipes')"
[ "$(sql "SELECT Title FROM Recipes ORDER BY Record LIMIT 1")" = "Lemon Rice No. 0" ] || fail "first: $(sql "SELECT Title FROM Recipes ORDER BY Record LIMIT 1")"
[ "$(sql "SELECT Title FROM Recipes WHERE Record = 4")" = "Café Gâteau No. 3" ] || fail "fourth: $(sql "SELECT Title FROM Recipes WHERE Record = 4")"
[ "$(sql "SELECT Title FROM Recipes ORDER BY Record DESC LIMIT 1")" = "Cut Short" ] || fail "last: $(sql "SELECT Title FROM Recipes ORDER BY Record DESC LIMIT 1")"
case "$(last_info)" in
    "Finished importing $((N + 1)) Recipes. Stored $((N + 1)), duplicates skipped 1, failed 0, damaged or untitled skipped 0. large.mmf: recipe \"Cut Short\" at line "*" had no end line, stored as read. 1 entry was written to the error log.") ;;
    *) fail "import report: $(last_info)" ;;
esac

key_to "$MAIN_WIN" alt+x
wait_exit
[ "$APP_STATUS" -eq 0 ] || fail "exit status $APP_STATUS"
echo "ok"
