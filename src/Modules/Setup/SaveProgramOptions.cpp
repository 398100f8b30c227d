#include "Modules/Generic/Generic.h"
#include "Modules/Setup/ProgramOptionColumns.h"
#include "Modules/Setup/Setup.h"
#include "SkilletBinder_MyDeclarations.h"
#include "Toolkit/Database.h"
#include "Toolkit/Dialogs.h"
#include "Toolkit/Text.h"

#include <sqlite3.h>

void SaveProgramOptions()
{
    // Options that were never read hold only built-in zeros: writing them
    // would wipe the stored settings.
    if (!ProgramOptionsLoaded)
        return;

    QString sql = "UPDATE Settings SET";
    for (const ProgramOptionColumn &c : ProgramOptionColumns)
        sql += c.piece + (c.number ? FormatInteger(*c.number) : RepQuote(*c.text));
    sql += QString("'  Where ") + SettingsRowCondition;

    if (RunDatabaseUpdate(RecipeDatabase, sql)) {
        if (MessageSave == 1)
            ShowMessageOk("Program settings.", "Program settings were saved successfully.");
    } else {
        ShowMessageOk("Program settings error", "Program settings not saved: " + GetDatabaseError());
    }

    for (const DictionaryEntry &entry : DictionaryList) {
        if (RunDatabaseUpdateWithValues(RecipeDatabase, "INSERT INTO Dictionary(SearchWord, ReplaceWord) VALUES(?, ?)",
                                        {entry.SearchWord, entry.ReplaceWord}))
            continue;
        // A stored search word keeps its row; its replacement may have been
        // edited in the setup window, so bring it up to date.
        if (GetDatabaseErrorCode() == SQLITE_CONSTRAINT_UNIQUE)
            RunDatabaseUpdateWithValues(RecipeDatabase, "UPDATE Dictionary SET ReplaceWord = ? WHERE SearchWord = ?",
                                        {entry.ReplaceWord, entry.SearchWord});
    }
}
