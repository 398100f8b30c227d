#include "Modules/Custom/Custom.h"
#include "Modules/Utility/Utility.h"
#include "SkilletBinder_MyDeclarations.h"
#include "Toolkit/Database.h"

bool ReadRecipeRows(const QString &table, const QString &record, const QString &module, QList<QStringList> *rows)
{
    // The record number is bound, never pasted into the statement.
    if (!RunDatabaseQueryWithValues(RecipeDatabase, "SELECT * FROM " + table + " WHERE Record = ? ORDER BY Title ASC",
                                    {record})) {
        SetInfoBarArea("Headings", "Error", "The database query failed. " + GetDatabaseError(), module);
        return false;
    }
    while (FetchNextRow(RecipeDatabase)) {
        QStringList columns;
        for (int c = 0; c < RecipeColumns; ++c)
            columns.append(GetColumnText(RecipeDatabase, c));
        rows->append(columns);
    }
    EndDatabaseQuery(RecipeDatabase);
    return true;
}
