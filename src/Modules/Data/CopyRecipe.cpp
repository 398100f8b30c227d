#include "Modules/Custom/Custom.h"
#include "Modules/Database/Database.h"
#include "Modules/Utility/Utility.h"
#include "Modules/Data/RecipeCommands.h"
#include "Modules/Generic/Generic.h"
#include "SkilletBinder_Constants.h"
#include "SkilletBinder_MyDeclarations.h"
#include "Toolkit/Clipboard.h"
#include "Toolkit/Database.h"
#include "Toolkit/Gadgets.h"
#include "Toolkit/Text.h"

namespace {


QString Labelled(const char *label, const QString &value)
{
    return FormatField(QString::fromLatin1(label), 16) + value;
}

} // namespace

QString RecipeCopyText(const QStringList &columns)
{
    QStringList c = columns;
    while (c.size() < RecipeColumns)
        c.append(QString());
    QStringList lines;
    lines << QString() << "/*/*****/*/ Copied From Skillet Binder v1.40b /*/*****/*/" << QString();
    lines << Labelled("Version", KillQuote(c[0])) << Labelled("Owner", KillQuote(c[1])) << QString();
    lines << Labelled("Title", KillQuote(c[2])) << Labelled("Categories", KillQuote(c[3]))
          << Labelled("Serves", KillQuote(c[4])) << Labelled("Source", KillQuote(c[5])) << QString();
    // Entries count by their closing "|"; text after the last one is not an entry.
    const QString ingredients = KillQuote(c[6]);
    const qsizetype count = CountSubstring(ingredients, "|");
    for (qsizetype i = 1; i <= count; ++i) {
        QString entry = GetTextField(ingredients, i, "|");
        entry.replace(QLatin1Char('~'), QLatin1Char(' '));
        lines << Labelled("Ingredients", KillQuote(entry));
    }
    lines << QString() << Labelled("Instructions", KillQuote(c[7])) << QString();
    lines << Labelled("Picture name", KillQuote(c[8])) << Labelled("Last updated", IsoDate(c[9], "Normal"))
          << Labelled("Favourite", c[10]) << Labelled("Deleted", c[11]) << Labelled("Record number", c[12])
          << QString() << QString(78, QLatin1Char('-'));
    return lines.join("\r\n") + "\r\n";
}

void CopyRecipe()
{
    const QString record = SelectedRecipeRecord(&CurrentLine);
    if (record.isEmpty())
        return;
    QList<QStringList> rows;
    bool cut = false;
    if (!ReadRecipeRows("Recipes", record, "CopyRecipe()", &rows, &cut))
        return;
    QString text;
    for (const QStringList &columns : rows)
        text += RecipeCopyText(columns);
    // A recipe removed meanwhile (another program, an emptied database)
    // must not replace the clipboard with nothing and claim success.
    if (text.isEmpty()) {
        SetInfoBarArea("Headings", "Warn", "Record number: " + record + " was not found, nothing was copied.", "");
        return;
    }
    SetClipboardText(text);
    // A field stored longer than the program reads is not copied whole.
    if (cut)
        SetInfoBarArea("Headings", "Warn", CutRecipeNote(record, "copied cut to the clipboard"), "");
    else
        SetInfoBarArea("Headings", "Info", "Record number: " + record + " copied to the clipboard.", "");
}
