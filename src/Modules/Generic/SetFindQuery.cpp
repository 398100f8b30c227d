#include "Modules/Generic/Generic.h"

FindComparison FindComparisonFor(const QString &searchType, const QString &text)
{
    static const struct {
        const char *type;
        const char *op;
        const char *before;
        const char *after;
    } types[] = {
        {"Equal to", "=", "", ""},
        {"Does not equal", "<>", "", ""},
        {"Greater than", ">", "", ""},
        {"Greater than or equal to", ">=", "", ""},
        {"Less than", "<", "", ""},
        {"Less than or equal to", "<=", "", ""},
        // The text goes into the pattern as typed: "%" and "_" in it are
        // wildcards too.
        {"Starts with", "LIKE", "", "%"},
        {"Ends with", "LIKE", "%", ""},
        {"Sounds like", "LIKE", "%", "%"},
    };
    for (const auto &t : types) {
        if (searchType == QLatin1String(t.type))
            return {QString::fromLatin1(t.op), QLatin1String(t.before) + text + QLatin1String(t.after)};
    }
    return {};
}

QString SetFindQuery(const QString &searchType, const QString &value)
{
    const FindComparison c = FindComparisonFor(searchType, value);
    if (c.op.isEmpty())
        return {};
    return " " + c.op + " '" + c.value + "'";
}
