#include "SkilletBinder_Windows/SkilletBinder_Windows.h"
#include "Toolkit/Events.h"

namespace {
constexpr int Alt = ShortcutAlt;
constexpr int Ctrl = ShortcutControl;
} // namespace

const MainCommand MainCommands[MainCommandCount] = {
    {"Files", 2, "Backup recipes", 315, Alt + 'B', 358, "Backup the recipes.", 1, false, false},
    {"Files", 3, "Clear the recipes out", 316, Alt + 'C', 359, "Clear the recipes out.", 2, false, false},
    {"Files", 4, "Open recipes database", 317, Alt + 'O', 360, "Open recipes database.", 3, false, false},
    {"Files", 5, "Reopen master recipes", 318, Alt + 'R', 361, "Reopen master recipes.", 4, false, false},
    {"Files", 6, "Vacuum recipes", 319, Alt + 'V', 362, "Vacuum the recipes.", 5, false, false},
    {"Files", 7, "Export recipes", 320, Alt + 'E', 363, "Export recipes.", 6, true, true},
    {"Files", 8, "Import recipes", 321, Alt + 'I', 364, "Import recipes.", 7, false, false},
    {"Files", 9, "Exit program", 322, Alt + 'X', 365, "Exit SkilletBinder.", 8, true, true},
    {"Data", 11, "Add recipe", 323, Ctrl + 'A', 366, "Add a new recipe.", 9, false, false},
    {"Data", 12, "Copy recipe", 324, Ctrl + 'C', 367, "Copy a recipe.", 10, false, false},
    {"Data", 13, "Delete recipe", 325, Ctrl + 'D', 368, "Delete a recipe.", 11, false, false},
    {"Data", 14, "Edit recipe", 326, Ctrl + 'E', 369, "Edit a recipe.", 12, false, false},
    {"Data", 15, "Edit instructions", 327, Ctrl + 'I', 370, "Edit recipe instructions", 13, false, false},
    {"Data", 16, "Find recipe", 328, Ctrl + 'F', 371, "Find recipes.", 14, false, false},
    {"Data", 17, "Print recipe", 329, Ctrl + 'P', 372, "Print recipes.", 15, false, false},
    {"Tools", 19, "Mark as favourite", 330, Ctrl + 'M', 373, "Mark as favourite recipe.", 16, false, false},
    {"Tools", 20, "Show favourite recipes", 331, Ctrl + 'S', 374, "Show favourite recipes.", 17, false, false},
    {"Tools", 21, "Quick recipe import", 332, Ctrl + 'Q', 375, "Quick recipe file import.", 18, true, false},
    {"Tools", 22, "Recipe transfer", 333, Ctrl + 'R', 376, "Transfer recipes between databases.", 19, false, false},
    {"Setup", 24, "Fade forms in and out.", 334, 113, 377, "Fade forms in and out.", 0, false, false},
    {"Setup", 25, "Turn save messages on or off.", 335, 114, 378, "Turn save messages on or off.", 0, false, false},
    {"Setup", 26, "Snap forms to screen borders.", 336, 115, 379, "Snap forms to screen borders.", 0, false, false},
    {"Setup", 27, "Show the clock on the title bar.", 337, 116, 380, "Show the clock on the title bar.", 0, false, false},
    {"Setup", 28, "Turn tooltips on and off.", 338, 117, 381, "Turn tooltips on and off.", 0, false, false},
    {"Setup", 29, "Setup SkilletBinder", 339, 118, 382, "Setup SkilletBinder.", 20, true, true},
    {"Help", 31, "About program", 340, Alt + 'A', 383, "About SkilletBinder.", 21, false, false},
    {"Help", 32, "Show help", 341, 112, 384, "Show help.", 22, false, false},
};

namespace {

QString KeyText(int keyCode, const char *altWord)
{
    const int key = keyCode & 0xFFFF;
    if (key >= 112 && key <= 123)
        return "F" + QString::number(key - 111);
    if (keyCode & ShortcutAlt)
        return QString(altWord) + QChar(key);
    if (keyCode & ShortcutControl)
        return "Ctrl + " + QString(QChar(key));
    return QString(QChar(key));
}

} // namespace

QString MenuKeyText(int keyCode)
{
    return KeyText(keyCode, "Alt + ");
}

QString PopupKeyText(int keyCode)
{
    return KeyText(keyCode, "Alt  + ");
}
