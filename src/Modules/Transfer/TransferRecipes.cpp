#include "Modules/Custom/Custom.h"
#include "Modules/Transfer/Transfer.h"
#include "Modules/Utility/Utility.h"
#include "SkilletBinder_Constants.h"
#include "SkilletBinder_MyDeclarations.h"
#include "SkilletBinder_Windows/SkilletBinder_Windows.h"
#include "Toolkit/Fonts.h"
#include "Toolkit/Gadgets.h"
#include "Toolkit/Windows.h"

#include <QFont>

void TransferRecipes()
{
    if (!OpenSecondaryWindowCheck(TransferWindow))
        return;
    if (!OpenTransferWindow()) {
        ReportWindowNotOpened("TransferRecipes()");
        return;
    }
    const QString title = "Transfer recipes from other databases";
    SecondaryWindowOpened(TransferWindow, title);

    // The recipe-list fonts again, from this window's list: both lists use
    // the same face and size, so the main list keeps its look.
    if (const QFont *listFont = GetFont(GetGadgetFont(TransferList))) {
        ListFontName = listFont->family();
        ListFontSize = qRound(listFont->pointSizeF());
    }
    LoadFontStyled(ListFontStruck, ListFontName, ListFontSize, FontStrikeOut);
    LoadFont(ListFontPlain, ListFontName, ListFontSize);

    RemoveBorders(TransferList);
    RemoveBorders(TransferIngredientList);
    RemoveBorders(TransferInstructionsEditor);
    for (const QString &type : TableRows(SearchTypeTable))
        AddGadgetItem(TransferSearchType, -1, type);
    SetGadgetState(TransferSearchType, 0);
    TransferWindowTitle = GetWindowTitle(TransferWindow);

    SetInfoBarArea("Headings", "Info", title, "");
    ActivateWindow(TransferWindow);
    FocusGadget(TransferOpenButton);
}
