// The dispatch table: which command, window or gadget handler each event
// of the main loop goes to.
#include "SkilletBinder.h"

#include "Modules/Custom/Custom.h"
#include "Modules/Data/Data.h"
#include "Modules/Data/Instructions.h"
#include "Modules/Data/Pictures.h"
#include "Modules/Data/Printing.h"
#include "Modules/Data/RecipeCommands.h"
#include "Modules/Database/Database.h"
#include "Modules/Export/Export.h"
#include "Modules/Generic/Generic.h"
#include "Modules/Help/Help.h"
#include "Modules/Import/Import.h"
#include "Modules/Import/QuickImport.h"
#include "Modules/Setup/Setup.h"
#include "Modules/Toggle/Toggle.h"
#include "Modules/Transfer/Transfer.h"
#include "Modules/Toggle/CheckOptionState.h"
#include "Modules/Utility/AdvancedFind.h"
#include "Modules/Utility/IngredientLines.h"
#include "Modules/Utility/Utility.h"
#include "SkilletBinder_Constants.h"
#include "SkilletBinder_Images.h"
#include "SkilletBinder_MyDeclarations.h"
#include "SkilletBinder_Windows/SkilletBinder_Windows.h"
#include "Toolkit/Database.h"
#include "Toolkit/Dates.h"
#include "Toolkit/ErrorTrap.h"
#include "Toolkit/Files.h"
#include "Toolkit/Events.h"
#include "Toolkit/Fonts.h"
#include "Toolkit/Gadgets.h"
#include "Toolkit/Menus.h"
#include "Toolkit/Pictures.h"
#include "Toolkit/Text.h"
#include "Toolkit/Threads.h"
#include "Toolkit/Windows.h"
#include "Toolkit/Xml.h"

#include <QFont>

