#include "SkilletBinder_Constants.h"
#include "SkilletBinder_MyDeclarations.h"
#include "SkilletBinder_Windows/SkilletBinder_Windows.h"
#include "Toolkit/Fonts.h"
#include "Toolkit/Gadgets.h"
#include "Toolkit/Pictures.h"
#include "Toolkit/Windows.h"

namespace {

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
    SetWindowColour(RecipeFormWindow, WindowBackgroundColour);

    LayoutContainer(FormVersionContainer, 5, 5, 280, 45);
    LayoutLabel(FormVersionLabel, 10, 15, 150, 20, "Recipe version:");
    LayoutField(FormVersionField, 160, 10, 110, 25, EditFieldNoBorder);
    CloseContainer();

    LayoutContainer(FormOwnerContainer, 290, 5, 375, 45);
    LayoutLabel(FormOwnerLabel, 10, 15, 150, 20, "Recipe owner");
    LayoutField(FormOwnerField, 160, 10, 205, 25, EditFieldNoBorder);
    CloseContainer();

    LayoutContainer(FormTitleContainer, 5, 55, 660, 105);
    LayoutLabel(FormTitleLabel, 10, 15, 115, 20, "Recipe title:");
    CreateImageBox(FormFavouriteIcon, 135, 15, 16, 16, GetImageHandle(FormTitleIconImage));
    LayoutField(FormTitleField, 160, 10, 490, 25, EditFieldNoBorder);
    LayoutLabel(FormCategoriesLabel, 10, 45, 150, 20, "Categories:");
    LayoutField(FormCategoriesField, 160, 40, 490, 25, EditFieldNoBorder);
    LayoutLabel(FormServesLabel, 10, 75, 150, 20, "Number of serves:");
    LayoutField(FormServesField, 160, 70, 125, 25, EditFieldNoBorder);
    LayoutLabel(FormSourceLabel, 295, 75, 45, 20, "Source");
    LayoutField(FormSourceField, 345, 70, 305, 25, EditFieldNoBorder);
    CloseContainer();

    LayoutContainer(FormIngredientsContainer, 5, 165, 660, 170);
    CreateColumnList(FormIngredientList, 5, 5, 650, 160, "Hidden", 0,
                     ColumnListFullRowSelect | ColumnListNoHeaders | ColumnListAlwaysShowSelection);
    AddListColumn(FormIngredientList, 1, "Unit", 60);
    AddListColumn(FormIngredientList, 2, "Measure", 90);
    AddListColumn(FormIngredientList, 3, "Item", 494);
    SetGadgetColour(FormIngredientList, ColourKindBackground, FieldBackgroundColour);
    LayoutFont(FormIngredientList, 10);
    CloseContainer();

    LayoutContainer(FormInstructionsContainer, 5, 340, 500, 254);
    CreateRichEditor(FormInstructionsEditor, 5, 5, 490, 244, RichEditorWordWrap);
    SetGadgetColour(FormInstructionsEditor, ColourKindBackground, FieldBackgroundColour);
    LayoutFont(FormInstructionsEditor, 10);
    CloseContainer();

    LayoutContainer(FormPictureContainer, 510, 340, 155, 255);
    CreateImageBox(FormPicture, 5, 5, 145, 245, GetImageHandle(FormPictureImage));
    MoveGadget(FormPicture, 5, 5, 145, 245);
    ScaleImage(FormPictureImage, 145, 245);
    SetGadgetState(FormPicture, GetImageHandle(FormPictureImage));
    CloseContainer();

    LayoutContainer(FormSaveContainer, 5, 600, 100, 70);
    ImageButton(FormSaveButton, 5, 41);
    ImageButton(FormExitButton, 50, 42);
    // Longer than the label: only its start shows.
    LayoutLabel(FormSaveLabel, 5, 50, 90, 15,
          "   Save       Exit                                                                 Record number                      Exit",
          8);
    CloseContainer();

    LayoutContainer(FormPictureButtonContainer, 110, 600, 55, 70);
    ImageButton(FormPictureButton, 5, 43);
    LayoutLabel(FormPictureButtonLabel, 5, 50, 45, 15, " Picture", 8);
    CloseContainer();

    LayoutContainer(FormIngredientButtonsContainer, 170, 600, 100, 70);
    ImageButton(FormAddIngredientButton, 5, 44);
    ImageButton(FormDeleteIngredientButton, 50, 45);
    LayoutLabel(FormIngredientButtonsLabel, 5, 50, 90, 15, "    Add      Delete", 8);
    CloseContainer();

    LayoutContainer(FormHelpContainer, 275, 600, 55, 70);
    ImageButton(FormHelpButton, 5, 46);
    LayoutLabel(FormHelpLabel, 5, 50, 45, 15, "    Help", 8);
    CloseContainer();

    LayoutContainer(FormStatusContainer, 335, 600, 270, 70);
    LayoutField(FormPictureName, 10, 5, 250, 20, EditFieldReadOnly | EditFieldNoBorder);
    CreateCheckBox(FormFavouriteBox, 10, 25, 15, 25, QString(), CheckBoxFlat);
    SetGadgetColour(FormFavouriteBox, ColourKindBackground, PanelBackgroundColour);
    LayoutFont(FormFavouriteBox, 10);
    LayoutField(FormLastUpdateField, 40, 25, 115, 25, EditFieldReadOnly | EditFieldNoBorder);
    LayoutField(FormRecordField, 170, 25, 90, 25, EditFieldReadOnly | EditFieldNoBorder);
    LayoutLabel(FormStatusLabel, 10, 50, 250, 15,
          "Fav     Last updated                      Record number                                                                                                     Record number",
          8);
    CloseContainer();

    LayoutContainer(FormCornerContainer, 610, 600, 55, 70);
    CreateImageBox(FormCornerPicture, 10, 15, 32, 32, GetImageHandle(47));
    CloseContainer();

    SetGadgetHidden(FormPictureName, 1);
    SetWindowHidden(RecipeFormWindow, 0);
    return window;
}
