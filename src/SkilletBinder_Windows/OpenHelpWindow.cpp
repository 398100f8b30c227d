#include "SkilletBinder_Constants.h"
#include "SkilletBinder_Windows/SkilletBinder_Windows.h"
#include "Toolkit/Gadgets.h"
#include "Toolkit/Pictures.h"
#include "Toolkit/Windows.h"

namespace {

constexpr int FindImage = 69;
constexpr int ExitImage = 70;
constexpr int PrintImage = 71;
constexpr int BadgeImage = 72;

void ImageButton(int gadget, int x, int picture)
{
    CreateImageButton(gadget, x, 5, 45, 45, GetImageHandle(picture));
}

} // namespace

QWidget *OpenHelpWindow(int askingWindow)
{
    // Owned by the window that asked: in front of it, beside it where the
    // screen has room, and below any dialog that window opens later.
    QWidget *window = OpenOwnedWindow(HelpWindow, 0, 0, 650, 650, QString(),
                                      WindowCentred | WindowBesideOwner | WindowCreatedHidden | WindowCaptionClose,
                                      GetWindowHandle(askingWindow));
    if (!window)
        return nullptr;
    SetWindowColour(HelpWindow, WindowBackgroundColour);

    LayoutContainer(HelpTextContainer, 5, 5, 640, 565);
    CreateRichEditor(HelpText, 5, 5, 630, 555, RichEditorWordWrap | RichEditorReadOnly);
    SetGadgetColour(HelpText, ColourKindBackground, FieldBackgroundColour);
    LayoutFont(HelpText, 10);
    CloseContainer();

    LayoutContainer(HelpButtonsContainer, 5, 575, 100, 70);
    ImageButton(HelpFindButton, 5, FindImage);
    ImageButton(HelpExitButton, 50, ExitImage);
    LayoutLabel(HelpButtonsLabel, 5, 50, 90, 15, "    Find        Exit", 8);
    CloseContainer();

    LayoutContainer(HelpPrintContainer, 110, 575, 55, 70);
    ImageButton(HelpPrintButton, 5, PrintImage);
    LayoutLabel(HelpPrintLabel, 5, 50, 45, 15, "   Print", 8);
    CloseContainer();

    LayoutContainer(HelpSearchContainer, 170, 575, 415, 70);
    LayoutField(HelpSearchField, 5, 20, 403, 25, EditFieldNoBorder);
    LayoutLabel(HelpSearchLabel, 5, 50, 403, 15,
                "Type in the help text that you are searching for and press ENTER to start...", 8);
    CloseContainer();

    LayoutContainer(HelpBadgeContainer, 590, 575, 55, 70);
    CreateImageBox(HelpBadge, 10, 15, 32, 32, GetImageHandle(BadgeImage));
    CloseContainer();

    SetWindowHidden(HelpWindow, 0);
    return window;
}
