#include "Modules/Custom/Custom.h"
#include "SkilletBinder_MyDeclarations.h"
#include "Toolkit/Gadgets.h"

namespace {

struct ToolTipText {
    int gadget;
    const char *text;
};

const ToolTipText MainWindowTips[] = {
    {34, "Double left click on a recipe to edit it. Double right click on the list to add a new recipe."},
    {74, "Double left click on this recipe picture to show it in a full screen view."},
    {54, "Export the recipes to a variety of data formats."},
    {55, "Import recipes from a variety of cooking recipe formats."},
    {56, "Exit this program immediately."},
    {59, "Add a new, blank recipe to the database."},
    {60, "Copy the currently highlighted recipe to the system clipboard."},
    {61, "Delete the currently highlighted recipe."},
    {62, "Edit the currently highlighted recipe."},
    {63, "Find recipes in the database using more advanced commands."},
    {64, "Print selected recipes, neatly formatted."},
    {67, "Show the help entry for the SkilletBinder main form."},
    {70, "Select the type of SQL find to be performed."},
    {71, "Type in a partial recipe name to be found and then press Return."},
};

const ToolTipText RecipeFormTips[] = {
    {117, "Double left click on a unit, measure or item to edit it. Press Return to finish editing it."},
    {107, "Save the edited recipe data back into the database."},
    {108, "Exit this editing form immediately."},
    {115, "Add a new, blank ingredient line to the ingredients list at the current cursor position."},
    {116, "Delete the currently highlighted ingredient from the ingredients list."},
    {111, "Link a picture to the current recipe that will be stored locally."},
    {118, "Show the help entry for this recipe editing form."},
};

const ToolTipText FindTips[] = {
    {135, "Select the type of SQL find to be performed."},
    {136, "Select the field in which you wish to find recipes."},
    {137, "Type in a partial recipe name to be found and then press Return."},
    {153, "Select the recipe field on which the sort is to take place."},
    {154, "Check this option to output the find results in ascending order."},
    {155, "Check this option to output the find results in descending order."},
    {156, "Check this box to limit the number of recipes shown for the find operation."},
    {157, "Change this slider to select the number of recipes to limit the display to."},
    {148, "Select this checkbox if you want this window to close after pressing Return."},
    {149, "Select this option if you want to find individual items in categories or ingredients."},
    {150, "Select this option if you want to find all selected items in categories or ingredients."},
    {141, "Find the recipes that match your chosen find conditions."},
    {142, "Exit this advanced recipe finder immediately."},
    {145, "Show the help entry for this advanced recipe finder."},
};

const ToolTipText SetupTips[] = {
    {164, "Check this option to delete the file that was imported."},
    {165, "Check this option to correct titles to proper case during import."},
    {166, "Check this option to show the import counter during operationr ather than updating the main form."},
    {172, "Check this box to limit the number of recipes show for the find operation."},
    {173, "Change this slider to select the number of recipes to limit the display to."},
    {177, "Save the setup options to the database."},
    {178, "Exit this setup form immediately."},
    {184, "Show the help entry for this setup screen."},
};

const ToolTipText PrintTips[] = {
    {193, "Print the displayed recipes now."},
    {194, "Preview the selected recipe as how it would appear in print."},
    {195, "Exit this print form immediately."},
    {201, "Show the help entry for this print form."},
};

const ToolTipText PictureTips[] = {
    {207, "Show the current attached recipe picture in a full screen."},
};

const ToolTipText ExportTips[] = {
    {209, "Select the type of SQL Find to be performed."},
    {210, "Select the field in which you wish to find recipes to export."},
    {211, "Type in a partial recipe name to be found and then press Return."},
    {214, "Export the recipes to disk. Only SkilletBinder XML output is currently supported."},
    {215, "Exit this export module immediately."},
    {218, "Show the help entry for this export form."},
    {223, "Check this option to exit this module after Return has been pressed."},
    {224, "Select this option if you want to export recipes containing individual items in categories or ingredients."},
    {225, "Select this option if you want to export recipes containing multiple items in categories or ingredients."},
    {226, "Select the type of file that you wish to export to. Only SkilletBinder XML output is currently supported."},
};

const ToolTipText InstructionsTips[] = {
    {244, "Save the changed recipe instructions."},
    {245, "Exit this instructions editor module immediately."},
    {251, "Load a text file of instructions from disk."},
};

const ToolTipText QuickImportTips[] = {
    {255, "Select a checkbox to have that file imported when the run button is pressed."},
    {257, "Run the import process on the selected files."},
    {258, "Exit this quick import module immediately."},
    {265, "Show the help entry for this quick import form."},
};

struct WindowTips {
    int window;
    const ToolTipText *first;
    const ToolTipText *last;
};

template <std::size_t N>
constexpr WindowTips Tips(int window, const ToolTipText (&texts)[N])
{
    return {window, texts, texts + N};
}

const WindowTips WindowToolTips[] = {
    Tips(1, MainWindowTips), Tips(2, RecipeFormTips), Tips(4, FindTips),         Tips(6, SetupTips),
    Tips(7, PrintTips),      Tips(8, PictureTips),    Tips(9, ExportTips),       Tips(11, InstructionsTips),
    Tips(12, QuickImportTips),
};

} // namespace

void SelectWindowToolTips(int window)
{
    if (ToolTips != 1)
        return;
    for (const WindowTips &w : WindowToolTips) {
        if (w.window != window)
            continue;
        for (const ToolTipText *t = w.first; t != w.last; ++t)
            MyBalloonToolTips(window, t->gadget, QString::fromUtf8(t->text));
    }
}

void MyBalloonToolTips(int window, int gadget, const QString &text)
{
    for (const ToolTipEntry &e : ToolTipList)
        if (e.window == window && e.gadget == gadget)
            return;
    // A gadget that is not there gets no tooltip, and no entry that would
    // keep it from getting one once it exists.
    const void *control = GetGadgetIdentity(gadget);
    if (!control)
        return;
    SetGadgetToolTip(gadget, text);
    ToolTipList.append({window, gadget, control});
}

void RemoveToolTipW(int window)
{
    // Every entry of the window goes, also one whose gadget has gone:
    // a stale entry would keep the next window of that number bare.
    for (qsizetype i = ToolTipList.size() - 1; i >= 0; --i) {
        const ToolTipEntry &e = ToolTipList.at(i);
        if (e.window != window)
            continue;
        if (GetGadgetIdentity(e.gadget) == e.tooltip)
            ClearGadgetToolTip(e.gadget);
        ToolTipList.removeAt(i);
    }
}
