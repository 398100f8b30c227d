#include "SkilletBinder_Constants.h"
#include "SkilletBinder_Windows/SkilletBinder_Windows.h"
#include "Toolkit/Fonts.h"
#include "Toolkit/Gadgets.h"
#include "Toolkit/Pictures.h"
#include "Toolkit/Text.h"
#include "Toolkit/Windows.h"

namespace {

constexpr int ImportImage = 77;
constexpr int ExitImage = 78;
constexpr int TagAllImage = 79;
constexpr int HelpImage = 80;
constexpr int BadgeImage = 81;

} // namespace

QWidget *OpenQuickImportWindow()
{
    QWidget *window = OpenOwnedWindow(QuickImportWindow, 0, 0, 650, 650, QString(),
                                      WindowCreatedHidden | WindowCaptionClose | WindowCentred,
                                      GetWindowHandle(MainWindow));
    if (!window)
        return nullptr;
    SetWindowColour(QuickImportWindow, WindowBackgroundColour);

    LayoutContainer(QuickImportListContainer, 5, 5, 640, 565);
    CreateColumnList(QuickImportList, 5, 5, 630, 555, "Title", 480,
                     ColumnListFullRowSelect | ColumnListGridLines | ColumnListNoHeaders
                         | ColumnListAlwaysShowSelection | ColumnListCheckBoxes);
    AddListColumn(QuickImportList, 1, "Filetype", 120);
    AddListColumn(QuickImportList, 2, "FilePath", 0);
    SetGadgetColour(QuickImportList, ColourKindBackground, FieldBackgroundColour);
    LayoutFont(QuickImportList, 10);
    CloseContainer();

    LayoutContainer(QuickImportButtonsContainer, 5, 575, 100, 70);
    CreateImageButton(QuickImportRunButton, 5, 5, 45, 45, GetImageHandle(ImportImage));
    CreateImageButton(QuickImportExitButton, 50, 5, 45, 45, GetImageHandle(ExitImage));
    // Longer than the label: only its start shows.
    LayoutLabel(QuickImportButtonsLabel, 5, 50, 90, 15,
                "  Import     Exit" + MakeSpaces(65) + "Record number" + MakeSpaces(22) + "Exit", 8);
    CloseContainer();

    LayoutContainer(QuickImportTagContainer, 110, 575, 55, 70);
    CreateImageButton(QuickImportTagButton, 5, 5, 45, 45, GetImageHandle(TagAllImage));
    LayoutLabel(QuickImportTagLabel, 5, 50, 45, 15, "  Tag all", 8);
    CloseContainer();

    LayoutContainer(QuickImportHelpContainer, 170, 575, 55, 70);
    CreateImageButton(QuickImportHelpButton, 5, 5, 45, 45, GetImageHandle(HelpImage));
    LayoutLabel(QuickImportHelpLabel, 5, 50, 43, 15, "    Help", 8);
    CloseContainer();

    LayoutContainer(QuickImportMessageContainer, 230, 575, 355, 70);
    LayoutField(QuickImportProgressField, 5, 5, 343, 20, EditFieldReadOnly | EditFieldNoBorder);
    LayoutField(QuickImportNoticeField, 5, 30, 343, 20, EditFieldReadOnly | EditFieldNoBorder);
    LayoutLabel(QuickImportMessageLabel, 5, 50, 343, 15, "Messages", 8);
    CloseContainer();

    LayoutContainer(QuickImportBadgeContainer, 590, 575, 55, 70);
    CreateImageBox(QuickImportBadge, 10, 15, 32, 32, GetImageHandle(BadgeImage));
    CloseContainer();

    SetWindowHidden(QuickImportWindow, 0);
    return window;
}
