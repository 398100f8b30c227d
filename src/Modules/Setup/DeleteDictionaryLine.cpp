#include "Modules/Custom/Custom.h"
#include "Modules/Custom/SetListIconEditable.h"
#include "Modules/Setup/Setup.h"
#include "SkilletBinder_Constants.h"
#include "SkilletBinder_MyDeclarations.h"
#include "Toolkit/Database.h"
#include "Toolkit/Gadgets.h"

void DeleteDictionaryLine()
{
    CommitOpenCellEdit(SetupDictionaryList);
    const int row = int(GetGadgetState(SetupDictionaryList));
    if (row < 0) {
        SetInfoBarArea("Headings", "Info", "There is no current line selected to delete.", "");
        return;
    }
    const QString record = GetGadgetItemText(SetupDictionaryList, row, 3);
    // The record number comes from the table; only a whole number is one.
    bool isNumber = false;
    const qint64 number = record.trimmed().toLongLong(&isNumber);
    if (!isNumber) {
        SetInfoBarArea("Headings", "Warn", "There was no record number found on the current line to delete.", "");
        return;
    }
    const QString searchWord = GetGadgetItemText(SetupDictionaryList, row, 1);
    // The dictionary stays in the program's own file whichever recipes are open.
    if (!RunDatabaseUpdateWithValues(MasterDatabase, "DELETE FROM Dictionary WHERE Record = CAST(? AS INTEGER)",
                                     {QString::number(number)})) {
        // The line stays in the grid: it is still in the table and the list.
        SetInfoBarArea("Headings", "Error", "Could not delete the item from the dictionary. " + GetDatabaseError(),
                       "DeleteDictionaryLine()");
        return;
    }
    RemoveGadgetItem(SetupDictionaryList, row);
    DictionaryList.removeIf([&record](const DictionaryEntry &entry) { return entry.Record == record; });
    SetInfoBarArea("Headings", "Info", "Search character [" + searchWord + "] deleted from dictionary.", "");
}
