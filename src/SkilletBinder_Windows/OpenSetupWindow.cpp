#include "SkilletBinder_Constants.h"
#include "SkilletBinder_Windows/SkilletBinder_Windows.h"
#include "Toolkit/Fonts.h"
#include "Toolkit/Gadgets.h"
#include "Toolkit/Pictures.h"
#include "Toolkit/Text.h"
#include "Toolkit/Windows.h"

namespace {

constexpr int AddLineImage = 53;
constexpr int DeleteLineImage = 54;
constexpr int SaveImage = 55;
constexpr int ExitImage = 56;
constexpr int BadgeImage = 57;
constexpr int HelpImage = 58;
constexpr int FolderImage = 59;

void OptionBox(int gadget, int x, int y, int width, const QString &text)
{
    CreateCheckBox(gadget, x, y, width, 20, text, CheckBoxFlat);
    SetGadgetColour(gadget, ColourKindBackground, PanelBackgroundColour);
    LayoutFont(gadget, 10);
}

void ImageButton(int gadget, int x, int picture)
{
    CreateImageButton(gadget, x, 5, 45, 45, GetImageHandle(picture));
}

} // namespace

QWidget *OpenSetupWindow()
{
    QWidget *window = OpenOwnedWindow(SetupWindow, 70, 80, 500, 645, QString(),
                                      WindowCentred | WindowCreatedHidden | WindowCaptionClose,
                                      GetWindowHandle(MainWindow));
    if (!window)
        return nullptr;
    SetWindowColour(SetupWindow, WindowBackgroundColour);

    LayoutContainer(SetupImportContainer, 5, 5, 490, 160);
    OptionBox(SetupDeleteAfterImportBox, 10, 10, 470, "Delete the recipe file on disk after being processed.");
    OptionBox(SetupFixTitleCaseBox, 10, 40, 470, "Fix recipe titles to proper case during an import session.");
    OptionBox(SetupShowCounterBox, 10, 70, 470, "Show the recipe total counter during an import session.");
    OptionBox(SetupCheckImportDirectoryBox, 10, 100, 470,
              "Check the multiple recipe file type import directory at program startup.");
    CreateImageButton(SetupFolderButton, 10, 128, 22, 22, GetImageHandle(FolderImage));
    CreateEditField(SetupFolderField, 40, 130, 440, 20, QString(), EditFieldReadOnly | EditFieldNoBorder);
    LayoutFont(SetupFolderField, 10);
    CloseContainer();

    LayoutContainer(SetupListSizeContainer, 5, 170, 490, 40);
    OptionBox(SetupQueryLimitBox, 10, 10, 400, "Limit the number of records returned during a search to >>>>>");
    // Up to the list's own limit, so a stored 500 survives a Save.
    CreateSpinBox(SetupQuerySizeSpin, 420, 5, 60, 25, 0, 500);
    SetGadgetColour(SetupQuerySizeSpin, ColourKindBackground, PanelBackgroundColour);
    CloseContainer();

    LayoutContainer(SetupDictionaryContainer, 5, 215, 490, 350);
    OptionBox(SetupCleanBadCharactersBox, 10, 10, 470,
              "Replace bad characters from recipe titles during an import session.");
    CreateColumnList(SetupDictionaryList, 10, 40, 470, 300, "BlankLine", 0,
                     ColumnListFullRowSelect | ColumnListNoHeaders | ColumnListAlwaysShowSelection);
    AddListColumn(SetupDictionaryList, 1, "Search for this string in title", 220);
    AddListColumn(SetupDictionaryList, 2, "Replace with this string in title", 220);
    AddListColumn(SetupDictionaryList, 3, "Record", 0);
    SetGadgetColour(SetupDictionaryList, ColourKindBackground, FieldBackgroundColour);
    LayoutFont(SetupDictionaryList, 10);
    CloseContainer();

    LayoutContainer(SetupSaveContainer, 5, 570, 100, 70);
    ImageButton(SetupSaveButton, 5, SaveImage);
    ImageButton(SetupExitButton, 50, ExitImage);
    // Longer than the label: only its start shows.
    LayoutLabel(SetupSaveLabel, 5, 50, 90, 15,
                "    Save       Exit" + MakeSpaces(65) + "Record number" + MakeSpaces(22) + "Exit", 8);
    CloseContainer();

    LayoutContainer(SetupLineButtonsContainer, 110, 570, 100, 70);
    ImageButton(SetupAddLineButton, 5, AddLineImage);
    ImageButton(SetupDeleteLineButton, 50, DeleteLineImage);
    LayoutLabel(SetupLineButtonsLabel, 5, 50, 90, 15, "    Add      Delete", 8);
    CloseContainer();

    LayoutContainer(SetupHelpContainer, 215, 570, 55, 70);
    ImageButton(SetupHelpButton, 5, HelpImage);
    LayoutLabel(SetupHelpLabel, 5, 50, 45, 15, "    Help", 8);
    CloseContainer();

    LayoutContainer(SetupEmptyContainer, 275, 570, 160, 70);
    CloseContainer();

    LayoutContainer(SetupBadgeContainer, 440, 570, 55, 70);
    CreateImageBox(SetupBadge, 10, 15, 32, 32, GetImageHandle(BadgeImage));
    CloseContainer();

    SetWindowHidden(SetupWindow, 0);
    return window;
}
