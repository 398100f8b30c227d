#include "Modules/Custom/Custom.h"
#include "Modules/Data/Pictures.h"
#include "Modules/Export/Export.h"
#include "Modules/Generic/Generic.h"
#include "SkilletBinder_MyDeclarations.h"
#include "Toolkit/Clipboard.h"
#include "Toolkit/Database.h"
#include "Toolkit/Events.h"
#include "Toolkit/Files.h"
#include "Toolkit/Xml.h"

#include <limits>

namespace {

// The picture file's bytes in Base64; "" when it is missing, empty or
// unreadable.
QString PictureData(const QString &path)
{
    QByteArray bytes;
    if (!ReadWholeFile(path, std::numeric_limits<qint64>::max(), bytes))
        return {};
    return QString::fromLatin1(EncodeBase64(bytes));
}

// Writes one column of a recipe row; false when its picture name was not
// followed (the recipe then goes without picture data).
bool WriteRecipeColumn(XmlFileWriter &writer, const QString &name, const QString &value)
{
    if (name == u"LastUpdate") {
        writer.TextElement(name, IsoDate(value, "Normal"));
    } else if (name == u"PictureName") {
        if (value.isEmpty()) {
            writer.TextElement(name, value);
            return true;
        }
        // A name from another person's database may lead anywhere
        // ("../Database/..."): what it names never goes into the file.
        const QString path = StoredPicturePath(value);
        if (path.isEmpty()) {
            writer.TextElement(name, QString());
            return false;
        }
        // The picture travels inside the file, under its name.
        writer.StartElement(name, value);
        writer.TextElement("PictureType", GetExtensionPart(path));
        writer.TextElement("PictureData", PictureData(path));
        writer.EndElement();
    } else {
        writer.TextElement(name, TextToXML(value));
    }
    return true;
}

} // namespace

int ExportRowsToXmlFile(const QString &filePath, const QString &query, const QString &root, const QString &item,
                        XmlRowValues values, const QString &module, int *picturesLeftOut)
{
    if (picturesLeftOut)
        *picturesLeftOut = 0;
    QString path = filePath;
    if (GetExtensionPart(path).toLower() != u"sbxml")
        path += ".sbxml";
    // A folder, device or pipe is refused before any row is read, rows or none.
    const QString refusal = WhyFileCannotBeReplaced(path);
    if (!refusal.isEmpty()) {
        SetInfoBarArea("Headings", "Error", "The file could not be written: " + path + ". " + refusal + ".", module);
        return -1;
    }
    if (!RunDatabaseQuery(RecipeDatabase, query)) {
        SetInfoBarArea("Headings", "Error", "The database query failed. " + GetDatabaseError(), module);
        return -1;
    }
    XmlFileWriter writer(path);
    int rows = 0;
    bool opened = true;
    // The session's end stops the export at its next row: the old file stays.
    while (opened && !SessionEnding() && FetchNextRow(RecipeDatabase)) {
        if (rows == 0) {
            opened = writer.Open();
            if (!opened)
                break;
            writer.StartElement(root);
        }
        ++rows;
        writer.StartElement(item);
        const int columns = CountResultColumns(RecipeDatabase);
        QString title;
        for (int c = 0; c < columns; ++c) {
            const QString name = GetResultColumnName(RecipeDatabase, c);
            const QString value = GetColumnText(RecipeDatabase, c);
            if (name == u"Title")
                title = value;
            if (values == XmlRowValues::Plain) {
                writer.TextElement(name, KillQuote(value));
            } else if (!WriteRecipeColumn(writer, name, value)) {
                if (picturesLeftOut)
                    ++*picturesLeftOut;
                WriteErrorLog(module, "Recipe [" + OneLineText(title) + "]: its picture name [" + OneLineText(value) +
                                          "] is not a plain file name: it could lead outside the pictures folder; "
                                          "the recipe is exported without its picture.");
            }
        }
        writer.EndElement();
        ExportProgressStep(rows);
    }
    // A damaged file gives no file that looks whole.
    if (!EndDatabaseQuery(RecipeDatabase)) {
        SetInfoBarArea("Headings", "Error",
                       "The database query failed after " + QString::number(rows) + " rows. " + GetDatabaseError(),
                       module);
        return -1;
    }
    if (SessionEnding()) {
        SetInfoBarArea("Headings", "Error",
                       "The export was stopped after " + QString::number(rows) +
                           " rows: the session ended. The file was not written: " + path,
                       module);
        return -1;
    }
    if (rows == 0 && opened)
        return 0; // no rows, no file
    if (!opened || !writer.Commit()) {
        SetInfoBarArea("Headings", "Error", "The file could not be written: " + path + ". " + GetFileError() + ".",
                       module);
        return -1;
    }
    return rows;
}
