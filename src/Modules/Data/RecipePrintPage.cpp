#include "Modules/Data/Pictures.h"
#include "Modules/Data/Printing.h"
#include "Modules/Generic/Generic.h"
#include "Toolkit/Files.h"
#include "Toolkit/Text.h"

#include <QRegularExpression>
#include <QUrl>

namespace {

// The page template: seven blocks, each ended by "_END_".
const char *const RecipePrintTemplate[] = {
    // 1: the page head. The file is written as UTF-8 and says so.
    "<!DOCTYPE html PUBLIC '-//W3C//DTD HTML 4.01//EN' 'http://www.w3.org/TR/html4/strict.dtd'><html><head>",
    "",
    "<meta content='text/html; charset=UTF-8' http-equiv='content-type'><title>KVT_Program</title></head><body>",
    "",
    "_END_",
    // 2: the title table.
    "<table style='text-align: left; width: 680px; background-color: white; height: 89px;' border='0' "
    "cellpadding='4' cellspacing='4'>",
    "  <tbody>",
    "    <tr>",
    "      <td style='vertical-align: top; width: 160px;'><img style='width: 160px; height: 160px;' "
    "alt='_-No Picture Found For This Recipe-_' src='KVT_Picture'></td>",
    "      <td style='vertical-align: middle; width: 790px; text-align: center;'><span style='font-weight: bold; "
    "color: rgb(51, 51, 255);'>KVT_RecipeTitle</span><br>",
    "      <br>",
    "      <span style='font-weight: bold; color: rgb(51, 51, 255);'>KVT_Serves</span><br>",
    "      <br style='font-weight: bold;'>",
    "      <span style='font-weight: bold; color: rgb(51, 51, 255);'>KVT_Category</span><br>",
    "      <br style='font-weight: bold;'>",
    "      <span style='font-weight: bold; color: rgb(51, 51, 255);'>KVT_Owner</span><br></td></tr></tbody></table>"
    "<br>",
    "",
    "_END_",
    // 3: the start of the ingredient table.
    "<table style='text-align: left; width: 646px; height: 10px;' border='0' cellpadding='4' cellspacing='1'>",
    "  <tbody>",
    "_END_",
    // 4: one ingredient row.
    "    <tr>",
    "      <td style='vertical-align: middle; width: 0px; text-align: center; height: 12px;'><big><span "
    "style='font-weight: bold;'></span></big><big><span style='font-weight: bold;'></span></big><big><span "
    "style='font-weight: bold;'></span><span style='font-weight: bold;'>.</span></big><br>",
    "</td>",
    "      <td style='vertical-align: top; width: 0px; text-align: left;'><span style='color: rgb(0, 0, "
    "153);'>KVT_Quantity</span><br>",
    "      </td>",
    "      <td style='vertical-align: top; width: 46px; text-align: left;'><span style='color: rgb(0, 0, "
    "153);'>KVT_Measure</span><br>",
    "      </td>",
    "      <td style='vertical-align: top; width: 540px; text-align: left; color: rgb(0, 0, 153);'>KVT_Item<br>",
    "</td>",
    "    </tr>",
    "_END_",
    // 5: the end of the ingredient table.
    "  </tbody>",
    "</table>",
    "<br>",
    "",
    "_END_",
    // 6: the instructions table; its quotes stay single.
    "<table style='text-align: left; width: 646px; height: 100px;' border='0' cellpadding='1' cellspacing='1'>",
    "  <tbody>",
    "    <tr>",
    "      <td style='vertical-align: top;'>KVT_Instructions<br>",
    "      </td>",
    "    </tr>",
    "  </tbody>",
    "</table>",
    "<br>",
    "",
    "_END_",
    // 7: the page foot.
    "<br>",
    "",
    "",
    "</body></html>",
    "",
    "_END_",
};

const char *const Separator = "<hr style='width: 646px; height: 2px;'><br>";

QList<QStringList> TemplateBlocks()
{
    QList<QStringList> blocks(1);
    for (const char *line : RecipePrintTemplate) {
        if (QByteArrayView(line) == "_END_")
            blocks.append(QStringList());
        else
            blocks.last().append(QString::fromUtf8(line));
    }
    blocks.removeLast();
    return blocks;
}

struct Placeholder {
    const char *name;
    QString value;
};

// Quotes made double first, so the recipe's own apostrophes stay; then the
// first placeholder of the list that the line holds is filled.
QString FillLine(QString line, bool doubleQuotes, const QList<Placeholder> &placeholders)
{
    if (doubleQuotes)
        line.replace(QLatin1Char('\''), QLatin1Char('"'));
    for (const Placeholder &p : placeholders) {
        if (line.contains(QLatin1String(p.name))) {
            line.replace(QLatin1String(p.name), p.value);
            break;
        }
    }
    return line;
}

void AppendBlock(QStringList &page, const QStringList &block, bool doubleQuotes,
                 const QList<Placeholder> &placeholders = {})
{
    for (const QString &line : block)
        page << FillLine(line, doubleQuotes, placeholders);
}

QString Html(const QString &text)
{
    return text.toHtmlEscaped();
}

} // namespace

