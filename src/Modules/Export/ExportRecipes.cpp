#include "Modules/Custom/Custom.h"
#include "Modules/Export/Export.h"
#include "Modules/Utility/Utility.h"
#include "SkilletBinder_Constants.h"
#include "SkilletBinder_MyDeclarations.h"
#include "SkilletBinder_Windows/SkilletBinder_Windows.h"
#include "Toolkit/Gadgets.h"
#include "Toolkit/Windows.h"

namespace {

// A combo box filled from the rows and set to the stored row; a stored row
// out of range (an old or edited settings row) selects the first one, so
// the query never goes without a search type or field.
void FillCombo(int gadget, const QStringList &rows, qint64 stored)
{
    for (const QString &row : rows)
        AddGadgetItem(gadget, -1, row);
    SetGadgetState(gadget, stored >= 0 && stored < rows.size() ? stored : 0);
}

} // namespace

void ExportRecipes()
{
    if (!OpenSecondaryWindowCheck(ExportWindow))
        return;
    if (!OpenExportWindow()) {
        ReportWindowNotOpened("ExportRecipes()");
        return;
    }
    SecondaryWindowOpened(ExportWindow, "Export SkilletBinder recipes");

    FillCombo(ExportSearchType, TableRows(SearchTypeTable), ExportWindowFindType);
    FillCombo(ExportSearchField, TableRows(FieldNameTable), ExportWindowFindField);
    for (const QString &type : TableRows(FileTypeTable))
        if (type.contains("(*.sbxml)") || type.contains("(*.txt)"))
            AddGadgetItem(ExportFileType, -1, type);
    SetGadgetState(ExportFileType, 0);

    SetGadgetText(ExportSearchText, ExportWindowFindText);
    const int end = int(ExportWindowFindText.size());
    SetEditSelection(ExportSearchText, end, end);
    SetGadgetState(ExportCloseBox, ExportWindowCloseMode);
    if (ExportWindowFindMode == 0)
        SetGadgetState(ExportOrOption, 1);
    else if (ExportWindowFindMode == 1)
        SetGadgetState(ExportAndOption, 1);

    SetInfoBarArea("Headings", "Info", "Export SkilletBinder recipes", "");
    ActivateWindow(ExportWindow);
    FocusGadget(ExportSearchText);
}
