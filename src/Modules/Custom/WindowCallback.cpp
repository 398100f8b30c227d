#include "Modules/Custom/Custom.h"
#include "SkilletBinder_Constants.h"
#include "SkilletBinder_MyDeclarations.h"
#include "Toolkit/Gadgets.h"
#include "Toolkit/Windows.h"

namespace {

// The grey of the panels the check and option boxes sit on.
constexpr int CheckBoxBrush = 0xBFBFBF;

// Check and option boxes drawn on that grey: the advanced find's sort,
// limit, close and OR/AND boxes, the setup options, the export's close and
// OR/AND boxes, and the recipe form's favourite box.
constexpr int CheckBoxBrushGadgets[] = {154, 155, 156, 148, 149, 150, 164, 165, 166,
                                        172, 180, 187, 223, 224, 225, 120};

int RecipeListCellFont(int gadget, int row, int column)
{
    if (gadget != RecipeList)
        return -1;
    // A deleted recipe's title is struck out.
    return column == 0 && GetGadgetItemValue(RecipeList, row) != 0 ? ListFontStruck : ListFontPlain;
}

QRect SnapMovedWindow(int, QRect proposed)
{
    if (ScreenSnap != 1)
        return proposed;
    // The left and top edges are the screen's, 0.
    return SnapRect(proposed, QRect(0, 0, WorkAreaRight, WorkAreaBottom), SnapDistance, SnapActive != 0,
                    WindowSnapFlags);
}

} // namespace

void ApplyCheckBoxBrush()
{
    for (int gadget : CheckBoxBrushGadgets)
        if (GadgetExists(gadget))
            SetGadgetPanelColour(gadget, CheckBoxBrush);
}

void InstallWindowHook()
{
    SetCellFontProvider(RecipeListCellFont);
    SetWindowMoveHandler(SnapMovedWindow);
    ApplyCheckBoxBrush();
}
