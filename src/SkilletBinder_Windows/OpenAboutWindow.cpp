#include "SkilletBinder_Constants.h"
#include "SkilletBinder_Windows/SkilletBinder_Windows.h"
#include "Toolkit/Gadgets.h"
#include "Toolkit/Pictures.h"
#include "Toolkit/Windows.h"

QWidget *OpenAboutWindow()
{
    QWidget *window = OpenOwnedWindow(AboutWindow, 0, 0, 341, 542, QString(),
                                      WindowCentred | WindowCreatedHidden | WindowCaptionClose,
                                      GetWindowHandle(MainWindow));
    if (!window)
        return nullptr;
    SetWindowColour(AboutWindow, WindowBackgroundColour);

    LayoutContainer(AboutLogoContainer, 5, 5, 331, 93);
    CreateImageBox(AboutLogo, 5, 5, 320, 80, GetImageHandle(LogoImage));
    CloseContainer();

    LayoutContainer(AboutTextContainer, 5, 103, 331, 432);
    CreateRichEditor(AboutText, 5, 5, 320, 420, RichEditorWordWrap | RichEditorReadOnly);
    SetGadgetColour(AboutText, ColourKindBackground, FieldBackgroundColour);
    LayoutFont(AboutText, 10);
    CloseContainer();

    SetWindowHidden(AboutWindow, 0);
    return window;
}
