#include "Modules/Database/Database.h"

#include "SkilletBinder_MyDeclarations.h"
#include "Toolkit/Database.h"

QString DatabaseLastInsertRowId()
{
    if (!RunDatabaseQuery(RecipeDatabase, "SELECT last_insert_rowid()"))
        return {};
    QString result;
    if (FetchFirstRow(RecipeDatabase))
        result = GetColumnText(RecipeDatabase, 0);
    EndDatabaseQuery(RecipeDatabase);
    return result;
}
