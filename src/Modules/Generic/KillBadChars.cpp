#include "Modules/Generic/Generic.h"

QString KillBadChars(const QString &title, const QList<DictionaryEntry> &dictionary)
{
    if (title.isEmpty())
        return title;
    QString r = title;
    for (const DictionaryEntry &entry : dictionary) {
        if (entry.SearchWord.isEmpty() || entry.SearchWord == QLatin1String("  "))
            continue;
        r.replace(entry.SearchWord, entry.ReplaceWord, Qt::CaseInsensitive);
    }
    // A dictionary that wipes the whole title must not lose the recipe's name.
    return r.isEmpty() ? title : r;
}

QString KillBadChars(const QString &title)
{
    return KillBadChars(title, DictionaryList);
}
