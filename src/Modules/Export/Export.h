#pragma once
// Writing recipes and other table rows out of the database: the program's
// own XML files and the export formats.
#include <QString>

// How the values of a row become element texts.
enum class XmlRowValues {
    Recipe, // recipe columns: escaped for the own format, dates shown, pictures inlined
    Plain,  // every value as stored, with doubled quotes made single
};

// Writes every row of a query on RecipeDatabase into an XML file: one root
// element, one item element per row, one child per result column named
// after it. The file is written as a whole and replaces an older one only
// once it is complete; a query without rows writes no file. Failures are
// reported as errors under the module name. Returns the number of rows
// written, 0 for none, -1 when the query or the write failed. A recipe
// whose picture name is not a plain name in the pictures folder is written
// without its picture, logged under the module name and counted in
// picturesLeftOut.
int ExportRowsToXmlFile(const QString &filePath, const QString &query, const QString &root, const QString &item,
                        XmlRowValues values, const QString &module, int *picturesLeftOut = nullptr);

// The own XML recipe file: the rows of a query on the Recipes table
// ("SELECT * FROM recipes WHERE ..."). ".sbxml" is added to a path without
// it. Sets ImportCounter to the rows written. Returns the number of rows
// written, 0 for none (no file), -1 on failure (already reported as an
// error, so the caller must not report success). picturesLeftOut counts the
// recipes written without their pictures (see ExportRowsToXmlFile).
int ExportSkilletBinderFile(const QString &filePath, const QString &query);
int ExportSkilletBinderFile(const QString &filePath, const QString &query, int &picturesLeftOut);

// Plain text: one block of labelled lines per row of the query (every
// column of Recipes, in table order) into a ".txt" file; no rows, no file.
// Sets ImportCounter to the rows written. Returns the number of rows
// written, 0 for none (no file), -1 on failure (already reported as an error).
int ExportTextFile(const QString &file, const QString &query);
// The path a writer writes to: the path with "." + extension added unless
// it already ends so, in any letter case.
QString ExportFilePath(const QString &file, const QString &extension);

// The export query: the search type's comparison on the field ("All
// fields": on eleven columns joined by OR), the text quoted. For
// "Categories" and "Ingredients" a text with commas is split into items
// joined by AND when findMode is 1, by OR otherwise. Always ordered by title.
QString ExportRecipesQuery(const QString &searchType, const QString &field, const QString &text, qint64 findMode);

// Progress of the export the export form runs, on its title, with the
// windows served a few times a second; the writers report each row and do
// nothing more when no export form runs. End puts the title back.
void ExportProgressStart();
void ExportProgressStep(int rows);
void ExportProgressEnd();

// Opens the export form (window 9) filled from the options.
void ExportRecipes();
// The form's Export button: builds the query, asks for the file (and
// whether to replace one that exists) and runs the chosen writer.
void ExportRecipesAdvanced();
