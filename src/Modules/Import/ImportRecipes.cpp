#include "Modules/Custom/Custom.h"
#include "Modules/Database/Database.h"
#include "Modules/Import/Import.h"
#include "Modules/Utility/Utility.h"
#include "SkilletBinder_Constants.h"
#include "SkilletBinder_MyDeclarations.h"
#include "Toolkit/Database.h"
#include "Toolkit/Events.h"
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

void ImportOne(const QString &path, ImportTotals &totals)
{
    if (WindowExists(ImportProgressWindow))
        SetWindowTitle(ImportProgressWindow, "Reading file: " + GetFileNamePart(path));
    const ImportFileResult r = ImportRecipeFile(path, int(LastImportType));
    totals.Add(r);
    DeleteImportedFile(path, r, totals);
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
    // The files chosen are one command: another program's lock is waited
    // for once, the final count and the reload included.
    const OneDatabaseWait oneWait;
    // A load still running would append its rows among the imported ones.
    WaitForRecipeListLoad();

    if (ShowImportCounter == 1) {
        ImportRecipesReport();
        SetWindowTitle(ImportProgressWindow, "Reading file: " + GetFileNamePart(path));
    }
    ImportTotals totals;
    // The session's end stops the import after the file it is in.
    for (; !path.isEmpty() && !SessionEnding(); path = NextChosenFile())
        ImportOne(path, totals);
    if (WindowExists(ImportProgressWindow))
        CloseMyWindow(ImportProgressWindow);
    ReportImportTotals(totals);
}
