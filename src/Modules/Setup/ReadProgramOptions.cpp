#include "Modules/Custom/Custom.h"
#include "Modules/Generic/Generic.h"
#include "Modules/Setup/ProgramOptionColumns.h"
#include "Modules/Setup/Setup.h"
#include "SkilletBinder_MyDeclarations.h"
#include "Toolkit/Database.h"
#include "Toolkit/Text.h"

void ReadProgramOptions()
{
    if (!RunDatabaseQuery(MasterDatabase, QString("SELECT * FROM Settings WHERE ") + SettingsRowCondition)) {
        SetInfoBarArea("Headings", "Error", "Program settings not loaded: " + GetDatabaseError(),
                       "ReadProgramOptions()");
        return;
    }
    while (FetchNextRow(MasterDatabase)) {
        for (int i = 0; i < ProgramOptionCount; ++i) {
            const ProgramOptionColumn &c = ProgramOptionColumns[i];
            const QString value = GetColumnText(MasterDatabase, i);
            if (c.number)
                *c.number = ParseInteger(value);
            else
                *c.text = KillQuote(value);
        }
        ProgramOptionsLoaded = 1;
    }
    if (!EndDatabaseQuery(MasterDatabase)) {
        SetInfoBarArea("Headings", "Error", "Program settings not loaded: " + GetDatabaseError(),
                       "ReadProgramOptions()");
        return;
    }

    if (!RunDatabaseQuery(MasterDatabase, "SELECT * FROM Dictionary"))
        return;
    DictionaryList.clear();
    while (FetchNextRow(MasterDatabase))
        DictionaryList.append({KillQuote(GetColumnText(MasterDatabase, 0)), KillQuote(GetColumnText(MasterDatabase, 1)),
                               GetColumnText(MasterDatabase, 2)});
    if (!EndDatabaseQuery(MasterDatabase))
        SetInfoBarArea("Headings", "Error", "The dictionary could not be read completely: " + GetDatabaseError(),
                       "ReadProgramOptions()");
}
