// Skillet Binder: start-up, the event loop and shutdown. The dispatch table
// is in SkilletBinder_Dispatch.cpp.
#include "SkilletBinder.h"

#include "Modules/Custom/Custom.h"
#include "Modules/Data/Data.h"
#include "Modules/Data/Instructions.h"
#include "Modules/Data/Pictures.h"
#include "Modules/Data/Printing.h"
#include "Modules/Data/RecipeCommands.h"
#include "Modules/Database/Database.h"
#include "Modules/Export/Export.h"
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

// The Setup toggles and the options behind their check marks.
qint64 *const SetupToggleOptions[5] = {&FormFade, &MessageSave, &ScreenSnap, &ShowClock, &ToolTips};
constexpr int FirstSetupMenuItem = 24;
constexpr int FirstSetupPopupItem = 377;

void LoadBuiltInImage(int number)
{
    const QByteArray data = BuiltInImageData(number);
    LoadImageFromMemory(number, data.constData(), data.size());
}

} // namespace

int StartUp()
{
    InstallErrorTrap(ErrorHandler);

    RegisterSqliteDriver();
    RegisterJpegDecoder();
    RegisterPngDecoder();
    for (int n = 1; n <= 90; ++n)
        LoadBuiltInImage(n);
    RegisterJpeg2000Decoder();
    RegisterTgaDecoder();
    RegisterTiffDecoder();

    SnapDistance = 50;
    SnapActive = 1;
    const QRect workArea = GetDesktopWorkArea();
    WorkAreaRight = workArea.x() + workArea.width();
    WorkAreaBottom = workArea.y() + workArea.height();

    RecordColumn = 3;
    TodayDate = FormatDateText("%dd/%mm/%yyyy", GetCurrentDate());
    FirstFillDone = 1;
    BadFileCharacters = "\\/:*?\"<>|";
    PictureDisplayWidth = 155;
    PictureDisplayHeight = 255;
    PictureEditWidth = 145;
    PictureEditHeight = 245;

    CurrentDirectory = GetCurrentFolder();
    DatabaseDirectory = CurrentDirectory + "Database/";
    PicturesDirectory = CurrentDirectory + "Pictures/";
    TemporaryDirectory = CurrentDirectory + "Temporary/";
    BackupDirectory = CurrentDirectory + "Backup/";
    DatabaseFile = DatabaseDirectory + QString("Skillet Binder ").replace(' ', '_') + "v1.40b.sqlite";
    ErrorLogFile = TemporaryDirectory + "Skillet Binder v1.40b.Log";
    RecipePrintFile = TemporaryDirectory + "Skillet Binder v1.40b.Htm";
    SetCrashReportFolder(TemporaryDirectory);

    MakeSureDirectoryPathExists(DatabaseDirectory);
    MakeSureDirectoryPathExists(PicturesDirectory);
    MakeSureDirectoryPathExists(TemporaryDirectory);
    MakeSureDirectoryPathExists(BackupDirectory);

    PopupMenuTexts.clear();
    for (const MainCommand &c : MainCommands)
        PopupMenuTexts.append(QString(c.popupText) + "\t" + PopupKeyText(c.keyCode));
    DayNames = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
    MonthNames = {"January", "February", "March", "April", "May", "June",
                  "July", "August", "September", "October", "November", "December"};

    for (int n = MissingPictureImage; n <= DeletedRecipeIcon; ++n)
        LoadBuiltInImage(n);

    if (!OpenMainWindow())
        return 0;

    // The list fonts: the recipe list's face and size, plain and struck out.
    if (const QFont *listFont = GetFont(GetGadgetFont(RecipeList))) {
        ListFontName = listFont->family();
        ListFontSize = qRound(listFont->pointSizeF());
    }
    LoadFontStyled(ListFontStruck, ListFontName, ListFontSize, FontStrikeOut);
    LoadFont(ListFontPlain, ListFontName, ListFontSize);

    InstallWindowHook();
    SetDate(MainWindow);

    BuildRecipeListPopupMenu();
    AddMainWindowShortcuts();
    RemoveBorders(IngredientList);
    RemoveBorders(InstructionsEditor);
    for (const QString &type : TableRows(SearchTypeTable))
        AddGadgetItem(QuickSearchType, -1, type);

    SetDatabaseWaitHandler(DatabaseLockWait);
    // The start-up is one command: with the file locked by another program
    // it waits once, its first list load and count included.
    const OneDatabaseWait oneWait;
    const QString setupFailure = OpenSystemDatabase();
    ReadProgramOptions();

    for (int i = 0; i < 5; ++i) {
        SetMenuItemChecked(MainMenu, FirstSetupMenuItem + i, *SetupToggleOptions[i] != 0);
        SetMenuItemChecked(RecipeListPopupMenu, FirstSetupPopupItem + i, *SetupToggleOptions[i] != 0);
    }
    if (ToolTips == 1)
        SelectWindowToolTips(MainWindow);
    SetGadgetState(QuickSearchType, LastFindType);
    if (!LastFindText.isEmpty()) {
        SetGadgetText(QuickSearchText, LastFindText);
        SetEditSelection(QuickSearchText, int(LastFindText.size()), int(LastFindText.size()));
    } else {
        SetGadgetText(QuickSearchText, QString());
    }
    ProgramQuit = 0;
    if (ShowClock == 1)
        StartClock();
    FirstFillDone = 0;

    ActivateWindow(MainWindow);
    FocusGadget(QuickSearchText);
    while (PollEvent()) {
    }
    if (setupFailure.isEmpty()) {
        StartRecipeListLoad();
        SetInfoBarArea("Headings", "Info", "Welcome to Skillet Binder v1.40b, Have a nice day.", "");
        SetInfoBarArea("Recipes", "", CountRecords("Select COUNT(Record) As totalrecs FROM recipes"), "");
    } else {
        // Not welcomed: the failure is the start-up's outcome and stays on
        // the bar through the first load. The count is left blank rather
        // than claim a number it could not read; the load writes it if it
        // can read the list after all.
        SetInfoBarArea("Headings", "Error",
                       "The database could not be set up (" + setupFailure + "); exit Skillet Binder and try again.",
                       "StartUp()");
        StartRecipeListLoad(LoadReport::KeepOutcome);
    }
    if (CheckImportDirectory == 1 && CountFilesInDirectory() != 0)
        QuickImportRecipes();
    return 1;
}


