#include "Modules/Generic/Generic.h"
#include "Modules/Utility/Utility.h"

namespace {

// The list never holds more than this many rows.
constexpr qint64 MaximumListRows = 500;

QString LimitClause(qint64 queryReturnLimit, qint64 queryReturnSize)
{
    // A negative size passes on purpose: SQLite reads it as "no limit".
    if (queryReturnLimit == 1 && queryReturnSize != 0 && queryReturnSize <= MaximumListRows)
        return "LIMIT " + QString::number(queryReturnSize);
    return "LIMIT " + QString::number(MaximumListRows);
}

} // namespace

QString RecipeListQuery(const QString &searchType, const QString &searchText, qint64 displayMode,
                        qint64 queryReturnLimit, qint64 queryReturnSize, int firstFillDone)
{
    return RecipeListQueryOn("Recipes", searchType, searchText, displayMode, queryReturnLimit, queryReturnSize,
                             firstFillDone);
}

QString RecipeListQueryOn(const QString &table, const QString &searchType, const QString &searchText,
                          qint64 displayMode, qint64 queryReturnLimit, qint64 queryReturnSize, int firstFillDone)
{
    const QString base = "SELECT * FROM " + table + " ";
    const QString value = RepQuote(searchText);
    const QString clause = SetFindQuery(searchType, value);
    const QString order = " ORDER BY Title ASC " + LimitClause(queryReturnLimit, queryReturnSize);

    // The first load after start-up lists the whole display mode when the
    // field is empty; later loads always compare the field's text.
    const bool compare = firstFillDone != 0 || !value.isEmpty();
    switch (displayMode) {
    case 0:
        return compare ? base + "WHERE Title " + clause + order
                       : base + order;
    case 1:
        return compare ? base + "WHERE Title " + clause + " AND Favourite = '1'" +
                             " AND Deleted = '0'" + order
                       : base + " WHERE Favourite = '1'" + " AND Deleted = '0'" + order;
    case 2:
        return compare ? base + "WHERE Title " + clause + " AND Deleted = '1'" + order
                       : base + " WHERE Deleted = '1'" + order;
    default:
        return {};
    }
}
