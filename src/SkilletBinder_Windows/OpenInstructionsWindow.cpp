#include "SkilletBinder_Constants.h"
#include "SkilletBinder_Windows/SkilletBinder_Windows.h"
#include "Toolkit/Fonts.h"
#include "Toolkit/Gadgets.h"
#include "Toolkit/Pictures.h"
#include "Toolkit/Text.h"
#include "Toolkit/Windows.h"

namespace {

constexpr int SaveImage = 73;
constexpr int ExitImage = 74;
constexpr int LoadImage = 75;
constexpr int BadgeImage = 76;

} // namespace

QWidget *OpenInstructionsWindow()
{
    QWidget *window = OpenOwnedWindow(InstructionsWindow, 36, 50, 800, 700, QString(),
                                      WindowCentred | WindowCreatedHidden | WindowCaptionClose,
                                      GetWindowHandle(MainWindow));
    if (!window)
        return nullptr;
    SetWindowColour(InstructionsWindow, WindowBackgroundColour);

    LayoutContainer(InstructionsEditContainer, 5, 5, 790, 615);
    CreateRichEditor(InstructionsEdit, 5, 5, 780, 605, RichEditorWordWrap);
    SetGadgetColour(InstructionsEdit, ColourKindBackground, FieldBackgroundColour);
    LayoutFont(InstructionsEdit, 10);
    CloseContainer();

    LayoutContainer(InstructionsButtonsContainer, 5, 625, 100, 70);
    CreateImageButton(InstructionsSaveButton, 5, 5, 45, 45, GetImageHandle(SaveImage));
    CreateImageButton(InstructionsExitButton, 50, 5, 45, 45, GetImageHandle(ExitImage));
    LayoutLabel(InstructionsButtonsLabel, 5, 50, 90, 15,
            "   Save       Exit" + MakeSpaces(65) + "Record number" + MakeSpaces(22) + "Exit", 8);
    CloseContainer();

    LayoutContainer(InstructionsLoadContainer, 110, 625, 55, 70);
    CreateImageButton(InstructionsLoadButton, 5, 5, 45, 45, GetImageHandle(LoadImage));
    LayoutLabel(InstructionsLoadLabel, 5, 50, 45, 15, "   Load", 8);
    CloseContainer();

    LayoutContainer(InstructionsMessageContainer, 170, 625, 565, 70);
    CreateEditField(InstructionsMessageField, 5, 35, 550, 25, QString(), EditFieldNoBorder | EditFieldReadOnly);
    SetGadgetColour(InstructionsMessageField, ColourKindBackground, FieldBackgroundColour);
    LayoutFont(InstructionsMessageField, 10);
    CloseContainer();

    LayoutContainer(InstructionsBadgeContainer, 740, 625, 55, 70);
    CreateImageBox(InstructionsBadge, 10, 15, 32, 32, GetImageHandle(BadgeImage));
    CloseContainer();

    SetWindowHidden(InstructionsWindow, 0);
    return window;
}
