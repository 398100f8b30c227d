#include "Modules/Custom/Custom.h"
#include "Modules/Utility/AdvancedFind.h"
#include "Modules/Utility/Utility.h"
#include "SkilletBinder_Constants.h"
#include "SkilletBinder_MyDeclarations.h"
#include "SkilletBinder_Windows/SkilletBinder_Windows.h"
#include "Toolkit/Gadgets.h"
#include "Toolkit/Windows.h"

void FindRecipe()
{
    if (!OpenSecondaryWindowCheck(FindWindow))
        return;
    if (!OpenFindWindow()) {
        ReportWindowNotOpened("FindRecipe()");
        return;
    }
    SecondaryWindowOpened(FindWindow, "Find recipes, advanced mode.");

    for (const QString &type : TableRows(SearchTypeTable))
        AddGadgetItem(FindTypeCombo, -1, type);
    SetGadgetState(FindTypeCombo, FindWindowFindType);
    const QStringList fields = TableRows(FieldNameTable);
    for (const QString &field : fields)
        AddGadgetItem(FindFieldCombo, -1, field);
    SetGadgetState(FindFieldCombo, FindWindowFindField);
    SetGadgetText(FindTextField, FindWindowFindText);
    SetEditSelection(FindTextField, int(FindWindowFindText.size()), int(FindWindowFindText.size()));
    for (qsizetype i = 1; i < fields.size(); ++i)
        AddGadgetItem(FindSortCombo, -1, fields[i]);
    SetGadgetState(FindSortCombo, FindWindowSortField);
    if (FindWindowSortDirection == 0)
        SetGadgetState(FindAscendingOption, 1);
    else if (FindWindowSortDirection == 1)
        SetGadgetState(FindDescendingOption, 1);
    SetGadgetState(FindLimitBox, FindWindowQueryReturnLimit);
    SetGadgetState(FindLimitSpin, FindWindowQueryReturnSize);
    SetGadgetState(FindCloseBox, FindWindowCloseMode);
    if (FindWindowFindMode == 0)
        SetGadgetState(FindOrOption, 1);
    else if (FindWindowFindMode == 1)
        SetGadgetState(FindAndOption, 1);

    SetInfoBarArea("Headings", "Info", "Find recipes, advanced mode.", "");
    ActivateWindow(FindWindow);
    FocusGadget(FindTextField);
}
