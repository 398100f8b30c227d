#include "Modules/Custom/Custom.h"
#include "Modules/Database/Database.h"
#include "Modules/Import/Import.h"
#include "Modules/Utility/Utility.h"
#include "SkilletBinder_Constants.h"
#include "SkilletBinder_MyDeclarations.h"
#include "Toolkit/Dialogs.h"
#include "Toolkit/Files.h"
#include "Toolkit/Windows.h"

namespace {

QString PatternText()
{
    QString text;
    for (const ImportPattern &p : ImportPatterns)
        text += p.pattern;
    return text;
}

struct Totals {
    int stored = 0;
    int duplicates = 0;
    int failed = 0;
    int skipped = 0;
};

void ImportOne(const QString &path, Totals &totals)
{
    if (WindowExists(ImportProgressWindow))
        SetWindowTitle(ImportProgressWindow, "Reading file: " + GetFileNamePart(path));
    const ImportFileResult r = ImportRecipeFile(path, int(LastImportType));
    totals.stored += r.stored;
    totals.duplicates += r.duplicates;
    totals.failed += r.failed;
    totals.skipped += r.skipped;
    // Only a file whose every recipe is safely in the database may go.
    if (DeleteAfterImport == 1 && r.opened && r.stored + r.duplicates > 0 && r.failed == 0 && r.skipped == 0)
        DeleteFilePath(path);
}

} // namespace

void ImportRecipes()
{
    // Without a database every recipe would fail on its own: refuse once.
    if (!RecipeDatabase) {
        SetInfoBarArea("Headings", "Error", NoConnectionText, "ImportRecipes()");
        return;
    }
    QString path = ChooseFilesToOpen("Import file from", QString(), PatternText(), int(LastImportType), 1);
    LastImportType = GetChosenFilterIndex();
    if (path.isEmpty()) {
        SetInfoBarArea("Headings", "Info", "Nothing to do, user cancelled the import process.", "");
        return;
    }
    // A load still running would append its rows among the imported ones.
    WaitForRecipeListLoad();

    if (ShowImportCounter == 1) {
        ImportRecipesReport();
        SetWindowTitle(ImportProgressWindow, "Reading file: " + GetFileNamePart(path));
    }
    Totals totals;
    for (; !path.isEmpty(); path = NextChosenFile())
        ImportOne(path, totals);
    if (WindowExists(ImportProgressWindow))
        CloseMyWindow(ImportProgressWindow);

    const QString n = CountRecords("SELECT COUNT(Record) AS totalrecs FROM recipes");
    const QString counts = QString(" Stored %1, duplicates skipped %2, failed %3, damaged or untitled skipped %4.")
                               .arg(totals.stored)
                               .arg(totals.duplicates)
                               .arg(totals.failed)
                               .arg(totals.skipped);
    const QString level = totals.failed + totals.skipped > 0 ? "Warn" : "Info";
    const QString summary = "Finished importing " + n + " Recipes." + counts;
    SetInfoBarArea("Headings", level, summary, "");
    SetInfoBarArea("Recipes", "", n, "");
    StartRecipeListLoad();
    // The reload reports its SQL and shows a recipe; the summary comes back
    // after them, so the user sees what became of the files.
    WaitForRecipeListLoad();
    PostInfoBarReport(level, summary);
}
