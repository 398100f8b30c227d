#include "SkilletBinder_Constants.h"
#include "SkilletBinder_Windows/SkilletBinder_Windows.h"
#include "Toolkit/Fonts.h"
#include "Toolkit/Gadgets.h"
#include "Toolkit/Pictures.h"
#include "Toolkit/Windows.h"

namespace {

constexpr int OpenImage = 83;
constexpr int CloseImage = 84;
constexpr int ExitImage = 85;
constexpr int TagAllImage = 86;
constexpr int TransferImage = 87;
constexpr int HelpImage = 88;
constexpr int BadgeImage = 90;
constexpr int FavouriteMarkImage = 82;

// This window writes its texts in a dark purple.
constexpr int TransferTextColour = 0x800040;

void Purple(int gadget)
{
    SetGadgetColour(gadget, ColourKindText, TransferTextColour);
}

void Label(int gadget, int x, int y, int width, int height, const QString &text, int size = 10)
{
    LayoutLabel(gadget, x, y, width, height, text, size);
    Purple(gadget);
}

void ReadOnlyField(int gadget, int x, int y, int width, int height)
{
    LayoutField(gadget, x, y, width, height, EditFieldReadOnly | EditFieldNoBorder);
    Purple(gadget);
}

void List(int gadget)
{
    SetGadgetColour(gadget, ColourKindBackground, FieldBackgroundColour);
    Purple(gadget);
    LayoutFont(gadget, 10);
}

} // namespace

QWidget *OpenTransferWindow()
{
    QWidget *window = OpenOwnedWindow(TransferWindow, 3, 63, 970, 666, QString(),
                                      WindowCreatedHidden | WindowCaptionClose | WindowMinimizeBox | WindowCentred,
                                      GetWindowHandle(MainWindow));
    if (!window)
        return nullptr;
    SetWindowColour(TransferWindow, WindowBackgroundColour);

    LayoutContainer(TransferListContainer, 5, 5, 305, 580);
    CreateColumnList(TransferList, 5, 5, 295, 567, "Recipe names", 290,
                     ColumnListCheckBoxes | ColumnListAlwaysShowSelection | ColumnListNoHeaders
                         | ColumnListFullRowSelect);
    AddListColumn(TransferList, 1, "Favourite", 0);
    AddListColumn(TransferList, 2, "Deleted", 0);
    AddListColumn(TransferList, 3, "Record", 0);
    List(TransferList);
    CloseContainer();

    LayoutContainer(TransferVersionContainer, 315, 5, 275, 45);
    Label(TransferVersionLabel, 10, 15, 150, 20, "Recipe version:");
    ReadOnlyField(TransferVersionField, 160, 10, 100, 25);
    CloseContainer();

    LayoutContainer(TransferOwnerContainer, 595, 5, 370, 45);
    Label(TransferOwnerLabel, 10, 15, 150, 20, "Recipe owner");
    ReadOnlyField(TransferOwnerField, 160, 10, 200, 25);
    CloseContainer();

    LayoutContainer(TransferTitleContainer, 315, 55, 650, 105);
    Label(TransferTitleLabel, 10, 15, 120, 20, "Recipe title:");
    CreateImageBox(TransferFavouriteIndicator, 135, 15, 16, 16, GetImageHandle(FavouriteMarkImage));
    ReadOnlyField(TransferTitleField, 160, 10, 480, 25);
    Label(TransferCategoriesLabel, 10, 45, 150, 20, "Categories:");
    ReadOnlyField(TransferCategoriesField, 160, 40, 480, 25);
    Label(TransferServesLabel, 10, 75, 150, 20, "Number of serves:");
    ReadOnlyField(TransferServesField, 160, 70, 115, 25);
    Label(TransferSourceLabel, 285, 75, 45, 20, "Source");
    ReadOnlyField(TransferSourceField, 335, 70, 305, 25);
    CloseContainer();

    LayoutContainer(TransferIngredientsContainer, 315, 165, 650, 150);
    CreateColumnList(TransferIngredientList, 5, 5, 640, 140, "Hidden", 0,
                     ColumnListFullRowSelect | ColumnListNoHeaders | ColumnListAlwaysShowSelection);
    AddListColumn(TransferIngredientList, 1, "Unit", 60);
    AddListColumn(TransferIngredientList, 2, "Measure", 90);
    AddListColumn(TransferIngredientList, 3, "Item", 484);
    List(TransferIngredientList);
    CloseContainer();

    LayoutContainer(TransferInstructionsContainer, 315, 320, 480, 265);
    CreateRichEditor(TransferInstructionsEditor, 5, 5, 470, 254, RichEditorWordWrap | RichEditorReadOnly);
    List(TransferInstructionsEditor);
    CloseContainer();

    LayoutContainer(TransferPictureContainer, 800, 320, 165, 265);
    CreateImageBox(TransferPicture, 5, 5, 155, 255, GetImageHandle(TransferNoPictureImage));
    MoveGadget(TransferPicture, 5, 5, 155, 255);
    ScaleImage(TransferNoPictureImage, 155, 255);
    SetGadgetState(TransferPicture, GetImageHandle(TransferNoPictureImage));
    CloseContainer();

    LayoutContainer(TransferFileButtonsContainer, 5, 590, 145, 70);
    CreateImageButton(TransferOpenButton, 5, 5, 45, 45, GetImageHandle(OpenImage));
    CreateImageButton(TransferCloseButton, 50, 5, 45, 45, GetImageHandle(CloseImage));
    CreateImageButton(TransferExitButton, 95, 5, 45, 45, GetImageHandle(ExitImage));
    Label(TransferFileButtonsLabel, 5, 50, 135, 15, "   Open      Close       Exit", 8);
    CloseContainer();

    LayoutContainer(TransferCopyButtonsContainer, 155, 590, 100, 70);
    CreateImageButton(TransferTagButton, 5, 5, 45, 45, GetImageHandle(TagAllImage));
    CreateImageButton(TransferCopyButton, 50, 5, 45, 45, GetImageHandle(TransferImage));
    Label(TransferCopyButtonsLabel, 5, 50, 90, 15, "  Tag all Transfer", 8);
    CloseContainer();

    LayoutContainer(TransferHelpContainer, 260, 590, 55, 70);
    CreateImageButton(TransferHelpButton, 5, 5, 45, 45, GetImageHandle(HelpImage));
    Label(TransferHelpLabel, 5, 50, 45, 15, "    Help", 8);
    CloseContainer();

    LayoutContainer(TransferSearchContainer, 320, 590, 405, 70);
    CreateComboBox(TransferSearchType, 10, 20, 140, 25);
    SetGadgetColour(TransferSearchType, ColourKindBackground, 0xFFFFFF);
    Purple(TransferSearchType);
    LayoutFont(TransferSearchType, 10);
    LayoutField(TransferSearchText, 155, 20, 240, 25, EditFieldNoBorder);
    Purple(TransferSearchText);
    Label(TransferSearchLabel, 10, 50, 385, 15, "  SQL search type.......            SQL search text.......", 8);
    CloseContainer();

    LayoutContainer(TransferEmptyContainer, 730, 590, 175, 70);
    CloseContainer();

    LayoutContainer(TransferBadgeContainer, 910, 590, 55, 70);
    CreateImageBox(TransferBadge, 10, 15, 32, 32, GetImageHandle(BadgeImage));
    CloseContainer();

    SetWindowHidden(TransferWindow, 0);
    return window;
}
