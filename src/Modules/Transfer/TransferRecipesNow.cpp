#include "Modules/Custom/Custom.h"
#include "Modules/Database/Database.h"
#include "Modules/Transfer/Transfer.h"
#include "Modules/Utility/Utility.h"
#include "SkilletBinder_Constants.h"
#include "SkilletBinder_MyDeclarations.h"
#include "Toolkit/Database.h"
#include "Toolkit/Events.h"
#include "Toolkit/Files.h"
#include "Toolkit/Gadgets.h"
#include "Toolkit/Text.h"
#include "Toolkit/Windows.h"

#include <QElapsedTimer>

namespace {

// Columns 0 to 11 of a Recipes row are copied; Record (12) is the copy's own.
constexpr int CopiedColumns = 12;
constexpr int TitleColumn = 2;
constexpr int PictureColumn = 8;
constexpr qint64 ProgressIntervalMs = 100;

const QString InsertRecipe =
    "INSERT INTO Recipes(Version, Owner, Title, Categories, Serves, Source, Ingredients, Instructions, "
    "PictureName, LastUpdate, Favourite, Deleted) VALUES(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)";

enum class Copy { Copied, CopiedWithoutNumber, Duplicate, Vanished, Failed };

// Reads the attached recipe and stores it as a new one. The texts go in as
// stored there, only trimmed of blanks: a pair of quotes in a text is the
// user's, not quoting. madePicture names the picture file the copy brought
// into Pictures/, if any.
Copy CopyRecipe(const QString &record, QString &title, QString &madePicture)
{
    if (!RunDatabaseQueryWithValues(RecipeDatabase, "SELECT * FROM RemoteDatabase.Recipes WHERE Record = ?",
                                    {record}))
        return Copy::Failed;
    QStringList values;
    bool tooLong = false;
    if (FetchNextRow(RecipeDatabase))
        for (int c = 0; c < CopiedColumns; ++c) {
            bool cut = false;
            values.append(GetColumnText(RecipeDatabase, c, MaximumFieldLength, &cut));
            tooLong = tooLong || cut;
        }
    // A damaged page is a failure, not a recipe gone from the file; a field
    // over the program's limit is never copied cut.
    if (!EndDatabaseQuery(RecipeDatabase)) {
        SetInfoBarArea("Headings", "Error", "The database query failed. " + GetDatabaseError(),
                       "TransferRecipesNow()");
        return Copy::Failed;
    }
    if (tooLong) {
        SetInfoBarArea("Headings", "Warn",
                       "Recipe " + record + " of the other database has a field longer than " +
                           FormatInteger(MaximumFieldLength) + " characters: it was not transferred.",
                       "");
        return Copy::Failed;
    }
    // Deleted from the other file since it was listed: nothing to copy,
    // and never a recipe of empty texts.
    if (values.isEmpty())
        return Copy::Vanished;

    title = values[TitleColumn];
    for (QString &value : values)
        value = TrimSpaces(value);
    values[PictureColumn] = TransferRecipePicture(TransferDatabaseFile, values[PictureColumn], title, madePicture);
    if (!RunDatabaseUpdateWithValues(RecipeDatabase, InsertRecipe, values)) {
        if (!madePicture.isEmpty())
            DeleteFilePath(madePicture);
        madePicture.clear();
        return IsDuplicateError() ? Copy::Duplicate : Copy::Failed;
    }
    return DatabaseLastInsertRowId().isEmpty() ? Copy::CopiedWithoutNumber : Copy::Copied;
}

int RowOfRecord(int list, const QString &record)
{
    const int rows = CountGadgetItems(list);
    for (int row = 0; row < rows; ++row)
        if (GetGadgetItemText(list, row, RecordColumn) == record)
            return row;
    return -1;
}

} // namespace

QString TransferReport(const TransferTotals &totals)
{
    return QString("Transferred %1 recipes, duplicates skipped %2, no longer in the other database %3, failed %4.")
        .arg(totals.copied)
        .arg(totals.duplicates)
        .arg(totals.vanished)
        .arg(totals.failed);
}

void SelectAllTransferRecipes()
{
    const int rows = CountGadgetItems(TransferList);
    for (int row = 0; row < rows; ++row)
        SetGadgetItemState(TransferList, row,
                           (GetGadgetItemState(TransferList, row) & ItemStateChecked) ? 0 : ItemStateChecked);
}

