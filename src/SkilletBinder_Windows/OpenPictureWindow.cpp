#include "SkilletBinder_Constants.h"
#include "SkilletBinder_Windows/SkilletBinder_Windows.h"
#include "Toolkit/Gadgets.h"
#include "Toolkit/Windows.h"

QWidget *OpenPictureWindow()
{
    QWidget *window = OpenOwnedWindow(PictureWindow, 60, 75, 800, 600, QString(),
                                      WindowCentred | WindowCreatedHidden | WindowCaptionClose,
                                      GetWindowHandle(MainWindow));
    if (!window)
        return nullptr;
    SetWindowColour(PictureWindow, WindowBackgroundColour);

    LayoutContainer(PictureViewContainer, 5, 5, 790, 590);
    // The picture is shown as an image, placed and sized by the viewer.
    CreateImageBox(PictureView, 5, 5, 780, 580, 0);
    CloseContainer();

    SetWindowHidden(PictureWindow, 0);
    return window;
}
