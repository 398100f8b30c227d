#include "Modules/Database/Database.h"

#include "Modules/Custom/Custom.h"

#include "SkilletBinder_MyDeclarations.h"
#include "Toolkit/Database.h"

QString CountRecords(const QString &sql)
{
    if (!RunDatabaseQuery(RecipeDatabase, sql))
        return "0";
    QString result;
    if (FetchFirstRow(RecipeDatabase))
        result = GetColumnText(RecipeDatabase, 0);
    // A damaged file gives no count rather than a wrong one.
    if (!EndDatabaseQuery(RecipeDatabase)) {
        SetInfoBarArea("Headings", "Error", "The database query failed. " + GetDatabaseError(), "CountRecords()");
        return {};
    }
    return result;
}