void TransferRecipesNow()
{
    const int n = CountGadgetItems(TransferList);
    if (n == 0)
        return;
    // The reload below runs here, on this thread: no load may run beside it.
    WaitForRecipeListLoad();
    const int mainRow = int(GetGadgetState(RecipeList));
    const QString mainRecord = mainRow >= 0 ? GetGadgetItemText(RecipeList, mainRow, RecordColumn) : QString();

    TransferTotals totals;
    bool anyTicked = false;
    // One transaction for the press: a commit per recipe made a transfer
    // crawl. Without it (BEGIN refused) each copy commits by itself.
    const bool inTransaction = RunDatabaseUpdate(RecipeDatabase, "BEGIN");
    // Set when SQLite undid the transaction by itself (a full disk does).
    bool undone = false;
    QString undoneReason;
    // Rows leave the list only once their copies are committed.
    QList<int> copiedRows;
    QStringList madePictures;
    QElapsedTimer pace;
    const QString titleBefore = GetWindowTitle(TransferWindow);
    // From the last row up, so removing a row leaves those still to come in
    // place. A ticked row is copied whether or not it is also selected.
    for (int row = n - 1; row >= 0; --row) {
        if (!(GetGadgetItemState(TransferList, row) & ItemStateChecked))
            continue;
        anyTicked = true;
        // The session's end stops the press; what was copied is kept.
        if (SessionEnding())
            break;
        if (undone) {
            ++totals.failed;
            continue;
        }
        // The windows repaint a few times a second; clicks meanwhile are lost.
        if (!pace.isValid() || pace.elapsed() >= ProgressIntervalMs) {
            while (PollEvent()) {
            }
            pace.start();
        }
        const QString record = GetGadgetItemText(TransferList, row, RecordColumn);
        QString title;
        QString madePicture;
        const Copy copy = CopyRecipe(record, title, madePicture);
        if (!madePicture.isEmpty())
            madePictures.append(madePicture);
        switch (copy) {
        case Copy::Copied:
            copiedRows.append(row);
            SetWindowTitle(TransferWindow, TransferWindowTitle + "Copied: " + title + " into main database.");
            ++totals.copied;
            break;
        case Copy::CopiedWithoutNumber:
            // Stored, but its row stays: the list cannot tell.
            ++totals.copied;
            break;
        case Copy::Duplicate:
            ++totals.duplicates;
            break;
        case Copy::Vanished:
            ++totals.vanished;
            break;
        case Copy::Failed:
            ++totals.failed;
            if (inTransaction && !IsDatabaseInTransaction(RecipeDatabase)) {
                undone = true;
                undoneReason = "The database undid the transfer: " + GetDatabaseError() + " ";
            }
            break;
        }
    }
    if (!undone && inTransaction && !RunDatabaseUpdate(RecipeDatabase, "COMMIT")) {
        undoneReason = "The transfer could not be stored: " + GetDatabaseError() + " ";
        RunDatabaseUpdate(RecipeDatabase, "ROLLBACK");
        undone = true;
    }
    if (undone) {
        // Nothing of this press was stored: every ticked row stays, to be
        // transferred again.
        totals.failed += totals.copied;
        totals.copied = 0;
        copiedRows.clear();
        for (const QString &picture : madePictures)
            DeleteFilePath(picture);
        SetWindowTitle(TransferWindow, titleBefore);
    }
    for (int row : copiedRows)
        RemoveGadgetItem(TransferList, row);
    if (!anyTicked)
        return;

    if (totals.copied > 0) {
        // The rows that went took the selection along: show the row that
        // has it now, if any.
        if (GetGadgetState(TransferList) >= 0)
            DisplayTransferRecipe();
        else
            ClearTransferFormRecipeData();
        // One reload for the whole transfer, then the recipe that was
        // selected before, which closing the window selects again.
        FindRecipes(0);
        const int row = mainRecord.isEmpty() ? -1 : RowOfRecord(RecipeList, mainRecord);
        if (row >= 0) {
            SetGadgetState(RecipeList, row);
            SetGadgetItemState(RecipeList, row, ItemStateSelected);
            EnsureListRowVisible(RecipeList, row);
            CurrentLine = row;
        }
    }
    // After the reload's own reports, so the user sees what was copied.
    if (undone)
        PostInfoBarReport("Error", undoneReason + TransferReport(totals));
    else
        PostInfoBarReport(totals.failed + totals.vanished > 0 ? "Warn" : "Info", TransferReport(totals));
}
