#include "Modules/Custom/Custom.h"
#include "Modules/Generic/Generic.h"
#include "Modules/Setup/ProgramOptionColumns.h"
#include "Modules/Setup/Setup.h"
#include "SkilletBinder_MyDeclarations.h"
#include "Toolkit/Database.h"
#include "Toolkit/Dialogs.h"
#include "Toolkit/Text.h"

#include <QSet>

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

    const bool settingsSaved = RunDatabaseUpdate(MasterDatabase, sql);
    if (!settingsSaved)
        ShowMessageOk("Program settings error", "Program settings not saved: " + GetDatabaseError());

    // Of two lines with one search word the first is kept (the setup window
    // said so when it was saved); every other failure is reported.
    bool dictionarySaved = true;
    QSet<QString> written;
    for (const DictionaryEntry &entry : DictionaryList) {
        if (written.contains(entry.SearchWord))
            continue;
        written.insert(entry.SearchWord);
        if (RunDatabaseUpdateWithValues(MasterDatabase, "INSERT INTO Dictionary(SearchWord, ReplaceWord) VALUES(?, ?)",
                                        {entry.SearchWord, entry.ReplaceWord}))
            continue;
        // A stored search word keeps its row; its replacement may have been
        // edited in the setup window, so bring it up to date.
        if (IsDuplicateError() &&
            RunDatabaseUpdateWithValues(MasterDatabase, "UPDATE Dictionary SET ReplaceWord = ? WHERE SearchWord = ?",
                                        {entry.ReplaceWord, entry.SearchWord}))
            continue;
        dictionarySaved = false;
        SetInfoBarArea("Headings", "Error",
                       "Dictionary line [" + entry.SearchWord + "] not saved: " + GetDatabaseError(),
                       "SaveProgramOptions()");
    }

    if (settingsSaved && dictionarySaved && MessageSave == 1)
        ShowMessageOk("Program settings.", "Program settings were saved successfully.");
}
