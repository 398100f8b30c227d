#include "Modules/Database/Database.h"

#include "Modules/Custom/Custom.h"
#include "SkilletBinder_MyDeclarations.h"
#include "Toolkit/Database.h"
#include "Toolkit/Dates.h"
#include "Toolkit/Dialogs.h"
#include "Toolkit/Files.h"

namespace {

void ReportNotBackedUp(const QString &why)
{
    SetInfoBarArea("Headings", "Error", "The database could not be backed up, program or disk error: " + why + ".",
                   "BackupRecipes()");
}

// Why the copy could not be written where it goes, "" when nothing there is
// in its way: the database layer would only say that it could not open a
// file, which reads as if the recipe database were the fault. The reason
// comes before the path, which a narrow bar cuts first.
QString WhyTargetCannotBeWritten(const QString &target)
{
    if (GetPathSize(BackupDirectory) != -2)
        return "the folder is missing: " + BackupDirectory;
    const QString why = WhyFileCannotBeReplaced(target);
    return why.isEmpty() ? QString() : why + ": " + target;
}

} // namespace

void BackupRecipes()
{
    const QString day = DayNames.value(GetDateWeekday(GetCurrentDate()));
    const QString target = BackupDirectory + GetFileNamePart(DatabaseFile) + "." + day.left(3);

    // Only a plain file is copied: opening a pipe would wait for a writer
    // for good, and a device would give an empty database for a backup.
    if (const QString why = WhyFileCannotBeRead(DatabaseFile); !why.isEmpty()) {
        ReportNotBackedUp(why + ": " + DatabaseFile);
        return;
    }
    // A consistent copy even while the program or another one writes: a
    // byte copy taken mid-transaction would be a damaged database.
    if (!BackupDatabaseFile(DatabaseFile, target)) {
        // The database's own reason ("database is locked") unless the
        // target was the trouble.
        const QString databaseReason = GetDatabaseError();
        const QString targetReason = WhyTargetCannotBeWritten(target);
        ReportNotBackedUp(targetReason.isEmpty() ? databaseReason : targetReason);
        return;
    }
    const bool settings = BackupSettings(BackupDirectory + "SkilletBinderSettings.sbxml", "SELECT * FROM Settings",
                                         "RecipeSettings", "SettingsItem");
    const bool dictionary = BackupSettings(BackupDirectory + "SkilletBinderDictionary.sbxml",
                                           "SELECT * FROM Dictionary", "RecipeDictionary", "DictionaryItem");
    if (!settings || !dictionary) {
        // The writer's own report names what failed; this one must not
        // read as a success.
        SetInfoBarArea("Headings", "Error",
                       "The database has been backed up to " + target +
                           ", but the settings or the dictionary could not be written.",
                       "BackupRecipes()");
        return;
    }
    SetInfoBarArea("Headings", "Info", "The database has been backed up to " + target, "");
    ShowMessageBox("Recipe backup", "The database has been backed up to:\r\n\r\n" + target,
                   MessageBoxIconInformation);
}
