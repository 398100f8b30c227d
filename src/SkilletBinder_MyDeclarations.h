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

void ResetGlobals();
