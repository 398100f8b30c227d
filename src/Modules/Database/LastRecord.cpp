#include "Modules/Database/Database.h"

#include "Modules/Custom/Custom.h"

#include "SkilletBinder_MyDeclarations.h"
#include "Toolkit/Database.h"

QString LastRecord(const QString &table)
{
    // The name goes into the SQL text, so only the program's own tables.
    static const QStringList tables = {"Recipes", "Dictionary", "Settings"};
    if (!tables.contains(table, Qt::CaseInsensitive))
        return {};
    if (!RunDatabaseQuery(RecipeDatabase, "SELECT MAX(record) AS LASTREC FROM '" + table + "'"))
        return {};
    QString result;
    while (FetchNextRow(RecipeDatabase))
        result = GetColumnText(RecipeDatabase, 0);
    if (!EndDatabaseQuery(RecipeDatabase)) {
        SetInfoBarArea("Headings", "Error", "The database query failed. " + GetDatabaseError(), "LastRecord()");
        return {};
    }
    return result;
}
