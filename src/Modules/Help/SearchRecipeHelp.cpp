#include "Modules/Help/Help.h"
#include "Modules/RtfTools/RtfTools.h"
#include "SkilletBinder_Constants.h"
#include "Toolkit/Gadgets.h"
#include "Toolkit/Windows.h"

void SearchRecipeHelp()
{
    const QString text = GetGadgetText(HelpSearchField);
    if (CountGadgetItems(HelpText) > 0) {
        Editor_ClearBackgroundColour(HelpText);
        // Every occurrence, however many there are; each search starts
        // after the one before.
        int found = 0;
        int first = -1;
        while (Editor_SearchText(HelpText, text, 1)) {
            Editor_BackgroundColour(HelpText, MakeColour(0, 255, 127));
            if (found++ == 0)
                GetEditSelection(HelpText, &first, nullptr);
        }
        // The caret rests at the first place found, which scrolls it into
        // view, with no selection hiding its colour.
        SetEditSelection(HelpText, first < 0 ? 0 : first, first < 0 ? 0 : first);
    }
    FocusGadget(HelpSearchField);
}
