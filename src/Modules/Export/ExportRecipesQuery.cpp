#include "Modules/Export/Export.h"
#include "Modules/Generic/Generic.h"

#include <QStringList>

namespace {

// The all-fields search of the export: Favourite and Deleted are not in it.
const char *const AllFieldsColumns[] = {"Version", "Owner", "Title", "Categories", "Serves", "Source",
                                        "Ingredients", "Instructions", "PictureName", "LastUpdate", "Record"};

} // namespace

QString ExportRecipesQuery(const QString &searchType, const QString &field, const QString &text, qint64 findMode)
{
    const QString head = QStringLiteral("SELECT * FROM recipes WHERE ");
    const QString order = QStringLiteral(" ORDER BY Title ASC");

    if (field == QLatin1String("All fields")) {
        const QString c = SetFindQuery(searchType, RepQuote(text));
        QStringList terms;
        for (const char *column : AllFieldsColumns)
            terms << QString::fromLatin1(column) + c;
        return head + "( " + terms.join(" OR ") + ")" + order;
    }
    if (field == QLatin1String("Categories") || field == QLatin1String("Ingredients")) {
        // Items are not trimmed: blanks typed after a comma are searched for.
        QStringList terms;
        for (const QString &item : text.split(','))
            terms << field + SetFindQuery(searchType, RepQuote(item));
        return head + "(" + terms.join(findMode == 1 ? " AND " : " OR ") + ")" + order;
    }
    return head + field + SetFindQuery(searchType, RepQuote(text)) + order;
}
