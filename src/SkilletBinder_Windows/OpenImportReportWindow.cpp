#include "SkilletBinder_Constants.h"
#include "SkilletBinder_Windows/SkilletBinder_Windows.h"
#include "Toolkit/Fonts.h"
#include "Toolkit/Gadgets.h"
#include "Toolkit/Windows.h"

QWidget *OpenImportReportWindow()
{
    QWidget *window = OpenOwnedWindow(ImportProgressWindow, 80, 80, 560, 55, QString(),
                                      WindowCentred | WindowCreatedHidden, GetWindowHandle(MainWindow));
    if (!window)
        return nullptr;
    SetWindowColour(ImportProgressWindow, 0xA2A2A2);

    CreateContainer(ImportReportContainer, 5, 5, 550, 45, ContainerThinBorder);
    SetGadgetColour(ImportReportContainer, ColourKindBackground, 0xBFBFBF);
    CreateLabelWithFlags(ImportReportLabel, 10, 15, 35, 20, "Title", LabelCentred);
    SetGadgetColour(ImportReportLabel, ColourKindBackground, 0xBFBFBF);
    CreateEditField(ImportReportTitle, 50, 10, 405, 25, QString(), EditFieldReadOnly | EditFieldNoBorder);
    SetGadgetColour(ImportReportTitle, ColourKindBackground, 0xDBDBDB);
    CreateEditField(ImportReportRecord, 460, 10, 80, 25, QString(), EditFieldReadOnly | EditFieldNoBorder);
    SetGadgetColour(ImportReportRecord, ColourKindBackground, 0xDBDBDB);
    for (int gadget : {ImportReportLabel, ImportReportTitle, ImportReportRecord}) {
        LoadFont(gadget, "Comic Sans MS", 10);
        SetGadgetFont(gadget, GetFontHandle(gadget));
    }
    CloseContainer();

    SetWindowHidden(ImportProgressWindow, 0);
    return window;
}