void EventLoop()
{
    while (!ProgramQuit) {
        ApplyRecipeListLoad();
        const int event = WaitForEvent();
        // A finished load is applied before the event that follows it, so
        // the event sees the list it was aimed at.
        ApplyRecipeListLoad();
        Dispatch(event);
    }
}

void KeepQuickSearchInOptions()
{
    if (!WindowExists(MainWindow))
        return;
    LastFindType = GetGadgetState(QuickSearchType);
    LastFindText = GetGadgetText(QuickSearchText);
}

void ShutDown()
{
    KeepQuickSearchInOptions();
    WaitForRecipeListLoad();
    StopClock();
    CloseNumberedWindow(MainWindow);
    SaveProgramOptions();
}

void EndWithoutShutDown()
{
    StopDatabaseWaits(true);
    // Called from inside a wait, SQLite is still in the middle of the
    // waiting statement: nothing more may run on its connection.
    if (DatabaseWaitInThisThread())
        return;
    // First, or the options would be written inside the open transaction
    // and lost with it.
    UndoUnfinishedWork();
    KeepQuickSearchInOptions();
    SaveProgramOptions();
}

void EndProgram()
{
    // A load still running holds the connection's lock.
    WaitForRecipeListLoad();
    CloseAllWindows();
    CloseAllDatabases();
    SetDatabaseWaitHandler(nullptr);
    FreeAllXmlTrees();
    RecipeDatabase = 0;
    MasterDatabase = 0;
    RemoveErrorTrap();
}
