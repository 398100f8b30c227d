#include "SkilletBinder_Constants.h"
#include "SkilletBinder_Windows/SkilletBinder_Windows.h"
#include "Toolkit/Fonts.h"
#include "Toolkit/Gadgets.h"
#include "Toolkit/Pictures.h"
#include "Toolkit/Text.h"
#include "Toolkit/Windows.h"

namespace {

constexpr int ExportImage = 65;
constexpr int ExitImage = 66;
constexpr int HelpImage = 67;
constexpr int BadgeImage = 68;

// Check boxes and option buttons sit on the panel colour like the labels.
void PanelChoice(int gadget)
{
    SetGadgetColour(gadget, ColourKindBackground, PanelBackgroundColour);
    LayoutFont(gadget, 9);
}

} // namespace

QWidget *OpenExportWindow()
{
    QWidget *window = OpenOwnedWindow(ExportWindow, 64, 72, 650, 145, QString(),
                                      WindowCreatedHidden | WindowCaptionClose | WindowCentred,
                                      GetWindowHandle(MainWindow));
    if (!window)
        return nullptr;
    SetWindowColour(ExportWindow, WindowBackgroundColour);

    LayoutContainer(ExportSearchContainer, 5, 5, 640, 60);
    CreateComboBox(ExportSearchType, 10, 5, 140, 25);
    LayoutFont(ExportSearchType, 10);
    CreateComboBox(ExportSearchField, 155, 5, 140, 25);
    LayoutFont(ExportSearchField, 10);
    LayoutField(ExportSearchText, 300, 5, 325, 25, EditFieldNoBorder);
    LayoutLabel(ExportSearchLabel, 10, 35, 575, 15,
                "  SQL search type......." + MakeSpaces(12) + "SQL search field....." + MakeSpaces(13)
                    + "SQL search text.......",
                8);
    CloseContainer();

    LayoutContainer(ExportButtonsContainer, 5, 70, 100, 70);
    CreateImageButton(ExportRunButton, 5, 5, 45, 45, GetImageHandle(ExportImage));
    CreateImageButton(ExportExitButton, 50, 5, 45, 45, GetImageHandle(ExitImage));
    // Longer than the label: only its start shows.
    LayoutLabel(ExportButtonsLabel, 5, 50, 90, 15,
                "  Export     Exit" + MakeSpaces(65) + "Record number" + MakeSpaces(22) + "Exit", 8);
    CloseContainer();

    LayoutContainer(ExportHelpContainer, 110, 70, 55, 70);
    CreateImageButton(ExportHelpButton, 5, 5, 45, 45, GetImageHandle(HelpImage));
    LayoutLabel(ExportHelpLabel, 5, 50, 45, 15, "    Help", 8);
    CloseContainer();

    LayoutContainer(ExportOptionsContainer, 170, 70, 415, 70);
    CreateCheckBox(ExportCloseBox, 5, 7, 185, 20, " Close after Return pressed", CheckBoxFlat);
    PanelChoice(ExportCloseBox);
    CreateOptionButton(ExportOrOption, 5, 26, 185, 20, "Search item 1 OR item 2");
    PanelChoice(ExportOrOption);
    // The end of the caption heads the file-type chooser beside it.
    CreateOptionButton(ExportAndOption, 5, 47, 399, 16, "Search for item 1 AND item 2   Select export file type ");
    PanelChoice(ExportAndOption);
    CreateComboBox(ExportFileType, 195, 20, 210, 25);
    LayoutFont(ExportFileType, 10);
    CloseContainer();

    LayoutContainer(ExportBadgeContainer, 590, 70, 55, 70);
    CreateImageBox(ExportBadge, 10, 15, 32, 32, GetImageHandle(BadgeImage));
    CloseContainer();

    SetWindowHidden(ExportWindow, 0);
    return window;
}
