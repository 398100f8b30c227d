#pragma once
// The own XML files: recipes exported and read back, and the settings and
// dictionary backups, which share the recipe file's element shape.
#include "Toolkit/Objects.h"

#include <QString>

// The element names and value rules of one kind of own-XML file. Recipe
// files take the defaults; the backups name their own elements, read the
// program's own database and write each value as stored with only its
// quote pairs halved.
struct OwnXmlShape {
    QString root = "SkilletBinder";
    QString item = "RecipeItem";
    bool recipeValues = true;  // the recipe rules: TextToXML, dates, pictures
    ObjectNumber database = 0; // 0: RecipeDatabase
    QString module = "ExportSkilletBinderFile()";
};

// Writes every row of the query as an item element under the root element,
// one child per result column named as the column. A query without rows
// writes no file and leaves an older one as it was. The number of rows
// written, or -1 after a failure, which is
// reported at level "Error" under the shape's module name.
int ExportSkilletBinderFile(const QString &filePath, const QString &query, const OwnXmlShape &shape = OwnXmlShape());
