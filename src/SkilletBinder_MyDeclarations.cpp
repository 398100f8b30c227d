#include "SkilletBinder_MyDeclarations.h"

RecipeRecordType RecipeRecord;
QList<DictionaryEntry> DictionaryList;

int ProgramQuit = 0;
int FormOpen = 0;
int FirstFillDone = 0;
ObjectNumber RecipeDatabase = 0;

QString CurrentDirectory;
QString DatabaseDirectory;
QString PicturesDirectory;
QString TemporaryDirectory;
QString BackupDirectory;
QString DatabaseFile;
QString ErrorLogFile;
QString RecipePrintFile;
QString BadFileCharacters;
QString TodayDate;

int PictureDisplayWidth = 0;
int PictureDisplayHeight = 0;
int PictureEditWidth = 0;
int PictureEditHeight = 0;
int RecordColumn = 0;
int CurrentLine = 0;
QString CurrentRecord;
QString FormTitle;
int RowColourToggle = 0;
int ImportCounter = 0;
ObjectNumber ListThread = 0;

QStringList DayNames;
QStringList MonthNames;

void ResetGlobals()
{
    RecipeRecord = {};
    DictionaryList.clear();
    ProgramQuit = 0;
    FormOpen = 0;
    FirstFillDone = 0;
    RecipeDatabase = 0;
    CurrentDirectory.clear();
    DatabaseDirectory.clear();
    PicturesDirectory.clear();
    TemporaryDirectory.clear();
    BackupDirectory.clear();
    DatabaseFile.clear();
    ErrorLogFile.clear();
    RecipePrintFile.clear();
    BadFileCharacters.clear();
    TodayDate.clear();
    PictureDisplayWidth = PictureDisplayHeight = 0;
    PictureEditWidth = PictureEditHeight = 0;
    RecordColumn = 0;
    CurrentLine = 0;
    CurrentRecord.clear();
    FormTitle.clear();
    RowColourToggle = 0;
    ImportCounter = 0;
    ListThread = 0;
    DayNames.clear();
    MonthNames.clear();
}
