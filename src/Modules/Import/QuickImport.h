#pragma once
// Quick import: the recipe files of the quick-import folder, listed in
// window 12 with check boxes and imported without a file dialog.
#include <QString>
#include <QStringList>

// The format name of a file name by its extension in any letter case
// ("MealMaster" for «a.MMF»), "" when no reader takes it.
QString QuickImportFormatName(const QString &fileName);
// The import pattern index of the reader of a format name, -1 for none.
int QuickImportPatternIndex(const QString &formatName);
// The quick-import folder with its closing "/": a file's path is this
// followed by its name.
QString QuickImportFolder();
// The importable regular files of a folder, sorted by name; empty when the
// folder cannot be listed (*listed, when given, then says false).
QStringList QuickImportFiles(const QString &folder, bool *listed = nullptr);

// Opens window 12 listing the files of ImportDirectoryPath.
void QuickImportRecipes();
// The Import button: imports every checked file, closes window 12, reports.
// Once the database fails a file (another program's lock, a full disk),
// that file and the ticked ones not yet tried stay listed and ticked, the
// window stays open and the report names them.
void QuickImportRecipesRun();
// The Tag all button: a plainly checked row is unchecked, any other row
// becomes checked and unselected.
void SelectAllQuickImportFiles();
// 1 when the quick-import folder holds an importable file, else 0.
int CountFilesInDirectory();
