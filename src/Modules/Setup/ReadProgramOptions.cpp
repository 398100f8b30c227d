#include "Modules/Custom/Custom.h"
#include "Modules/Generic/Generic.h"
#include "Modules/Setup/ProgramOptionColumns.h"
#include "Modules/Setup/Setup.h"
#include "SkilletBinder_MyDeclarations.h"
#include "Toolkit/Database.h"
#include "Toolkit/Text.h"

void ReadProgramOptions()
{
    if (!RunDatabaseQuery(RecipeDatabase, QString("SELECT * FROM Settings WHERE ") + SettingsRowCondition)) {
        SetInfoBarArea("Headings", "Error", "Program settings not loaded: " + GetDatabaseError(),
                       "ReadProgramOptions()");
        return;
    }
    while (FetchNextRow(RecipeDatabase)) {
        for (int i = 0; i < ProgramOptionCount; ++i) {
            const ProgramOptionColumn &c = ProgramOptionColumns[i];
            const QString value = GetColumnText(RecipeDatabase, i);
            if (c.number)
                *c.number = ParseInteger(value);
            else
                *c.text = KillQuote(value);
        }
        ProgramOptionsLoaded = 1;
    }
    EndDatabaseQuery(RecipeDatabase);

    if (!RunDatabaseQuery(RecipeDatabase, "SELECT * FROM Dictionary"))
        return;
    DictionaryList.clear();
    while (FetchNextRow(RecipeDatabase))
        DictionaryList.append({KillQuote(GetColumnText(RecipeDatabase, 0)), KillQuote(GetColumnText(RecipeDatabase, 1)),
                               GetColumnText(RecipeDatabase, 2)});
    EndDatabaseQuery(RecipeDatabase);
}
