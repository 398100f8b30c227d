#!/usr/bin/env bash
# The transfer window in the real program: the database in use refused,
# another recipe file attached through the file dialog, two of its recipes ticked and copied into the
# open database, and the main list's recipe selected again on closing.
source "$(dirname "$0")/lib.sh"
start_desktop

create_database
sql "INSERT INTO Recipes(Version, Owner, Title, Categories, Serves, Source, Ingredients, Instructions,
     PictureName, LastUpdate, Favourite, Deleted)
     VALUES('v1.40b', 'Ann', 'Zucchini Bake', '', '4', '', '2~~zucchini|', 'Bake.', '', '2013-02-24', '0', '0')"
OTHER="$WORK/other.sqlite"
sqlite3 "$OTHER" "CREATE TABLE Recipes(Version TEXT, Owner TEXT, Title TEXT, Categories TEXT, Serves TEXT,
     Source TEXT, Ingredients TEXT, Instructions TEXT, PictureName TEXT, LastUpdate TEXT, Favourite TEXT,
     Deleted TEXT, Record INTEGER PRIMARY KEY AUTOINCREMENT,
     UNIQUE(Title,Categories,Ingredients,Instructions) ON CONFLICT FAIL);
     INSERT INTO Recipes(Version, Owner, Title, Categories, Serves, Source, Ingredients, Instructions,
     PictureName, LastUpdate, Favourite, Deleted) VALUES
     ('v1.2', 'Bob', 'Bean Stew', 'Stews', '4', 'Family', '2~c~beans|', 'Simmer.', '', '2013-02-20', '0', '0'),
     ('v1.2', 'Bob', 'Carrot Cake', 'Cakes', '12', 'Family', '3~c~carrot|', 'Bake.', '', '2013-02-21', '0', '0'),
     ('v1.2', 'Bob', 'Lemon Rice', 'Rice', '2', 'Notes', '1~c~rice|', 'Cook.', '', '2013-02-22', '0', '0'),
     ('v1.2', 'Cal', 'Pea Soup', 'Soups', '4', 'Kitchen', '2~c~peas|', 'Blend.', 'pea.png', '2013-02-23', '1', '0')"

start_program
key_to "$MAIN_WIN" ctrl+r
TRANSFER_WIN="$(wait_window 'Transfer recipes from other databases')"
wait_idle
wait_for stacked_above "$TRANSFER_WIN" "$MAIN_WIN"

title_has() { xdotool getwindowname "$TRANSFER_WIN" | grep -qF -- "$1"; }
# The database in use, chosen through a link, is refused at once: attached
# to itself it would wait on its own lock at the first copy.
ln -s "$WORK/app/Database/Skillet_Binder_v1.40b.sqlite" "$WORK/mine.sqlite"
click_in "$TRANSFER_WIN" 32 617
choose_file 'Attach database from' "$WORK/mine.sqlite"
wait_for title_has "Could not attach:  [mine.sqlite]  as second database: it is the database in use."
wait_idle

# Open (client coordinates of the window's layout), then the file dialog:
# another file is taken after the refusal.
click_in "$TRANSFER_WIN" 32 617
choose_file 'Attach database from' "$OTHER"
wait_for title_has "[other.sqlite]  as second database."
wait_idle
case "$(last_info)" in
    "Recipe: 1, Title: Bean Stew") ;;
    *) fail "the first attached recipe is not shown: $(last_info)" ;;
esac

# Tick the first and the last of the four rows by their check boxes, then
# Transfer.
click_in "$TRANSFER_WIN" 18 19
wait_idle
click_in "$TRANSFER_WIN" 18 73
wait_idle
click_in "$TRANSFER_WIN" 227 617
wait_for title_has "Copied: Bean Stew into main database."
wait_idle

[ "$(sql 'SELECT Title FROM Recipes ORDER BY Title' | tr '\n' ,)" = "Bean Stew,Pea Soup,Zucchini Bake," ] \
    || fail "stored: $(sql 'SELECT Title FROM Recipes ORDER BY Title' | tr '\n' ,)"
[ "$(sql "SELECT Owner, PictureName, Favourite FROM Recipes WHERE Title = 'Pea Soup'")" = "Cal|pea.png|1" ] \
    || fail "Pea Soup: $(sql "SELECT * FROM Recipes WHERE Title = 'Pea Soup'")"
case "$(last_info)" in
    "Transferred 2 recipes, duplicates skipped 0, no longer in the other database 0, failed 0.") ;;
    *) fail "transfer report: $(last_info)" ;;
esac

# Escape closes the window; the main list shows the recipe it had before.
key_to "$TRANSFER_WIN" Escape
wait_window_gone 'Transfer recipes from other databases'
wait_idle
shown="$(grep '^info	.*Title: ' "$WORK/trace" | tail -1 | cut -f3- || true)"
case "$shown" in
    *"Title: Zucchini Bake") ;;
    *) fail "the main window shows: $shown" ;;
esac

key_to "$MAIN_WIN" alt+x
wait_exit
[ "$APP_STATUS" -eq 0 ] || fail "exit status $APP_STATUS"
echo "ok"
