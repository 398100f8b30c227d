#include "LongTextGenerator.h"

#include <QFile>

namespace {

// A recipe of the format up to its directions, and what ends it after them.
QByteArray RecipeHead(const QString &format, const QByteArray &title)
{
    if (format == "mmf")
        return "MMMMM----- Recipe via Meal-Master (tm) v8.05\r\n\r\n      Title: " + title
               + "\r\n Categories: Soups\r\n      Yield: 2 servings\r\n\r\n      1 c  water\r\n      2 t  salt\r\n\r\n";
    if (format == "mxp")
        return "                     *  Exported from  MasterCook  *\r\n\r\n" + title
               + "\r\n\r\nRecipe By     : \r\nServing Size  : 2     Preparation Time :0:00\r\n"
                 "Categories    : Soups\r\n\r\n  Amount  Measure       Ingredient -- Preparation Method\r\n"
                 "--------  ------------  --------------------------------\r\n"
                 "       1  cup           water\r\n       2  teaspoons     salt\r\n\r\n";
    return "@@@@@ Now You're Cooking! Export Format\r\n\r\n" + title + "\r\n\r\nSoups\r\n\r\n1 cup water\r\n2 tsp salt\r\n\r\n";
}

QByteArray RecipeTail(const QString &format)
{
    if (format == "mmf")
        return "MMMMM\r\n\r\n";
    if (format == "mxp")
        return "\r\n                   - - - - - - - - - - - - - - - - - -\r\n\r\n";
    return "\r\n\r\nYield: 2\r\n\r\n** Exported from Now You're Cooking! v5.93 **\r\n\r\n";
}

QByteArray Recipe(const QString &format, const QByteArray &title)
{
    return RecipeHead(format, title) + "  Heat the water, add the salt and serve.\r\n" + RecipeTail(format);
}

} // namespace

bool WriteLongTextFile(const QString &fileName, const QString &format, const QString &kind, qint64 megabytes)
{
    if ((format != "mmf" && format != "mxp" && format != "nyc") || (kind != "line" && kind != "field")
        || megabytes <= 0)
        return false;
    QFile file(fileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    bool ok = file.write(Recipe(format, "Before")) >= 0 && file.write(RecipeHead(format, "Huge")) >= 0;
    const QByteArray piece = kind == "line" ? QByteArray("Stir the pot slowly and keep it going. ").repeated(1 << 14)
                                            : QByteArray("  Stir the pot slowly and keep it going.\r\n").repeated(1 << 14);
    const qint64 total = megabytes << 20;
    for (qint64 written = 0; ok && written < total; written += piece.size())
        ok = file.write(piece.constData(), qMin<qint64>(piece.size(), total - written)) >= 0;
    if (kind == "field")
        ok = ok && file.write(RecipeTail(format)) >= 0 && file.write(Recipe(format, "After")) >= 0;
    return ok && file.flush();
}
