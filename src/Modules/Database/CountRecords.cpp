#include "Modules/Database/Database.h"

#include "SkilletBinder_MyDeclarations.h"
#include "Toolkit/Database.h"

QString CountRecords(const QString &sql)
{
    if (!RunDatabaseQuery(RecipeDatabase, sql))
        return "0";
    QString result;
    if (FetchFirstRow(RecipeDatabase))
        result = GetColumnText(RecipeDatabase, 0);
    EndDatabaseQuery(RecipeDatabase);
    return result;
}
