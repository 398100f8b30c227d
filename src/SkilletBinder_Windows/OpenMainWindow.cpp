#include "SkilletBinder_Constants.h"
#include "SkilletBinder_MyDeclarations.h"
#include "SkilletBinder_Windows/SkilletBinder_Windows.h"
#include "Toolkit/Events.h"
#include "Toolkit/Fonts.h"
#include "Toolkit/Gadgets.h"
#include "Toolkit/Menus.h"
#include "Toolkit/Pictures.h"
#include "Toolkit/Windows.h"

namespace {

void ImageButton(int gadget, int x, int y, int picture)
{
    CreateImageButton(gadget, x, y, 45, 45, GetImageHandle(picture));
}

void BuildMainMenu(QWidget *window)
{
    CreateImageMenuBar(MainMenu, window);
    const char *openTitle = nullptr;
    for (const MainCommand &c : MainCommands) {
        if (!openTitle || qstrcmp(openTitle, c.menuTitle) != 0) {
            AddMenuTitle(c.menuTitle);
            openTitle = c.menuTitle;
        }
        if (c.separatorBefore)
            AddMenuSeparator();
        const QString caption = QString(c.menuText) + "\t" + MenuKeyText(c.keyCode);
        if (c.picture)
            AddImageMenuItem(c.menuItem, caption, GetImageHandle(c.picture));
        else
            AddMenuItem(c.menuItem, caption);
    }
}

} // namespace

