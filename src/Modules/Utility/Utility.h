#pragma once
// The recipe list of the main window and the recipe shown beside it.
#include "Toolkit/Objects.h"

#include <QString>
#include <QStringList>
#include <QtGlobal>

// The event the loader posts when its rows are ready; the dispatcher
// ignores it, it only wakes the main loop so the rows get applied.
constexpr int RecipeListLoadedEvent = 0x7F01;

// The SELECT statement of a recipe-list load, from the quick-search type and
// text (unquoted), the display mode, the list-size options and whether the
// first load after start-up is done (0: not yet). Empty for an unknown
// display mode.
QString RecipeListQuery(const QString &searchType, const QString &searchText, qint64 displayMode,
                        qint64 queryReturnLimit, qint64 queryReturnSize, int firstFillDone);
// The same statement on another recipes table ("RemoteDatabase.Recipes").
QString RecipeListQueryOn(const QString &table, const QString &searchType, const QString &searchText,
                          qint64 displayMode, qint64 queryReturnLimit, qint64 queryReturnSize, int firstFillDone);

// A recipe-list row, as every list of recipes shows it: the title (as
// stored, quotes doubled) in column 0, then Favourite, Deleted and Record;
// the icon by the favourite and deleted flags, item value 1 for a deleted
// recipe, and the next background colour of the alternation.
void AddRecipeListRow(int gadget, const QString &title, const QString &favourite, const QString &deleted,
                      const QString &record);

// The rows of a list of recipes as read from a recipes table.
struct RecipeListRow {
    QString title; // as stored, quotes doubled
    QString favourite;
    QString deleted;
    QString record;
};
struct RecipeListRows {
    QList<RecipeListRow> rows;
    // The query failed, or reading failed before the first row.
    bool failed = false;
    // Reading stopped on an error (a damaged file) after the rows kept.
    bool cut = false;
    QString error;
};
// Runs a "SELECT *" on a recipes table, the values bound to its "?", and
// copies at most 500 rows. Touches no widget and no global: safe on the
// loader's thread.
RecipeListRows ReadRecipeListRows(ObjectNumber database, const QString &sql, const QStringList &values = {});
// What differs between the lists of recipes the program fills.
struct RecipeListFill {
    int list;
    const char *procedure; // named in the error reports
    void (*clearDisplay)(); // empties the recipe display beside the list when nothing is listed
    const char *noMatch;   // said when nothing is listed; nullptr says nothing
};
struct InfoBarReport;
// Fills the list with the rows read, with one repaint, shows their count
// and selects the first row (its change event shows it), or empties the
// display. A read that failed fills nothing: the list, the count and the
// recipe shown stay as they were, and the error is reported; false then.
// outcome, when given, is the report of the command that asked for the
// rows, which the bar ends on unless the rows bring an error; a command's
// own Error stays on the bar even then.
bool FillRecipeList(const RecipeListFill &fill, const RecipeListRows &read, const InfoBarReport *outcome = nullptr);
// NormalRecipeIcon, FavouriteRecipeIcon or DeletedRecipeIcon.
ObjectNumber RecipeListIcon(const QString &favourite, const QString &deleted);
// The background of the next row added to a recipe list; alternates through
// RowColourToggle, which every recipe list shares.
int NextRecipeRowColour();

// Empties the recipe list and the display: their rows are of a table that
// was emptied or a file that was replaced, and until the reload fills the
// list again (or when it fails) they must not be taken for what is there.
void ForgetRecipeList();

// Loads the recipe list at once on the calling thread, which must be the
// interface thread (the transfer uses it after each copied recipe).
void FindRecipes(qintptr argument);

// Asks for a reload of the recipe list on the worker thread. The SQL is
// built here from the quick search and the options; the rows are applied
// later by ApplyRecipeListLoad. A request while a load runs is kept: one
// more load follows, so the list never shows stale rows.
// Who has the last word on the information bar once the load is applied:
// the list (its statement, then the recipe it selects: the quick search,
// start-up), or the command that asked for it, whose outcome stays what
// the bar ends on.
enum class LoadReport { List, KeepOutcome };
void StartRecipeListLoad(LoadReport report = LoadReport::List);
// True from a request until its rows are applied.
bool RecipeListLoadRunning();
// Applies a finished load to the list and the information bar; called by
// the main loop. Does nothing when no result is waiting.
void ApplyRecipeListLoad();
// Waits until no load runs, applying results meanwhile (shutdown, import).
void WaitForRecipeListLoad();

// Shows the recipe of the selected row of the recipe list.
void DisplayRecipe();
// Where a window shows the recipe of its list's selected row: the main
// window, and the transfer window for the attached file's recipes.
struct RecipeDisplay {
    int list;
    int headerFields[6]; // columns 0 to 5 of the recipe; the third holds the title
    int ingredientList;
    int instructionsEditor;
    int picture;
    ObjectNumber pictureImage; // the image the scaled picture goes into
    int noPictureImage;        // shown for a recipe without a picture; 0 leaves the box alone
    int favouriteIndicator;
    const char *table;
    const char *procedure; // named in the error reports
    const char *cutAdvice; // follows the note on a recipe whose fields were cut
    void (*clear)();
};
// Shows the recipe of the list's selected row; line receives the row (-1
// when none is selected).
void DisplayListRecipe(const RecipeDisplay &display, int *line);
// Empties the recipe display of the main window.
void ClearMainFormRecipeData();
// The ingredient entries closed by "|" as lines of a column list: quantity,
// measure and item in columns 1 to 3.
void ShowIngredientLines(int list, const QString &ingredients);
// The recipe's picture from the pictures folder, scaled into target and
// shown in the image box; the missing-picture image for a file that is not
// there. An empty name or a file that does not decode leaves the box alone.
void ShowRecipePicture(int box, ObjectNumber target, const QString &pictureName);

// The built-in tables of the find, transfer and export windows and the quick
// search, each ended by "_END_".
extern const char *const FieldNameTable[];
extern const char *const SearchTypeTable[];
extern const char *const FileTypeTable[];
// The rows of a built-in table up to its "_END_".
QStringList TableRows(const char *const *table);

// The columns of a Recipes row, Version to Record.
constexpr int RecipeColumns = 13;
// The rows of a recipes table (Recipes, or the attached RemoteDatabase's)
// with this record number, every column as text, read at once so the
// connection is free while they are shown. False when the query or reading
// a row failed, reported as an error of the module. A field longer than
// MaximumFieldLength is read cut, and *cut is then set.
bool ReadRecipeRows(const QString &table, const QString &record, const QString &module, QList<QStringList> *rows,
                    bool *cut = nullptr);
// The start of what the information bar says about a recipe shown (or
// copied, printed: how) cut: which one, and where its fields were cut.
QString CutRecipeNote(const QString &record, const QString &how = QStringLiteral("shown cut"));
