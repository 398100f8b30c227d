#include "Modules/Custom/Custom.h"
#include "Modules/Import/Import.h"
#include "Modules/Import/QuickImport.h"
#include "Modules/Utility/Utility.h"
#include "SkilletBinder_Constants.h"
#include "SkilletBinder_MyDeclarations.h"
#include "Toolkit/Database.h"
#include "Toolkit/Events.h"
#include "Toolkit/Files.h"
#include "Toolkit/Gadgets.h"
#include "Toolkit/Windows.h"

void QuickImportRecipesRun()
{
    // One press is one command: another program's lock is waited for once,
    // whatever number of files, drains and the final count follow.
    const OneDatabaseWait oneWait;
    const QString title = GetWindowTitle(QuickImportWindow);
    const QString folder = QuickImportFolder();
    // A load still running would append its rows among the imported ones.
    WaitForRecipeListLoad();

    ImportTotals totals;
    // Set when the database failed a file rather than refused a recipe of
    // it (locked by another program, full): it would fail the next files
    // too, so they are not tried and stay ticked for another press.
    bool databaseFailed = false;
    QStringList notImported;
    // From the last row up, so removing a row leaves those still to come
    // in place.
    for (int row = CountGadgetItems(QuickImportList) - 1; row >= 0; --row) {
        // A ticked row is imported whether or not it is also selected.
        if (!(GetGadgetItemState(QuickImportList, row) & ItemStateChecked))
            continue;
        // The session's end stops the import; the file it was in stays.
        if (SessionEnding())
            break;
        const QString name = GetGadgetItemText(QuickImportList, row, 0);
        if (databaseFailed) {
            notImported.prepend(name);
            continue;
        }
        const QString path = folder + name;
        SetWindowTitle(QuickImportWindow, title + "Processing: " + name);
        const ImportFileResult r =
            ImportRecipeFile(path, QuickImportPatternIndex(GetGadgetItemText(QuickImportList, row, 1)));
        totals.Add(r);
        if (SessionEnding())
            break;
        while (PollEvent()) {
        }
        // Nothing of an undone file is stored: it stays for another try.
        if (r.undone) {
            databaseFailed = true;
            notImported.prepend(name);
            continue;
        }
        RemoveGadgetItem(QuickImportList, row);
        // Only a file whose every recipe is safely in the database may go.
        DeleteImportedFile(path, r, totals);
    }
    if (databaseFailed && !SessionEnding())
        SetWindowTitle(QuickImportWindow, title);
    else
        CloseMyWindow(QuickImportWindow);
    ReportImportTotals(totals, notImported);
}

void SelectAllQuickImportFiles()
{
    const int rows = CountGadgetItems(QuickImportList);
    for (int row = 0; row < rows; ++row)
        SetGadgetItemState(QuickImportList, row,
                           GetGadgetItemState(QuickImportList, row) == ItemStateChecked ? 0 : ItemStateChecked);
}
