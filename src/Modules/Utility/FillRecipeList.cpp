// The rows of every list of recipes: the main list (loaded or found) and
// the transfer window's list of the attached file's recipes. They are read
// first, so the connection is free while a list is filled, and filled by
// one procedure; what differs between the lists is its RecipeListFill.
#include "Modules/Custom/Custom.h"
#include "Modules/Database/Database.h"
#include "Modules/Generic/Generic.h"
#include "Modules/Utility/Utility.h"
#include "SkilletBinder_Constants.h"
#include "SkilletBinder_MyDeclarations.h"
#include "Toolkit/Database.h"
#include "Toolkit/Gadgets.h"
#include "Toolkit/Pictures.h"
#include "Toolkit/Text.h"

namespace {

// No list shows more; every query's own limit is at most this too, but a
// negative LIMIT is no limit to the database.
constexpr int MaximumListRows = 500;
// The most of a title a list row shows.
constexpr qsizetype ListTitleLength = 1000;

// Columns of "SELECT *" on a recipes table that a list shows.
constexpr int TitleColumn = 2;
constexpr int FavouriteColumn = 10;
constexpr int DeletedColumn = 11;
constexpr int RecordNumberColumn = 12;

} // namespace

ObjectNumber RecipeListIcon(const QString &favourite, const QString &deleted)
{
    if (deleted == QLatin1String("1") && (favourite == QLatin1String("0") || favourite == QLatin1String("1")))
        return DeletedRecipeIcon;
    if (deleted == QLatin1String("0") && favourite == QLatin1String("1"))
        return FavouriteRecipeIcon;
    return NormalRecipeIcon;
}

int NextRecipeRowColour()
{
    if (RowColourToggle == 1) {
        RowColourToggle = 0;
        return 0xD4D4D4;
    }
    RowColourToggle = 1;
    return 0xC1C1C1;
}

void AddRecipeListRow(int gadget, const QString &title, const QString &favourite, const QString &deleted,
                      const QString &record)
{
    // The title goes into its cell on its own: a title stored with a line
    // break (by an older version) must not push text into the hidden cells.
    AddGadgetImageItem(gadget, -1, "\n" + favourite + "\n" + deleted + "\n" + record,
                       GetImageHandle(RecipeListIcon(favourite, deleted)));
    const int row = CountGadgetItems(gadget) - 1;
    // A row shows one line of a title: a longer text never fits and would
    // slow every repaint of the list.
    QString shown = OneLineText(KillQuote(title));
    if (shown.size() > ListTitleLength)
        shown = shown.left(ListTitleLength) + QChar(0x2026);
    SetGadgetItemText(gadget, row, shown, 0);
    SetGadgetItemValue(gadget, row, ParseInteger(deleted));
    SetGadgetItemColour(gadget, row, ColourKindBackground, NextRecipeRowColour());
}

RecipeListRows ReadRecipeListRows(ObjectNumber database, const QString &sql, const QStringList &values)
{
    RecipeListRows read;
    if (!RunDatabaseQueryWithValues(database, sql, values)) {
        read.failed = true;
        read.error = GetDatabaseError();
        return read;
    }
    while (read.rows.size() < MaximumListRows && FetchNextRow(database)) {
        // A title is read cut: a damaged file may hold one of any length.
        read.rows.append({GetColumnText(database, TitleColumn, MaximumFieldLength, nullptr),
                          GetColumnText(database, FavouriteColumn), GetColumnText(database, DeletedColumn),
                          GetColumnText(database, RecordNumberColumn)});
    }
    if (!EndDatabaseQuery(database)) {
        read.error = GetDatabaseError();
        // Nothing read is no list at all, not an empty one.
        if (read.rows.isEmpty())
            read.failed = true;
        else
            read.cut = true;
    }
    return read;
}

bool FillRecipeList(const RecipeListFill &fill, const RecipeListRows &read, const InfoBarReport *outcome)
{
    if (read.failed) {
        // The list, its count and the recipe shown stay as they were: a
        // read that gave nothing says nothing about what the file holds.
        const QString message = "The database query failed. " + read.error;
        if (outcome && outcome->level == QLatin1String("Error")) {
            // The command that asked for the rows failed itself: its own
            // Error stays what the bar says; this one goes to the log.
            WriteErrorLog(fill.procedure, message);
            RestoreInfoBarOutcome(*outcome);
        } else {
            SetInfoBarArea("Headings", "Error", message, fill.procedure);
        }
        return false;
    }

    if (CountGadgetItems(fill.list) > 0)
        ClearGadgetItems(fill.list);
    // One repaint for the whole fill, not one per row.
    const bool repaint = PauseGadgetRepaint(fill.list);
    for (const RecipeListRow &row : read.rows)
        AddRecipeListRow(fill.list, row.title, row.favourite, row.deleted, row.record);
    if (repaint)
        ResumeGadgetRepaint(fill.list);

    const int n = int(read.rows.size());
    SetInfoBarArea("Recipes", "", QString::number(n), "");
    if (n != 0) {
        // Reported as a change: the main loop then shows the recipe.
        SetGadgetState(fill.list, 0);
        SetGadgetItemState(fill.list, 0, ItemStateSelected);
    } else {
        fill.clearDisplay();
        if (fill.noMatch)
            SetInfoBarArea("Headings", "Info", fill.noMatch, "");
    }
    if (outcome)
        PostInfoBarOutcome(*outcome);
    if (read.cut) {
        // The rows before a damaged part are listed, never as all there is;
        // the error stays on the bar after the recipe the selection shows.
        const QString message =
            "The database query failed after " + QString::number(n) + " recipes. " + read.error;
        SetInfoBarArea("Headings", "Error", message, fill.procedure);
        PostInfoBarOutcome({"Error", message});
    }
    return true;
}

void ForgetRecipeList()
{
    if (CountGadgetItems(RecipeList) > 0)
        ClearGadgetItems(RecipeList);
    ClearMainFormRecipeData();
}
