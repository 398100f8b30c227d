#include "SkilletBinder_Constants.h"
#include "SkilletBinder_Windows/SkilletBinder_Windows.h"
#include "Toolkit/Fonts.h"
#include "Toolkit/Gadgets.h"
#include "Toolkit/Pictures.h"
#include "Toolkit/Text.h"
#include "Toolkit/Windows.h"

namespace {

constexpr int PanelColour = 0xBFBFBF;
constexpr int FieldColour = 0xDBDBDB;

constexpr int SaveImage = 73;
constexpr int ExitImage = 74;
constexpr int LoadImage = 75;
constexpr int BadgeImage = 76;

void UseFont(int gadget, int size)
{
    LoadFont(gadget, "Comic Sans MS", size);
    SetGadgetFont(gadget, GetFontHandle(gadget));
}

void Container(int gadget, int x, int y, int width, int height)
{
    CreateContainer(gadget, x, y, width, height, ContainerThinBorder);
    SetGadgetColour(gadget, ColourKindBackground, PanelColour);
}

void Caption(int gadget, int x, int y, int width, int height, const QString &text)
{
    CreateLabel(gadget, x, y, width, height, text);
    SetGadgetColour(gadget, ColourKindBackground, PanelColour);
    UseFont(gadget, 8);
}

} // namespace

QWidget *OpenInstructionsWindow()
{
    QWidget *window = OpenOwnedWindow(InstructionsWindow, 36, 50, 800, 700, QString(),
                                      WindowCentred | WindowCreatedHidden | WindowCaptionClose,
                                      GetWindowHandle(MainWindow));
    if (!window)
        return nullptr;
    SetWindowColour(InstructionsWindow, 0xA2A2A2);

    Container(InstructionsEditContainer, 5, 5, 790, 615);
    CreateRichEditor(InstructionsEdit, 5, 5, 780, 605, RichEditorWordWrap);
    SetGadgetColour(InstructionsEdit, ColourKindBackground, FieldColour);
    UseFont(InstructionsEdit, 10);
    CloseContainer();

    Container(InstructionsButtonsContainer, 5, 625, 100, 70);
    CreateImageButton(InstructionsSaveButton, 5, 5, 45, 45, GetImageHandle(SaveImage));
    CreateImageButton(InstructionsExitButton, 50, 5, 45, 45, GetImageHandle(ExitImage));
    Caption(InstructionsButtonsLabel, 5, 50, 90, 15,
            "   Save       Exit" + MakeSpaces(65) + "Record number" + MakeSpaces(22) + "Exit");
    CloseContainer();

    Container(InstructionsLoadContainer, 110, 625, 55, 70);
    CreateImageButton(InstructionsLoadButton, 5, 5, 45, 45, GetImageHandle(LoadImage));
    Caption(InstructionsLoadLabel, 5, 50, 45, 15, "   Load");
    CloseContainer();

    Container(InstructionsMessageContainer, 170, 625, 565, 70);
    CreateEditField(InstructionsMessageField, 5, 35, 550, 25, QString(), EditFieldNoBorder | EditFieldReadOnly);
    SetGadgetColour(InstructionsMessageField, ColourKindBackground, FieldColour);
    UseFont(InstructionsMessageField, 10);
    CloseContainer();

    Container(InstructionsBadgeContainer, 740, 625, 55, 70);
    CreateImageBox(InstructionsBadge, 10, 15, 32, 32, GetImageHandle(BadgeImage));
    CloseContainer();

    SetWindowHidden(InstructionsWindow, 0);
    return window;
}
