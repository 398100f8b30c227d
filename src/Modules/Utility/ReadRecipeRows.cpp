#include "Modules/Custom/Custom.h"
#include "Modules/Database/Database.h"
#include "Modules/Utility/Utility.h"
#include "SkilletBinder_MyDeclarations.h"
#include "Toolkit/Database.h"
#include "Toolkit/Text.h"

bool ReadRecipeRows(const QString &table, const QString &record, const QString &module, QList<QStringList> *rows,
                    bool *cut)
{
    // The record number is bound, never pasted into the statement.
    if (!RunDatabaseQueryWithValues(RecipeDatabase, "SELECT * FROM " + table + " WHERE Record = ? ORDER BY Title ASC",
                                    {record})) {
        SetInfoBarArea("Headings", "Error", "The database query failed. " + GetDatabaseError(), module);
        return false;
    }
    bool anyCut = false;
    while (FetchNextRow(RecipeDatabase)) {
        QStringList columns;
        for (int c = 0; c < RecipeColumns; ++c) {
            bool columnCut = false;
            columns.append(GetColumnText(RecipeDatabase, c, MaximumFieldLength, &columnCut));
            anyCut = anyCut || columnCut;
        }
        rows->append(columns);
    }
    if (cut)
        *cut = anyCut;
    if (!EndDatabaseQuery(RecipeDatabase)) {
        SetInfoBarArea("Headings", "Error", "The database query failed. " + GetDatabaseError(), module);
        return false;
    }
    return true;
}

QString CutRecipeNote(const QString &record, const QString &how)
{
    return "Recipe: " + record + " has a field longer than " + FormatInteger(MaximumFieldLength) +
           " characters: it is " + how + ".";
}
