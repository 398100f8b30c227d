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
// written, 0 for none, -1 when the query or the write failed.
int ExportRowsToXmlFile(const QString &filePath, const QString &query, const QString &root, const QString &item,
                        XmlRowValues values, const QString &module);

// The own XML recipe file: the rows of a query on the Recipes table
// ("SELECT * FROM recipes WHERE ..."). ".sbxml" is added to a path without
// it. Sets ImportCounter to the rows written. Returns the number of rows
// written, 0 for none (no file), -1 on failure (already reported as an
// error, so the caller must not report success).
int ExportSkilletBinderFile(const QString &filePath, const QString &query);
