#pragma once
// The program's shared globals. They keep the names the rest of the code
// uses and live here in one place; ResetGlobals() puts them back to their
// state before start-up, so tests can run start-up more than once.
#include "Toolkit/Objects.h"

#include <QList>
#include <QString>
#include <QStringList>

// One recipe as thirteen texts in the column order of the Recipes table.
struct RecipeRecordType {
    QString Version;
    QString Owner;
    QString Title;
    QString Categories;
    QString Serves;
    QString Source;
    QString Ingredients;
    QString Instructions;
    QString PictureName;
    QString LastUpdate;
    QString Favourite;
    QString Deleted;
    QString Record;
};

// One title correction of the dictionary.
struct DictionaryEntry {
    QString SearchWord;
    QString ReplaceWord;
    QString Record;
};

extern RecipeRecordType RecipeRecord;
extern QList<DictionaryEntry> DictionaryList;

extern int ProgramQuit;
extern int FormOpen;
extern int FirstFillDone;
extern ObjectNumber RecipeDatabase;
// The program's own database file's connection. Settings and dictionary
// are always read and written here, even while "Open recipes database" has
// made another file RecipeDatabase.
extern ObjectNumber MasterDatabase;

// Folder names end in "/".
extern QString CurrentDirectory;
extern QString DatabaseDirectory;
extern QString PicturesDirectory;
extern QString TemporaryDirectory;
extern QString BackupDirectory;
extern QString DatabaseFile;
extern QString ErrorLogFile;
extern QString RecipePrintFile;
extern QString BadFileCharacters;
extern QString TodayDate;

extern int PictureDisplayWidth;
extern int PictureDisplayHeight;
extern int PictureEditWidth;
extern int PictureEditHeight;
extern int RecordColumn;
extern int CurrentLine;
extern QString CurrentRecord;
extern QString FormTitle;
extern int RowColourToggle;
extern int ImportCounter;
extern ObjectNumber ListThread;

extern QStringList DayNames;
extern QStringList MonthNames;
extern QStringList PopupMenuTexts;

// The recipe list's font and its struck-out twin, made at start-up.
extern QString ListFontName;
extern int ListFontSize;

// Desktop work area and window snapping.
extern int WorkAreaRight;
extern int WorkAreaBottom;
extern int SnapDistance;
extern int SnapActive;

// The program options, one per column of the Settings row, in column order.
extern qint64 FormFade;
extern qint64 MessageSave;
extern qint64 ScreenSnap;
extern qint64 ShowClock;
extern qint64 ToolTips;
extern qint64 LastFindType;
extern QString LastFindText;
extern qint64 LastDisplayMode;
extern qint64 FindWindowFindType;
extern qint64 FindWindowFindField;
extern QString FindWindowFindText;
extern qint64 FindWindowSortField;
extern qint64 FindWindowSortDirection;
extern qint64 FindWindowQueryReturnLimit;
extern qint64 FindWindowQueryReturnSize;
extern qint64 FindWindowCloseMode;
extern qint64 FindWindowFindMode;
extern qint64 ExportWindowFindType;
extern qint64 ExportWindowFindField;
extern QString ExportWindowFindText;
extern qint64 ExportWindowCloseMode;
extern qint64 ExportWindowFindMode;
extern qint64 DeleteAfterImport;
extern qint64 FixTitleCaseImport;
extern qint64 ShowImportCounter;
extern qint64 CheckImportDirectory;
extern QString ImportDirectoryPath;
extern qint64 QueryReturnLimit;
extern qint64 QueryReturnSize;
extern qint64 CleanBadCharacters;
extern qint64 LastImportType;
// Set once the options were read from the database; shutdown writes them
// back only then, so a failed start never overwrites stored settings.
extern int ProgramOptionsLoaded;

void ResetGlobals();

// One balloon tooltip: the window and gadget it describes and the control
// that shows it. At most one entry per window and gadget.
struct ToolTipEntry {
    int window = 0;
    int gadget = 0;
    const void *tooltip = nullptr; // the control's identity (GetGadgetIdentity)
};
extern QList<ToolTipEntry> ToolTipList;

// Window snapping: each flag is 1 while the moving window sits flush to that
// edge and has not since left the band along it. Shared by all windows.
struct SnapFlags {
    int LeftSnapped = 0;
    int TopSnapped = 0;
    int RightSnapped = 0;
    int BottomSnapped = 0;
    bool operator==(const SnapFlags &) const = default;
};
extern SnapFlags WindowSnapFlags;

// 1 while the help window is open over another secondary window: it then
// leaves FormOpen, FormTitle, the list row and the main window alone.
extern int HelpOverWindow;

// The file attached to RecipeDatabase as RemoteDatabase for the transfer
// ("" when none), and the transfer window's title its messages follow.
extern QString TransferDatabaseFile;
extern QString TransferWindowTitle;
