#include "Modules/Database/Database.h"

#include "Modules/Custom/Custom.h"

#include "SkilletBinder_MyDeclarations.h"
#include "Toolkit/Database.h"

QString CountRecords(const QString &sql)
{
    // A file locked by another program or damaged gives no count rather
    // than a wrong one.
    if (!RunDatabaseQuery(RecipeDatabase, sql)) {
        SetInfoBarArea("Headings", "Error", "The database query failed. " + GetDatabaseError(), "CountRecords()");
        return {};
    }
    QString result;
    if (FetchFirstRow(RecipeDatabase))
        result = GetColumnText(RecipeDatabase, 0);
    if (!EndDatabaseQuery(RecipeDatabase)) {
        SetInfoBarArea("Headings", "Error", "The database query failed. " + GetDatabaseError(), "CountRecords()");
        return {};
    }
    return result;
}
