#pragma once
// Writing recipes out: the export form, the query it builds and the writers.
// Each writer runs the query it is given on RecipeDatabase, adds its own
// extension to a path that lacks it, sets ImportCounter to the number of
// recipes written and reports its own failures at level "Error".
#include <QString>
#include <QtGlobal>

// The own XML format: the rows of the query into an ".sbxml" file.
void ExportSkilletBinderFile(const QString &file, const QString &query);

// Plain text: one block of labelled lines per row of the query (every
// column of Recipes, in table order) into a ".txt" file.
void ExportTextFile(const QString &file, const QString &query);
// The path a writer writes to: the path with "." + extension added unless
// it already ends so, in any letter case.
QString ExportFilePath(const QString &file, const QString &extension);

// The export query: the search type's comparison on the field ("All
// fields": on eleven columns joined by OR), the text quoted. For
// "Categories" and "Ingredients" a text with commas is split into items
// joined by AND when findMode is 1, by OR otherwise. Always ordered by title.
QString ExportRecipesQuery(const QString &searchType, const QString &field, const QString &text, qint64 findMode);

// Opens the export form (window 9) filled from the options.
void ExportRecipes();
// The form's Export button: builds the query, asks for the file (and
// whether to replace one that exists) and runs the chosen writer.
void ExportRecipesAdvanced();