QStringList RecipePrintPage(const QStringList &columns, const QString &picturesDirectory,
                            const QString &currentDirectory)
{
    QStringList v = columns;
    while (v.size() < 13)
        v.append(QString());
    for (int i = 0; i <= 8; ++i)
        v[i] = KillQuote(v[i]);
    const QString &owner = v[1], &title = v[2], &categories = v[3], &serves = v[4], &ingredients = v[6],
                  &instructions = v[7], &picture = v[8];

    // The recipe's picture, kept inside the pictures folder like every
    // display keeps it; without a name, the program's own stand-in. A file
    // that is not there gives the alternative text, not a broken image.
    QString picturePath;
    if (picture.isEmpty())
        picturePath = currentDirectory + "MissingPrintPicture.jpg";
    else if (IsPlainPictureName(picture))
        picturePath = picturesDirectory + picture;
    if (GetPathSize(picturePath) <= 0)
        picturePath.clear();
    const QString pictureAddress =
        picturePath.isEmpty() ? QString() : QUrl::fromLocalFile(picturePath).toString(QUrl::FullyEncoded);

    const QList<QStringList> blocks = TemplateBlocks();
    QStringList page;
    AppendBlock(page, blocks[0], true, {{"KVT_Program", "Skillet Binder v1.40b"}});
    QStringList titleBlock = blocks[1];
    if (pictureAddress.isEmpty())
        for (QString &line : titleBlock)
            line.replace(QRegularExpression("<img [^>]*>"), "_-No Picture Found For This Recipe-_");
    AppendBlock(page, titleBlock, true,
                {{"KVT_Picture", Html(pictureAddress)},
                 {"KVT_RecipeTitle", "Title: " + Html(title)},
                 {"KVT_Serves", "Servings: " + Html(serves)},
                 {"KVT_Category", "Categories: " + Html(categories)},
                 {"KVT_Owner", "Owner: " + Html(owner)}});

    // Entries count by their closing "|".
    const qsizetype count = CountSubstring(ingredients, "|");
    if (count > 0) {
        page << QString::fromLatin1(Separator);
        AppendBlock(page, blocks[2], true);
        for (qsizetype i = 1; i <= count; ++i) {
            const QString entry = GetTextField(ingredients, i, "|");
            AppendBlock(page, blocks[3], true,
                        {{"KVT_Quantity", Html(GetTextField(entry, 1, "~"))},
                         {"KVT_Measure", Html(GetTextField(entry, 2, "~"))},
                         {"KVT_Item", Html(GetTextField(entry, 3, "~"))}});
        }
        AppendBlock(page, blocks[4], true);
    }

    if (!instructions.isEmpty()) {
        page << QString::fromLatin1(Separator);
        for (const QString &line : blocks[5]) {
            if (line.contains(QLatin1String("KVT_Instructions"))) {
                QString filled = line;
                filled.replace(QLatin1String("KVT_Instructions"), Html(instructions));
                filled.replace(QLatin1Char('\n'), QLatin1String("<br>"));
                page << filled;
            } else {
                page << line;
            }
        }
    }
    AppendBlock(page, blocks[6], true);
    return page;
}
