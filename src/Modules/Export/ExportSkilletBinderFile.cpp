#include "Modules/Export/Export.h"
#include "SkilletBinder_MyDeclarations.h"

int ExportSkilletBinderFile(const QString &filePath, const QString &query, int &picturesLeftOut)
{
    const int rows = ExportRowsToXmlFile(filePath, query, "SkilletBinder", "RecipeItem", XmlRowValues::Recipe,
                                         "ExportSkilletBinderFile()", &picturesLeftOut);
    if (rows >= 0)
        ImportCounter = rows;
    return rows;
}

int ExportSkilletBinderFile(const QString &filePath, const QString &query)
{
    int picturesLeftOut = 0;
    return ExportSkilletBinderFile(filePath, query, picturesLeftOut);
}
