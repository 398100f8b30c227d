#include "Modules/Database/Database.h"

#include "SkilletBinder_MyDeclarations.h"
#include "Toolkit/Database.h"

#include <QStringList>

#include <iterator>

namespace {

const char *const RecipeColumnNames[] = {"Version",    "Owner",     "Title",       "Categories", "Serves",
                                         "Source",     "Ingredients", "Instructions", "PictureName",
                                         "LastUpdate", "Favourite", "Deleted",     "Record"};

} // namespace

bool IsRecipeTable(ObjectNumber connection, const QString &schema, QString &why)
{
    // Rows are read by column position, so the names must be in this order:
    // a file of another program would show other columns as titles and
    // copy nothing.
    // A file that is no database opens without error; this is its first read.
    if (!RunDatabaseQuery(connection, "PRAGMA " + schema + ".table_info(Recipes)")) {
        why = GetDatabaseError();
        return false;
    }
    QStringList names;
    while (FetchNextRow(connection))
        names << GetColumnText(connection, 1);
    if (!EndDatabaseQuery(connection)) {
        why = GetDatabaseError();
        return false;
    }
    if (names.isEmpty()) {
        why = "it holds no Recipes table";
        return false;
    }
    for (int i = 0; i < int(std::size(RecipeColumnNames)); ++i) {
        const QString wanted = QString::fromLatin1(RecipeColumnNames[i]);
        if (i >= names.size()) {
            why = "its Recipes table has no column " + wanted;
            return false;
        }
        if (names[i].compare(wanted, Qt::CaseInsensitive) != 0) {
            why = "its Recipes table has " + names[i] + " where " + wanted + " belongs";
            return false;
        }
    }
    return true;
}


QString TooLongField(const QStringList &values)
{
    for (int i = 0; i < values.size() && i < int(std::size(RecipeColumnNames)); ++i)
        if (values[i].size() > MaximumFieldLength)
            return QString::fromLatin1(RecipeColumnNames[i]);
    return {};
}
