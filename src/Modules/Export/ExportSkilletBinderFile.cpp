#include "Modules/Export/Export.h"
#include "SkilletBinder_MyDeclarations.h"

int ExportSkilletBinderFile(const QString &filePath, const QString &query)
{
    const int rows = ExportRowsToXmlFile(filePath, query, "SkilletBinder", "RecipeItem", XmlRowValues::Recipe,
                                         "ExportSkilletBinderFile()");
    if (rows >= 0)
        ImportCounter = rows;
    return rows;
}
