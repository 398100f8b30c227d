#include "Modules/Custom/Custom.h"
#include "Modules/Custom/SetListIconEditable.h"
#include "Modules/Setup/Setup.h"
#include "SkilletBinder_Constants.h"
#include "SkilletBinder_MyDeclarations.h"
#include "Toolkit/Gadgets.h"

#include <QSet>

void SaveSetupProgramOptions()
{
    // A cell still being typed in counts as typed.
    CommitOpenCellEdit(SetupDictionaryList);

    DeleteAfterImport = GetGadgetState(SetupDeleteAfterImportBox);
    FixTitleCaseImport = GetGadgetState(SetupFixTitleCaseBox);
    ShowImportCounter = GetGadgetState(SetupShowCounterBox);
    CheckImportDirectory = GetGadgetState(SetupCheckImportDirectoryBox);
    QueryReturnLimit = GetGadgetState(SetupQueryLimitBox);
    CleanBadCharacters = GetGadgetState(SetupCleanBadCharactersBox);
    ImportDirectoryPath = GetGadgetText(SetupFolderField);
    QueryReturnSize = GetGadgetState(SetupQuerySizeSpin);

    const int rows = CountGadgetItems(SetupDictionaryList);
    if (rows > 0) {
        DictionaryList.clear();
        for (int row = 0; row < rows; ++row)
            DictionaryList.append({GetGadgetItemText(SetupDictionaryList, row, 1),
                                   GetGadgetItemText(SetupDictionaryList, row, 2),
                                   GetGadgetItemText(SetupDictionaryList, row, 3)});
    }
    CloseMyWindow(SetupWindow);
    // The table holds one line per search word: the first one is written.
    QSet<QString> words;
    for (const DictionaryEntry &entry : DictionaryList) {
        if (words.contains(entry.SearchWord)) {
            // After the window's own closing report.
            PostInfoBarReport("Warn", "Search word [" + entry.SearchWord +
                                          "] is on more than one dictionary line: only its first line is kept.");
            break;
        }
        words.insert(entry.SearchWord);
    }
}
