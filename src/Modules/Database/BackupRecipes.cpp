#include "Modules/Database/Database.h"

#include "Modules/Custom/Custom.h"
#include "SkilletBinder_MyDeclarations.h"
#include "Toolkit/Database.h"
#include "Toolkit/Dates.h"
#include "Toolkit/Dialogs.h"
#include "Toolkit/Files.h"

void BackupRecipes()
{
    const QString day = DayNames.value(GetDateWeekday(GetCurrentDate()));
    const QString target = BackupDirectory + GetFileNamePart(DatabaseFile) + "." + day.left(3);

    // A consistent copy even while the program or another one writes: a
    // byte copy taken mid-transaction would be a damaged database.
    if (!BackupDatabaseFile(DatabaseFile, target)) {
        SetInfoBarArea("Headings", "Error", "The database could not be backed up, program or disk error.",
                       "BackupRecipes()");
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
