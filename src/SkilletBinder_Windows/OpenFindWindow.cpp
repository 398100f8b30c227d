#include "SkilletBinder_Constants.h"
#include "SkilletBinder_Windows/SkilletBinder_Windows.h"
#include "Toolkit/Fonts.h"
#include "Toolkit/Gadgets.h"
#include "Toolkit/Pictures.h"
#include "Toolkit/Text.h"
#include "Toolkit/Windows.h"

namespace {

constexpr int FindImage = 49;
constexpr int ExitImage = 50;
constexpr int HelpImage = 51;
constexpr int BadgeImage = 52;
// The limit goes up to the most rows a recipe list holds.
constexpr int LargestLimit = 500;

void PanelGadget(int gadget, int size)
{
    SetGadgetColour(gadget, ColourKindBackground, PanelBackgroundColour);
    LayoutFont(gadget, size);
}

} // namespace

QWidget *OpenFindWindow()
{
    // Owned by the main window so that it stays in front of it.
    QWidget *window = OpenOwnedWindow(FindWindow, 122, 77, 600, 210, QString(),
                                      WindowCentred | WindowCreatedHidden | WindowCaptionClose,
                                      GetWindowHandle(MainWindow));
    if (!window)
        return nullptr;
    SetWindowColour(FindWindow, WindowBackgroundColour);

    LayoutContainer(FindSearchContainer, 5, 5, 590, 60);
    CreateComboBox(FindTypeCombo, 10, 5, 140, 25);
    LayoutFont(FindTypeCombo, 10);
    CreateComboBox(FindFieldCombo, 155, 5, 140, 25);
    LayoutFont(FindFieldCombo, 10);
    LayoutField(FindTextField, 300, 5, 280, 25, EditFieldNoBorder);
    LayoutLabel(FindSearchLabel, 10, 35, 530, 15,
                "  SQL search type.......            SQL search field.....             SQL search text.......", 8);
    CloseContainer();

    LayoutContainer(FindSortContainer, 5, 70, 590, 60);
    CreateComboBox(FindSortCombo, 10, 5, 140, 25);
    LayoutFont(FindSortCombo, 10);
    CreateOptionButton(FindAscendingOption, 160, 5, 15, 20, QString());
    PanelGadget(FindAscendingOption, 10);
    CreateOptionButton(FindDescendingOption, 255, 5, 15, 20, QString());
    PanelGadget(FindDescendingOption, 10);
    CreateCheckBox(FindLimitBox, 355, 10, 15, 15, QString(), CheckBoxFlat);
    PanelGadget(FindLimitBox, 10);
    CreateSpinBox(FindLimitSpin, 520, 5, 60, 25, 0, LargestLimit);
    SetGadgetColour(FindLimitSpin, ColourKindBackground, PanelBackgroundColour);
    LayoutLabel(FindSortLabel, 10, 35, 570, 15,
                "  SQL sort field.......                Sort ASCending.   Sort DEScending..  Limit the number of "
                "results..       Limit to...",
                8);
    CloseContainer();

    LayoutContainer(FindButtonsContainer, 5, 135, 100, 70);
    CreateImageButton(FindFindButton, 5, 5, 45, 45, GetImageHandle(FindImage));
    CreateImageButton(FindExitButton, 50, 5, 45, 45, GetImageHandle(ExitImage));
    // Longer than the label: only its start shows.
    LayoutLabel(FindButtonsLabel, 5, 50, 90, 15,
                "    Find       Exit" + MakeSpaces(65) + "Record number" + MakeSpaces(22) + "Exit", 8);
    CloseContainer();

    LayoutContainer(FindHelpContainer, 110, 135, 55, 70);
    CreateImageButton(FindHelpButton, 5, 5, 45, 45, GetImageHandle(HelpImage));
    LayoutLabel(FindHelpLabel, 5, 50, 45, 15, "    Help", 8);
    CloseContainer();

    LayoutContainer(FindOptionsContainer, 170, 135, 365, 70);
    CreateCheckBox(FindCloseBox, 5, 5, 355, 20, " Close the find window after the Return key is pressed.",
                   CheckBoxFlat);
    PanelGadget(FindCloseBox, 9);
    CreateOptionButton(FindOrOption, 5, 26, 355, 20, "Search for item 1 OR item 2 OR item 3 OR item 4 etc.");
    PanelGadget(FindOrOption, 9);
    CreateOptionButton(FindAndOption, 5, 47, 355, 20, "Search for item 1 AND item 2 AND item 3 AND item 4 etc.");
    PanelGadget(FindAndOption, 9);
    CloseContainer();

    LayoutContainer(FindBadgeContainer, 540, 135, 55, 70);
    CreateImageBox(FindBadge, 10, 15, 32, 32, GetImageHandle(BadgeImage));
    CloseContainer();

    SetWindowHidden(FindWindow, 0);
    return window;
}
