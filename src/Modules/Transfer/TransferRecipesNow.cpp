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

enum class Copy { Copied, CopiedWithoutNumber, Duplicate, Vanished, TooLong, Failed };

// One recipe's copy: what it came to, and on a failure of the database the
// reason it gave.
struct CopyOutcome {
    Copy copy = Copy::Failed;
    QString title;
    QString madePicture; // the picture file the copy brought into Pictures/
    QString pictureLeftOut; // why its picture was not copied, if it was not
    QString error;
};

// Reads the attached recipe and stores it as a new one. The texts go in as
// stored there, only trimmed of blanks: a pair of quotes in a text is the
// user's, not quoting.
CopyOutcome CopyRecipe(const QString &record)
{
    CopyOutcome outcome;
    const auto failed = [&] {
        outcome.copy = Copy::Failed;
        outcome.error = GetDatabaseError();
        return outcome;
    };
    if (!RunDatabaseQueryWithValues(RecipeDatabase, "SELECT * FROM RemoteDatabase.Recipes WHERE Record = ?",
                                    {record}))
        return failed();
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
    if (!EndDatabaseQuery(RecipeDatabase))
        return failed();
    if (tooLong) {
        WriteErrorLog("TransferRecipesNow()", "Recipe " + record + " of the other database has a field longer than " +
                                                  FormatInteger(MaximumFieldLength) +
                                                  " characters: it was not transferred.");
        outcome.copy = Copy::TooLong;
        return outcome;
    }
    // Deleted from the other file since it was listed: nothing to copy,
    // and never a recipe of empty texts.
    if (values.isEmpty()) {
        outcome.copy = Copy::Vanished;
        return outcome;
    }

    outcome.title = values[TitleColumn];
    for (QString &value : values)
        value = TrimSpaces(value);
    values[PictureColumn] = TransferRecipePicture(TransferDatabaseFile, values[PictureColumn],
                                                  outcome.madePicture, outcome.pictureLeftOut);
    if (!RunDatabaseUpdateWithValues(RecipeDatabase, InsertRecipe, values)) {
        const bool duplicate = IsDuplicateError();
        const QString error = GetDatabaseError();
        if (!outcome.madePicture.isEmpty())
            DeleteFilePath(outcome.madePicture);
        outcome.madePicture.clear();
        outcome.pictureLeftOut.clear();
        outcome.copy = duplicate ? Copy::Duplicate : Copy::Failed;
        outcome.error = error;
        return outcome;
    }
    outcome.copy = DatabaseLastInsertRowId().isEmpty() ? Copy::CopiedWithoutNumber : Copy::Copied;
    return outcome;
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
    QString report =
        QString("Transferred %1 recipes, duplicates skipped %2, no longer in the other database %3, failed %4.")
            .arg(totals.copied)
            .arg(totals.duplicates)
            .arg(totals.vanished)
            .arg(totals.failed);
    if (totals.withoutPicture > 0)
        report += QString(" Copied without their pictures: %1, see the error log.").arg(totals.withoutPicture);
    return report;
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
    int ticked = 0;
    // One transaction for the press: a commit per recipe made a transfer
    // crawl. Without it (BEGIN refused) each copy commits by itself.
    const bool inTransaction = RunDatabaseUpdate(RecipeDatabase, "BEGIN");
    // Why the press ended early; empty while it goes on. A database that
    // refuses one recipe for anything but a duplicate (locked, busy, a disk
    // error or a full disk) refuses the next as well, after waiting as
    // long again: the press ends at the first, all of it undone.
    QString stoppedBy;
    // Rows leave the list only once their copies are committed.
    QList<int> copiedRows;
    QStringList madePictures;
    // Should the program end in the middle of the press, the copies and
    // their pictures go with it.
    UnfinishedWork press([&] {
        if (inTransaction)
            RunDatabaseUpdate(RecipeDatabase, "ROLLBACK");
        for (const QString &picture : madePictures)
            DeleteFilePath(picture);
        madePictures.clear();
        stoppedBy = "The program ended during the transfer. ";
    });
    QElapsedTimer pace;
    const QString titleBefore = GetWindowTitle(TransferWindow);
    // From the last row up, so removing a row leaves those still to come in
    // place. A ticked row is copied whether or not it is also selected.
    for (int row = n - 1; row >= 0; --row) {
        if (!(GetGadgetItemState(TransferList, row) & ItemStateChecked))
            continue;
        ++ticked;
        // The session's end stops the press, and like any stop undoes it:
        // a press is stored whole or not at all.
        if (SessionEnding() && stoppedBy.isEmpty())
            stoppedBy = "The session ended during the transfer. ";
        if (!stoppedBy.isEmpty())
            continue;
        // The windows repaint a few times a second; clicks meanwhile are lost.
        if (!pace.isValid() || pace.elapsed() >= ProgressIntervalMs) {
            while (PollEvent()) {
            }
            pace.start();
        }
        const QString record = GetGadgetItemText(TransferList, row, RecordColumn);
        const CopyOutcome outcome = CopyRecipe(record);
        if (!outcome.madePicture.isEmpty())
            madePictures.append(outcome.madePicture);
        switch (outcome.copy) {
        case Copy::Copied:
            copiedRows.append(row);
            SetWindowTitle(TransferWindow,
                           TransferWindowTitle + "Copied: " + outcome.title + " into main database.");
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
        case Copy::TooLong:
            break;
        case Copy::Failed:
            // SQLite may have undone the transaction by itself (a full disk
            // does, and so can a trigger).
            if (!inTransaction)
                stoppedBy = "The transfer was stopped: " + outcome.error + ". ";
            else if (!IsDatabaseInTransaction(RecipeDatabase))
                stoppedBy = "The database undid the transfer: " + outcome.error + ". ";
            else
                stoppedBy = "The transfer was stopped and undone: " + outcome.error + ". ";
            break;
        }
        const bool stored = outcome.copy == Copy::Copied || outcome.copy == Copy::CopiedWithoutNumber;
        if (stored && !outcome.pictureLeftOut.isEmpty()) {
            ++totals.withoutPicture;
            WriteErrorLog("TransferRecipesNow()", "Recipe [" + outcome.title + "]: its picture " +
                                                      outcome.pictureLeftOut + "; the recipe is copied without it.");
        }
    }
    bool undone = false;
    if (!stoppedBy.isEmpty()) {
        if (inTransaction) {
            if (IsDatabaseInTransaction(RecipeDatabase))
                RunDatabaseUpdate(RecipeDatabase, "ROLLBACK");
            undone = true;
        }
    } else if (inTransaction && !RunDatabaseUpdate(RecipeDatabase, "COMMIT")) {
        stoppedBy = "The transfer could not be stored: " + GetDatabaseError() + ". ";
        RunDatabaseUpdate(RecipeDatabase, "ROLLBACK");
        undone = true;
    }
    press.Done();
    if (undone) {
        // Nothing of this press was stored: every ticked row stays, to be
        // transferred again.
        totals.copied = 0;
        totals.withoutPicture = 0;
        copiedRows.clear();
        for (const QString &picture : madePictures)
            DeleteFilePath(picture);
        SetWindowTitle(TransferWindow, titleBefore);
    }
    // Every ticked row that was not copied, skipped or found gone failed,
    // those the press did not reach included.
    totals.failed = ticked - totals.copied - totals.duplicates - totals.vanished;
    for (int row : copiedRows)
        RemoveGadgetItem(TransferList, row);
    if (ticked == 0)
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
    } else {
        // Nothing to reload, but the count the listing of the other file
        // wrote is not the main list's.
        SetInfoBarArea("Recipes", "", QString::number(CountGadgetItems(RecipeList)), "");
    }
    // After the reload's own reports, so the user sees what was copied.
    if (!stoppedBy.isEmpty())
        PostInfoBarReport("Error", stoppedBy + TransferReport(totals));
    else
        PostInfoBarReport(totals.failed + totals.vanished + totals.withoutPicture > 0 ? "Warn" : "Info",
                          TransferReport(totals));
}
