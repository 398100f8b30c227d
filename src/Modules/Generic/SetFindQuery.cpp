#include "Modules/Generic/Generic.h"

QString SetFindQuery(const QString &searchType, const QString &value)
{
    if (searchType == QLatin1String("Equal to"))
        return " = '" + value + "'";
    if (searchType == QLatin1String("Does not equal"))
        return " <> '" + value + "'";
    if (searchType == QLatin1String("Greater than"))
        return " > '" + value + "'";
    if (searchType == QLatin1String("Greater than or equal to"))
        return " >= '" + value + "'";
    if (searchType == QLatin1String("Less than"))
        return " < '" + value + "'";
    if (searchType == QLatin1String("Less than or equal to"))
        return " <= '" + value + "'";
    if (searchType == QLatin1String("Starts with"))
        return " LIKE '" + value + "%'";
    if (searchType == QLatin1String("Ends with"))
        return " LIKE '%" + value + "'";
    if (searchType == QLatin1String("Sounds like"))
        return " LIKE '%" + value + "%'";
    return {};
}