QWidget *OpenMainWindow()
{
    QWidget *window = OpenNumberedWindow(MainWindow, 27, 85, 970, 716, QString(),
                                         WindowCentred | WindowCreatedHidden | WindowCaptionClose | WindowMinimizeBox);
    if (!window)
        return nullptr;
    SetWindowColour(MainWindow, WindowBackgroundColour);
    BuildMainMenu(window);

    LayoutContainer(RecipeListContainer, 5, 5, 305, 580);
    CreateColumnList(RecipeList, 5, 5, 295, 567, "Recipe names", 290,
                     ColumnListFullRowSelect | ColumnListNoHeaders | ColumnListAlwaysShowSelection);
    AddListColumn(RecipeList, 1, "Favourite", 0);
    AddListColumn(RecipeList, 2, "Deleted", 0);
    AddListColumn(RecipeList, 3, "Record", 0);
    SetGadgetColour(RecipeList, ColourKindBackground, FieldBackgroundColour);
    LayoutFont(RecipeList, 10);
    CloseContainer();

    LayoutContainer(VersionContainer, 315, 5, 275, 45);
    LayoutLabel(VersionLabel, 10, 15, 150, 20, "Recipe version:", 10);
    LayoutField(VersionField, 160, 10, 100, 25, EditFieldReadOnly | EditFieldNoBorder);
    CloseContainer();

    LayoutContainer(OwnerContainer, 595, 5, 370, 45);
    LayoutLabel(OwnerLabel, 10, 15, 150, 20, "Recipe owner", 10);
    LayoutField(OwnerField, 160, 10, 200, 25, EditFieldReadOnly | EditFieldNoBorder);
    CloseContainer();

    LayoutContainer(TitleContainer, 315, 55, 650, 105);
    LayoutLabel(TitleLabel, 10, 15, 120, 20, "Recipe title:", 10);
    CreateImageBox(FavouriteIndicator, 135, 15, 16, 16, GetImageHandle(23));
    LayoutField(TitleField, 160, 10, 480, 25, EditFieldReadOnly | EditFieldNoBorder);
    LayoutLabel(CategoriesLabel, 10, 45, 150, 20, "Categories:", 10);
    LayoutField(CategoriesField, 160, 40, 480, 25, EditFieldReadOnly | EditFieldNoBorder);
    LayoutLabel(ServesLabel, 10, 75, 150, 20, "Number of serves:", 10);
    LayoutField(ServesField, 160, 70, 115, 25, EditFieldReadOnly | EditFieldNoBorder);
    LayoutLabel(SourceLabel, 285, 75, 45, 20, "Source", 10);
    LayoutField(SourceField, 335, 70, 305, 25, EditFieldReadOnly | EditFieldNoBorder);
    CloseContainer();

    LayoutContainer(IngredientsContainer, 315, 165, 650, 150);
    CreateColumnList(IngredientList, 5, 5, 640, 140, "Hidden", 0,
                     ColumnListFullRowSelect | ColumnListNoHeaders | ColumnListAlwaysShowSelection);
    AddListColumn(IngredientList, 1, "Unit", 60);
    AddListColumn(IngredientList, 2, "Measure", 90);
    AddListColumn(IngredientList, 3, "Item", 484);
    SetGadgetColour(IngredientList, ColourKindBackground, FieldBackgroundColour);
    LayoutFont(IngredientList, 10);
    CloseContainer();

    LayoutContainer(InstructionsContainer, 315, 320, 480, 265);
    CreateRichEditor(InstructionsEditor, 5, 5, 470, 254, RichEditorWordWrap | RichEditorReadOnly);
    SetGadgetColour(InstructionsEditor, ColourKindBackground, FieldBackgroundColour);
    LayoutFont(InstructionsEditor, 10);
    CloseContainer();

    LayoutContainer(PictureContainer, 800, 320, 165, 265);
    CreateImageBox(RecipePicture, 5, 5, 155, 255, GetImageHandle(NoPictureImage));
    MoveGadget(RecipePicture, 5, 5, 155, 255);
    ScaleImage(NoPictureImage, 155, 255);
    SetGadgetState(RecipePicture, GetImageHandle(NoPictureImage));
    CloseContainer();

    LayoutContainer(FileButtonsContainer, 5, 590, 145, 70);
    ImageButton(ExportButton, 5, 5, 24);
    ImageButton(ImportButton, 50, 5, 25);
    ImageButton(ExitButton, 95, 5, 26);
    LayoutLabel(FileButtonsLabel, 5, 50, 135, 15, "  Export   Import     Exit", 8);
    CloseContainer();

    LayoutContainer(DataButtonsContainer, 155, 590, 280, 70);
    for (int i = 0; i < 6; ++i)
        ImageButton(AddButton + i, 5 + 45 * i, 5, 27 + i);
    LayoutLabel(DataButtonsLabel, 5, 50, 270, 15,
          "    Add        Copy     Delete      Edit        Find       Print", 8);
    CloseContainer();

    LayoutContainer(HelpButtonContainer, 440, 590, 55, 70);
    ImageButton(HelpButton, 5, 5, 33);
    LayoutLabel(HelpButtonLabel, 5, 50, 45, 15, "    Help", 8);
    CloseContainer();

    LayoutContainer(QuickSearchContainer, 500, 590, 405, 70);
    CreateComboBox(QuickSearchType, 10, 20, 140, 25);
    LayoutFont(QuickSearchType, 10);
    CreateEditField(QuickSearchText, 155, 20, 240, 25, QString(), EditFieldNoBorder);
    SetGadgetColour(QuickSearchText, ColourKindBackground, FieldBackgroundColour);
    LayoutFont(QuickSearchText, 10);
    LayoutLabel(QuickSearchLabel, 10, 50, 385, 15, "  SQL search type.......            SQL search text.......", 8);
    CloseContainer();

    LayoutContainer(CornerContainer, 910, 590, 55, 70);
    CreateImageBox(CornerPicture, 10, 15, 32, 32, GetImageHandle(35));
    CloseContainer();

    LayoutContainer(InfoBarContainer, 5, 665, 960, 25);
    CreateImageBox(InfoBarLevelIcon, 5, 2, 16, 16, GetImageHandle(36));
    LayoutLabel(InfoBarLevelLabel, 27, 2, 70, 16, QString(), 8);
    CreateImageBox(InfoBarMessageIcon, 105, 2, 16, 16, GetImageHandle(37));
    // A long report shows its start; its tooltip holds all of it.
    LayoutLabel(InfoBarMessageLabel, 127, 2, 710, 16, QString(), 8, LabelOneLine);
    CreateImageBox(InfoBarCountIcon, 845, 2, 16, 16, GetImageHandle(38));
    LayoutLabel(InfoBarCountLabel, 867, 2, 85, 16, QString(), 8);
    CloseContainer();
    // What a form reports (a refused Save) must stay readable while it is open.
    SetWindowKeptInSight(MainWindow, 5, 665, 960, 25);

    SetWindowHidden(MainWindow, 0);
    return window;
}

void BuildRecipeListPopupMenu()
{
    CreateImagePopupMenu(RecipeListPopupMenu, 1);
    const char *openTitle = nullptr;
    for (int i = 0; i < MainCommandCount; ++i) {
        const MainCommand &c = MainCommands[i];
        if (!openTitle || qstrcmp(openTitle, c.menuTitle) != 0) {
            AddMenuTitle(c.menuTitle);
            openTitle = c.menuTitle;
        }
        if (c.popupSeparatorBefore)
            AddMenuSeparator();
        if (c.picture)
            AddImageMenuItem(c.popupItem, PopupMenuTexts.value(i), GetImageHandle(c.picture));
        else
            AddMenuItem(c.popupItem, PopupMenuTexts.value(i));
    }
}

void AddMainWindowShortcuts()
{
    for (const MainCommand &c : MainCommands)
        AddWindowShortcut(MainWindow, c.keyCode, c.shortcut);
    AddWindowShortcut(MainWindow, 13, QuickSearchShortcut);
}
