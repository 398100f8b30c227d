#include "SkilletBinder_Constants.h"
#include "SkilletBinder_Windows/SkilletBinder_Windows.h"
#include "Toolkit/Gadgets.h"
#include "Toolkit/Windows.h"

QWidget *OpenImportReportWindow()
{
    QWidget *window = OpenOwnedWindow(ImportProgressWindow, 80, 80, 560, 55, QString(),
                                      WindowCentred | WindowCreatedHidden, GetWindowHandle(MainWindow));
    if (!window)
        return nullptr;
    SetWindowColour(ImportProgressWindow, WindowBackgroundColour);

    LayoutContainer(ImportReportContainer, 5, 5, 550, 45);
    LayoutLabel(ImportReportLabel, 10, 15, 35, 20, "Title", 10, LabelCentred);
    LayoutField(ImportReportTitle, 50, 10, 405, 25, EditFieldReadOnly | EditFieldNoBorder);
    LayoutField(ImportReportRecord, 460, 10, 80, 25, EditFieldReadOnly | EditFieldNoBorder);
    CloseContainer();

    SetWindowHidden(ImportProgressWindow, 0);
    return window;
}