namespace {

void Exit()
{
    ProgramQuit = 1;
}

// What each of the 27 commands runs, in the order of MainCommands.
void RunCommand(int command)
{
    switch (command) {
    case 0: // Backup recipes
        BackupRecipes();
        break;
    case 1: // Clear the recipes out
        ClearRecipes();
        break;
    case 2: // Open recipes database
        OpenRecipes();
        break;
    case 3: // Reopen master recipes
        ReopenRecipes();
        break;
    case 4: // Vacuum recipes
        VacuumRecipes();
        break;
    case 5: // Export recipes
        ExportRecipes();
        break;
    case 6: // Import recipes
        ImportRecipes();
        break;
    case 7: // Exit program
        Exit();
        break;
    case 8: // Add recipe
        AddRecipe();
        break;
    case 9: // Copy recipe
        CopyRecipe();
        break;
    case 10: // Delete recipe
        DeleteRecipe();
        break;
    case 11: // Edit recipe
        EditRecipe();
        break;
    case 12: // Edit instructions
        EditRecipeInstructions();
        break;
    case 24: // Setup
        SetupProgramOptions();
        break;
    case 25: // About
        AboutRecipes();
        break;
    case 26: // Show help
        HelpRecipes("SkilletBinder");
        break;
    case 13: // Find recipe
        FindRecipe();
        break;
    case 14: // Print recipe
        PrintRecipe();
        break;
    case 15: // Mark as favourite
        MarkFavouriteRecipe();
        break;
    case 16: // Show favourite recipes
        ToggleRecipeDisplayMode();
        break;
    case 17: // Quick import
        QuickImportRecipes();
        break;
    case 18: // Recipe transfer
        TransferRecipes();
        break;
    case 19: // The Setup toggles
        ToggleFading();
        break;
    case 20:
        ToggleMessageSave();
        break;
    case 21:
        ToggleScreenSnap();
        break;
    case 22:
        ToggleShowClock();
        break;
    case 23:
        ToggleToolTip();
        break;
    default:
        break;
    }
}

// Escape closes a secondary window; Return runs the search of three of them
// and the export of the export window.
struct EscapeShortcut {
    int number;
    int window;
};

constexpr EscapeShortcut EscapeShortcuts[] = {
    {343, RecipeFormWindow}, {344, AboutWindow},   {345, FindWindow},        {347, SetupWindow},
    {348, PictureWindow},    {349, ExportWindow},  {350, HelpWindow},        {352, InstructionsWindow},
    {353, PrintWindow},      {354, QuickImportWindow}, {355, TransferWindow},
};

constexpr int FindReturnShortcut = 346;
constexpr int HelpReturnShortcut = 351;
constexpr int TransferReturnShortcut = 356;
constexpr int ExportReturnShortcut = 385;

int CommandOfMenuItem(int item)
{
    for (int i = 0; i < MainCommandCount; ++i) {
        const MainCommand &c = MainCommands[i];
        if (item == c.menuItem || item == c.shortcut || item == c.popupItem)
            return i;
    }
    return -1;
}

void DispatchMenu(int item)
{
    const int command = CommandOfMenuItem(item);
    if (command >= 0) {
        RunCommand(command);
        return;
    }
    if (item == QuickSearchShortcut) {
        StartRecipeListLoad();
        return;
    }
    if (item == FindReturnShortcut) {
        // A second Return may arrive after the first one closed the window.
        if (WindowExists(FindWindow))
            FindRecipesAdvanced();
        return;
    }
    if (item == TransferReturnShortcut) {
        if (WindowExists(TransferWindow))
            FindTransferRecipes();
        return;
    }
    if (item == ExportReturnShortcut) {
        if (WindowExists(ExportWindow))
            ExportRecipesAdvanced();
        return;
    }
    if (item == HelpReturnShortcut) {
        SearchRecipeHelp();
        return;
    }
    for (const EscapeShortcut &s : EscapeShortcuts) {
        if (item == s.number) {
            CloseMyWindow(s.window);
            return;
        }
    }
}

// The buttons of window 1 run the command of the same name.
int CommandOfButton(int gadget)
{
    switch (gadget) {
    case ExportButton: return 5;
    case ImportButton: return 6;
    case ExitButton: return 7;
    case AddButton: return 8;
    case CopyButton: return 9;
    case DeleteButton: return 10;
    case EditButton: return 11;
    case FindButton: return 13;
    case PrintButton: return 14;
    case HelpButton: return 26;
    default: return -1;
    }
}

void DispatchMainWindowGadget(int gadget)
{
    const int command = CommandOfButton(gadget);
    if (command >= 0) {
        RunCommand(command);
        return;
    }
    const int type = GetEventType();
    if (gadget == RecipeList) {
        if (type == EventTypeChange)
            DisplayRecipe();
        else if (type == EventTypeLeftDoubleClick)
            RunCommand(11); // Edit recipe
        else if (type == EventTypeRightClick)
            ShowPopupMenu(RecipeListPopupMenu, GetWindowHandle(MainWindow));
    } else if (gadget == RecipePicture && type == EventTypeLeftDoubleClick) {
        PictureRecipeView();
    }
}

void DispatchRecipeFormGadget(int gadget)
{
    switch (gadget) {
    case FormOwnerField:
    case FormTitleField:
    case FormCategoriesField:
    case FormSourceField:
        StringFirstLetterUpperCase(gadget);
        break;
    case FormSaveButton:
        SaveRecipe();
        break;
    case FormExitButton:
        CloseMyWindow(RecipeFormWindow);
        break;
    case FormPictureButton:
        PictureRecipeAdd();
        break;
    case FormAddIngredientButton:
        BlankIngredient();
        break;
    case FormDeleteIngredientButton:
        DeleteIngredient();
        break;
    case FormFavouriteBox:
        ChangeDataFavouriteState();
        break;
    case FormHelpButton:
        HelpRecipes("RecipeData");
        break;
    default:
        break;
    }
}

void DispatchInstructionsGadget(int gadget)
{
    switch (gadget) {
    case InstructionsSaveButton:
        SaveRecipeInstructions();
        break;
    case InstructionsExitButton:
        CloseMyWindow(InstructionsWindow);
        break;
    case InstructionsLoadButton:
        LoadRecipeInstructions();
        break;
    default:
        break;
    }
}

void DispatchSetupGadget(int gadget)
{
    switch (gadget) {
    case SetupFolderButton:
        GetQuickImportDirectory();
        break;
    case SetupQuerySizeSpin:
        SetGadgetText(SetupQuerySizeSpin, FormatInteger(GetGadgetState(SetupQuerySizeSpin)));
        break;
    case SetupSaveButton:
        SaveSetupProgramOptions();
        break;
    case SetupExitButton:
        CloseMyWindow(SetupWindow);
        break;
    case SetupAddLineButton:
        AddDictionaryLine();
        break;
    case SetupDeleteLineButton:
        DeleteDictionaryLine();
        break;
    case SetupHelpButton:
        HelpRecipes("RecipeSetup");
        break;
    default:
        break;
    }
}

// The find options follow the form as it is used; they are saved at shutdown.
void DispatchFindGadget(int gadget)
{
    // The text field's focus-out arrives after the window has closed.
    if (!GadgetExists(gadget))
        return;
    switch (gadget) {
    case FindTypeCombo:
        FindWindowFindType = GetGadgetState(gadget);
        break;
    case FindFieldCombo:
        FindWindowFindField = GetGadgetState(gadget);
        break;
    case FindSortCombo:
        FindWindowSortField = GetGadgetState(gadget);
        break;
    case FindTextField:
        FindWindowFindText = GetGadgetText(gadget);
        break;
    case FindLimitBox:
        FindWindowQueryReturnLimit = GetGadgetState(gadget);
        break;
    case FindLimitSpin:
        FindWindowQueryReturnSize = GetGadgetState(gadget);
        break;
    case FindCloseBox:
        FindWindowCloseMode = GetGadgetState(gadget);
        break;
    case FindOrOption:
    case FindAndOption:
    case FindAscendingOption:
    case FindDescendingOption:
        CheckOptionState(gadget);
        break;
    case FindFindButton:
        FindRecipesAdvanced();
        break;
    case FindExitButton:
        CloseMyWindow(FindWindow);
        break;
    case FindHelpButton:
        HelpRecipes("RecipeFind");
        break;
    default:
        break;
    }
}

void DispatchHelpGadget(int gadget)
{
    switch (gadget) {
    case HelpFindButton:
        SearchRecipeHelp();
        break;
    case HelpExitButton:
        CloseMyWindow(HelpWindow);
        break;
    case HelpPrintButton:
        PrintRecipeHelp();
        break;
    default:
        break;
    }
}

// The form's choices are kept in the options as the user makes them.
void DispatchExportGadget(int gadget)
{
    // Closing takes the focus from the text field, and that event arrives
    // after the window is gone: the text kept stays.
    if (!GadgetExists(gadget))
        return;
    switch (gadget) {
    case ExportSearchType:
        ExportWindowFindType = GetGadgetState(ExportSearchType);
        break;
    case ExportSearchField:
        ExportWindowFindField = GetGadgetState(ExportSearchField);
        break;
    case ExportCloseBox:
        ExportWindowCloseMode = GetGadgetState(ExportCloseBox);
        break;
    case ExportSearchText:
        ExportWindowFindText = GetGadgetText(ExportSearchText);
        break;
    case ExportOrOption:
        ExportWindowFindMode = 0;
        break;
    case ExportAndOption:
        ExportWindowFindMode = 1;
        break;
    case ExportRunButton:
        ExportRecipesAdvanced();
        break;
    case ExportExitButton:
        CloseMyWindow(ExportWindow);
        break;
    case ExportHelpButton:
        HelpRecipes("RecipeExport");
        break;
    default:
        break;
    }
}

void DispatchPrintGadget(int gadget)
{
    switch (gadget) {
    case PrintPrintButton:
        PrintSelectedRecipe();
        break;
    case PrintPreviewButton:
        PreviewSelectedRecipe();
        break;
    case PrintExitButton:
        CloseMyWindow(PrintWindow);
        break;
    case PrintHelpButton:
        HelpRecipes("RecipePrint");
        break;
    default:
        break;
    }
}

void DispatchQuickImportGadget(int gadget)
{
    switch (gadget) {
    case QuickImportRunButton:
        QuickImportRecipesRun();
        break;
    case QuickImportExitButton:
        CloseMyWindow(QuickImportWindow);
        break;
    case QuickImportTagButton:
        SelectAllQuickImportFiles();
        break;
    case QuickImportHelpButton:
        HelpRecipes("RecipeImportq");
        break;
    default:
        break;
    }
}

void DispatchTransferGadget(int gadget)
{
    // A list change raised as the window closed arrives after it.
    if (!GadgetExists(gadget))
        return;
    switch (gadget) {
    case TransferList:
        if (GetEventType() == EventTypeChange)
            DisplayTransferRecipe();
        break;
    case TransferOpenButton:
        AttachTransferDatabase();
        break;
    case TransferCloseButton:
        DetachTransferDatabase();
        break;
    case TransferExitButton:
        CloseMyWindow(TransferWindow);
        break;
    case TransferTagButton:
        SelectAllTransferRecipes();
        break;
    case TransferCopyButton:
        TransferRecipesNow();
        break;
    case TransferHelpButton:
        HelpRecipes("RecipeTransfer");
        break;
    default:
        break;
    }
}

void DispatchGadget(int window, int gadget)
{
    switch (window) {
    case MainWindow:
        DispatchMainWindowGadget(gadget);
        break;
    case RecipeFormWindow:
        DispatchRecipeFormGadget(gadget);
        break;
    case InstructionsWindow:
        DispatchInstructionsGadget(gadget);
        break;
    case SetupWindow:
        DispatchSetupGadget(gadget);
        break;
    case HelpWindow:
        DispatchHelpGadget(gadget);
        break;
    case FindWindow:
        DispatchFindGadget(gadget);
        break;
    case PrintWindow:
        DispatchPrintGadget(gadget);
        break;
    case ExportWindow:
        DispatchExportGadget(gadget);
        break;
    case QuickImportWindow:
        DispatchQuickImportGadget(gadget);
        break;
    case TransferWindow:
        DispatchTransferGadget(gadget);
        break;
    default:
        break;
    }
}

void DispatchClose(int window)
{
    if (window == MainWindow)
        ProgramQuit = 1;
    else if (window != ImportProgressWindow)
        CloseMyWindow(window);
}

} // namespace

void Dispatch(int event)
{
    const int item = GetEventMenuItem();
    const int gadget = GetEventGadget();
    const int window = GetEventWindow();
    switch (event) {
    case CloseWindowEvent:
        DispatchClose(window);
        break;
    case MenuEvent:
        DispatchMenu(item);
        break;
    case GadgetEvent:
        DispatchGadget(window, gadget);
        break;
    case InfoBarReportEvent:
        ShowPostedInfoBarReports();
        break;
    case DatabaseWaitEvent:
        ShowDatabaseWait();
        break;
    default:
        break;
    }
    // A wait the event met is over: its word goes with it.
    EndDatabaseWaitNotice();
}
