#include "SkilletBinder_Constants.h"
#include "SkilletBinder_Windows/SkilletBinder_Windows.h"
#include "Toolkit/Fonts.h"
#include "Toolkit/Gadgets.h"
#include "Toolkit/Pictures.h"
#include "Toolkit/Text.h"
#include "Toolkit/Windows.h"

namespace {

constexpr int PrintImage = 60;
constexpr int PreviewImage = 61;
constexpr int ExitImage = 62;
constexpr int HelpImage = 63;
constexpr int BadgeImage = 64;

} // namespace

QWidget *OpenPrintWindow()
{
    // Owned by the main window so that it stays in front of it.
    QWidget *window = OpenOwnedWindow(PrintWindow, 61, 80, 800, 700, QString(),
                                      WindowCentred | WindowCreatedHidden | WindowCaptionClose,
                                      GetWindowHandle(MainWindow));
    if (!window)
        return nullptr;
    SetWindowColour(PrintWindow, WindowBackgroundColour);

    LayoutContainer(PrintBrowserContainer, 5, 5, 790, 615);
    CreateWebView(PrintView, 5, 5, 780, 602, QString());
    CloseContainer();

    LayoutContainer(PrintButtonsContainer, 5, 624, 144, 70);
    CreateImageButton(PrintPrintButton, 5, 5, 45, 45, GetImageHandle(PrintImage));
    CreateImageButton(PrintPreviewButton, 50, 5, 45, 45, GetImageHandle(PreviewImage));
    CreateImageButton(PrintExitButton, 95, 5, 45, 45, GetImageHandle(ExitImage));
    LayoutLabel(PrintButtonsLabel, 5, 50, 135, 15, "   Print    Preview     Exit", 8);
    CloseContainer();

    LayoutContainer(PrintHelpContainer, 150, 624, 55, 70);
    CreateImageButton(PrintHelpButton, 5, 5, 45, 45, GetImageHandle(HelpImage));
    LayoutLabel(PrintHelpLabel, 5, 50, 45, 15, "    Help", 8);
    CloseContainer();

    LayoutContainer(PrintMessageContainer, 210, 624, 525, 70);
    LayoutField(PrintMessageField, 10, 20, 375, 23, EditFieldNoBorder | EditFieldReadOnly | EditFieldNumeric, 11);
    LayoutField(PrintRecordField, 395, 20, 115, 23, EditFieldNoBorder | EditFieldReadOnly | EditFieldNumeric, 11);
    LayoutLabel(PrintMessageLabel, 10, 46, 500, 20, " Messages" + MakeSpaces(82) + "Record number", 10);
    CloseContainer();

    LayoutContainer(PrintBadgeContainer, 740, 624, 55, 70);
    CreateImageBox(PrintBadge, 10, 15, 32, 32, GetImageHandle(BadgeImage));
    CloseContainer();

    SetWindowHidden(PrintWindow, 0);
    return window;
}
