#include "Modules/Custom/Custom.h"
#include "Modules/Import/Import.h"
#include "Modules/Import/QuickImport.h"
#include "SkilletBinder_Constants.h"
#include "SkilletBinder_MyDeclarations.h"
#include "SkilletBinder_Windows/SkilletBinder_Windows.h"
#include "Toolkit/Files.h"
#include "Toolkit/Gadgets.h"
#include "Toolkit/Text.h"
#include "Toolkit/Windows.h"

namespace {

// The extensions the quick import lists, the name it shows and the import
// pattern whose reader reads it.
struct QuickImportFormat {
    const char *extension;
    const char *formatName;
    int patternIndex;
};

constexpr QuickImportFormat QuickImportFormats[] = {
    {"fdx", "Food Data Exchange", 0}, {"mxp", "MasterCook", 1},         {"mx2", "MasterCook II", 2},
    {"mmf", "MealMaster", 3},         {"nyc", "Now You're Cooking", 4}, {"sbxml", "SkilletBinder", 5},
    {"recipeml", "RecipeML", 6},
};

} // namespace

QString QuickImportFormatName(const QString &fileName)
{
    const QString extension = MakeLowerCase(GetExtensionPart(fileName));
    for (const QuickImportFormat &f : QuickImportFormats)
        if (extension == QLatin1String(f.extension))
            return QString::fromLatin1(f.formatName);
    return {};
}

int QuickImportPatternIndex(const QString &formatName)
{
    for (const QuickImportFormat &f : QuickImportFormats)
        if (formatName == QLatin1String(f.formatName))
            return f.patternIndex;
    return -1;
}

QString QuickImportFolder()
{
    // A folder typed without its closing "/" must not glue the folder's
    // name to each file's.
    if (ImportDirectoryPath.isEmpty() || ImportDirectoryPath.endsWith('/'))
        return ImportDirectoryPath;
    return ImportDirectoryPath + "/";
}

QStringList QuickImportFiles(const QString &folder, bool *listed)
{
    QStringList names;
    const ObjectNumber listing = ExamineFolder(NewObjectNumber, folder, "*.*");
    if (listed)
        *listed = listing != 0;
    if (!listing)
        return names;
    // The listing comes sorted by name. Only plain files (or links to them)
    // are listed whatever their name: no reader can open a folder, a pipe
    // would keep the import waiting for good and a device might never end.
    while (NextFolderEntry(listing)) {
        const QString name = GetEntryName(listing);
        if (!QuickImportFormatName(name).isEmpty() && WhyFileCannotBeRead(folder + name).isEmpty())
            names << name;
    }
    FinishFolderListing(listing);
    return names;
}

int CountFilesInDirectory()
{
    if (ImportDirectoryPath.isEmpty())
        return 0;
    return QuickImportFiles(QuickImportFolder()).isEmpty() ? 0 : 1;
}

void QuickImportRecipes()
{
    if (ImportDirectoryPath.isEmpty()) {
        SetInfoBarArea("Headings", "Info",
                       "Cannot open this window until an import path has been selected in the setup menu.", "");
        return;
    }
    if (!OpenSecondaryWindowCheck(QuickImportWindow))
        return;
    if (!OpenQuickImportWindow()) {
        ReportWindowNotOpened("QuickImportRecipes()");
        return;
    }
    const QString title = "Quick import recipe files";
    SecondaryWindowOpened(QuickImportWindow, title);
    SetInfoBarArea("Headings", "Info", title, "");

    const QString folder = QuickImportFolder();
    bool listed = false;
    for (const QString &name : QuickImportFiles(folder, &listed))
        AddGadgetItem(QuickImportList, -1,
                      name + "\n" + QuickImportFormatName(name) + "\n" + ImportDirectoryPath);
    SetGadgetText(QuickImportNoticeField, DeleteAfterImport == 1
                                              ? "Imported files are currently set to be deleted."
                                              : "Imported files are currently set to be kept.");
    // An empty list must not pass for an empty folder: one renamed or
    // deleted since it was chosen is named.
    if (!listed)
        SetInfoBarArea("Headings", "Warn",
                       GetPathSize(folder) == -2
                           ? "The quick-import folder could not be read: " + ImportDirectoryPath
                           : "The quick-import folder was not found: " + ImportDirectoryPath,
                       "");
    ActivateWindow(QuickImportWindow);
    FocusGadget(QuickImportRunButton);
}
