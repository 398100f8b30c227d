#include "SkilletBinder_Constants.h"
#include "SkilletBinder_MyDeclarations.h"
#include "SkilletBinder_Windows/SkilletBinder_Windows.h"
#include "Toolkit/Fonts.h"
#include "Toolkit/Gadgets.h"
#include "Toolkit/Pictures.h"
#include "Toolkit/Windows.h"

namespace {

constexpr int WindowColour = 0xA2A2A2;
constexpr int PanelColour = 0xBFBFBF;
constexpr int FieldColour = 0xDBDBDB;
constexpr const char *LayoutFace = "Comic Sans MS";

// Each gadget has a font of its own, numbered like the gadget.
void UseFont(int gadget, int size)
{
    LoadFont(gadget, LayoutFace, size);
    SetGadgetFont(gadget, GetFontHandle(gadget));
}

void Container(int gadget, int x, int y, int width, int height)
{
    CreateContainer(gadget, x, y, width, height, ContainerThinBorder);
    SetGadgetColour(gadget, ColourKindBackground, PanelColour);
}

void Label(int gadget, int x, int y, int width, int height, const QString &text, int size = 10)
{
    CreateLabel(gadget, x, y, width, height, text);
    SetGadgetColour(gadget, ColourKindBackground, PanelColour);
    UseFont(gadget, size);
}

void Field(int gadget, int x, int y, int width, int height, int flags = EditFieldNoBorder)
{
    CreateEditField(gadget, x, y, width, height, QString(), flags);
    SetGadgetColour(gadget, ColourKindBackground, FieldColour);
    UseFont(gadget, 10);
}

void ImageButton(int gadget, int x, int picture)
{
    CreateImageButton(gadget, x, 5, 45, 45, GetImageHandle(picture));
}

} // namespace

QWidget *OpenRecipeWindow()
{
    QWidget *window = OpenOwnedWindow(RecipeFormWindow, 69, 64, 670, 675, QString(),
                                      WindowCreatedHidden | WindowCaptionClose | WindowCentred,
                                      GetWindowHandle(MainWindow));
    if (!window)
        return nullptr;
    SetWindowColour(RecipeFormWindow, WindowColour);

    Container(FormVersionContainer, 5, 5, 280, 45);
    Label(FormVersionLabel, 10, 15, 150, 20, "Recipe version:");
    Field(FormVersionField, 160, 10, 110, 25);
    CloseContainer();

    Container(FormOwnerContainer, 290, 5, 375, 45);
    Label(FormOwnerLabel, 10, 15, 150, 20, "Recipe owner");
    Field(FormOwnerField, 160, 10, 205, 25);
    CloseContainer();

    Container(FormTitleContainer, 5, 55, 660, 105);
    Label(FormTitleLabel, 10, 15, 115, 20, "Recipe title:");
    CreateImageBox(FormFavouriteIcon, 135, 15, 16, 16, GetImageHandle(FormTitleIconImage));
    Field(FormTitleField, 160, 10, 490, 25);
    Label(FormCategoriesLabel, 10, 45, 150, 20, "Categories:");
    Field(FormCategoriesField, 160, 40, 490, 25);
    Label(FormServesLabel, 10, 75, 150, 20, "Number of serves:");
    Field(FormServesField, 160, 70, 125, 25);
    Label(FormSourceLabel, 295, 75, 45, 20, "Source");
    Field(FormSourceField, 345, 70, 305, 25);
    CloseContainer();

    Container(FormIngredientsContainer, 5, 165, 660, 170);
    CreateColumnList(FormIngredientList, 5, 5, 650, 160, "Hidden", 0,
                     ColumnListFullRowSelect | ColumnListNoHeaders | ColumnListAlwaysShowSelection);
    AddListColumn(FormIngredientList, 1, "Unit", 60);
    AddListColumn(FormIngredientList, 2, "Measure", 90);
    AddListColumn(FormIngredientList, 3, "Item", 494);
    SetGadgetColour(FormIngredientList, ColourKindBackground, FieldColour);
    UseFont(FormIngredientList, 10);
    CloseContainer();

    Container(FormInstructionsContainer, 5, 340, 500, 254);
    CreateRichEditor(FormInstructionsEditor, 5, 5, 490, 244, RichEditorWordWrap);
    SetGadgetColour(FormInstructionsEditor, ColourKindBackground, FieldColour);
    UseFont(FormInstructionsEditor, 10);
    CloseContainer();

    Container(FormPictureContainer, 510, 340, 155, 255);
    CreateImageBox(FormPicture, 5, 5, 145, 245, GetImageHandle(FormPictureImage));
    MoveGadget(FormPicture, 5, 5, 145, 245);
    ScaleImage(FormPictureImage, 145, 245);
    SetGadgetState(FormPicture, GetImageHandle(FormPictureImage));
    CloseContainer();

    Container(FormSaveContainer, 5, 600, 100, 70);
    ImageButton(FormSaveButton, 5, 41);
    ImageButton(FormExitButton, 50, 42);
    // Longer than the label: only its start shows.
    Label(FormSaveLabel, 5, 50, 90, 15,
          "   Save       Exit                                                                 Record number                      Exit",
          8);
    CloseContainer();

    Container(FormPictureButtonContainer, 110, 600, 55, 70);
    ImageButton(FormPictureButton, 5, 43);
    Label(FormPictureButtonLabel, 5, 50, 45, 15, " Picture", 8);
    CloseContainer();

    Container(FormIngredientButtonsContainer, 170, 600, 100, 70);
    ImageButton(FormAddIngredientButton, 5, 44);
    ImageButton(FormDeleteIngredientButton, 50, 45);
    Label(FormIngredientButtonsLabel, 5, 50, 90, 15, "    Add      Delete", 8);
    CloseContainer();

    Container(FormHelpContainer, 275, 600, 55, 70);
    ImageButton(FormHelpButton, 5, 46);
    Label(FormHelpLabel, 5, 50, 45, 15, "    Help", 8);
    CloseContainer();

    Container(FormStatusContainer, 335, 600, 270, 70);
    Field(FormPictureName, 10, 5, 250, 20, EditFieldReadOnly | EditFieldNoBorder);
    CreateCheckBox(FormFavouriteBox, 10, 25, 15, 25, QString(), CheckBoxFlat);
    SetGadgetColour(FormFavouriteBox, ColourKindBackground, PanelColour);
    UseFont(FormFavouriteBox, 10);
    Field(FormLastUpdateField, 40, 25, 115, 25, EditFieldReadOnly | EditFieldNoBorder);
    Field(FormRecordField, 170, 25, 90, 25, EditFieldReadOnly | EditFieldNoBorder);
    Label(FormStatusLabel, 10, 50, 250, 15,
          "Fav     Last updated                      Record number                                                                                                     Record number",
          8);
    CloseContainer();

    Container(FormCornerContainer, 610, 600, 55, 70);
    CreateImageBox(FormCornerPicture, 10, 15, 32, 32, GetImageHandle(47));
    CloseContainer();

    SetGadgetHidden(FormPictureName, 1);
    SetWindowHidden(RecipeFormWindow, 0);
    return window;
}
