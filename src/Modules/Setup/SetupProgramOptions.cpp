#include "Modules/Custom/Custom.h"
#include "Modules/Custom/SetListIconEditable.h"
#include "Modules/Setup/Setup.h"
#include "SkilletBinder_Constants.h"
#include "SkilletBinder_MyDeclarations.h"
#include "SkilletBinder_Windows/SkilletBinder_Windows.h"
#include "Toolkit/Gadgets.h"
#include "Toolkit/Windows.h"

namespace {

constexpr int DictionaryRowColour = 0xA9A9A9;

} // namespace

void ColourDictionaryRow(int row)
{
    SetGadgetItemColour(SetupDictionaryList, row, ColourKindBackground, DictionaryRowColour);
}

void SetupProgramOptions()
{
    if (!OpenSecondaryWindowCheck(SetupWindow))
        return;
    if (!OpenSetupWindow()) {
        ReportWindowNotOpened("SetupProgramOptions()");
        return;
    }
    const QString title = "Change SkilletBinder settings";
    SecondaryWindowOpened(SetupWindow, title);
    SetListIconEditable(SetupDictionaryList);

    SetGadgetState(SetupDeleteAfterImportBox, DeleteAfterImport != 0);
    SetGadgetState(SetupFixTitleCaseBox, FixTitleCaseImport != 0);
    SetGadgetState(SetupShowCounterBox, ShowImportCounter != 0);
    SetGadgetState(SetupCheckImportDirectoryBox, CheckImportDirectory != 0);
    SetGadgetState(SetupQueryLimitBox, QueryReturnLimit != 0);
    SetGadgetState(SetupCleanBadCharactersBox, CleanBadCharacters != 0);
    SetGadgetText(SetupFolderField, ImportDirectoryPath);
    SetGadgetState(SetupQuerySizeSpin, QueryReturnSize);

    ClearGadgetItems(SetupDictionaryList);
    for (const DictionaryEntry &entry : DictionaryList) {
        // Cell by cell: a word may hold any character, a line feed too.
        AddGadgetItem(SetupDictionaryList, -1, QString());
        const int row = CountGadgetItems(SetupDictionaryList) - 1;
        SetGadgetItemText(SetupDictionaryList, row, entry.SearchWord, 1);
        SetGadgetItemText(SetupDictionaryList, row, entry.ReplaceWord, 2);
        SetGadgetItemText(SetupDictionaryList, row, entry.Record, 3);
        ColourDictionaryRow(row);
    }

    SetInfoBarArea("Headings", "Info", title, "");
    ActivateWindow(SetupWindow);
    FocusGadget(SetupDeleteAfterImportBox);
}
