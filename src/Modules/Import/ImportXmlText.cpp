#include "Modules/Data/Pictures.h"
#include "Modules/Generic/Generic.h"
#include "Modules/Import/Import.h"
#include "SkilletBinder_MyDeclarations.h"
#include "Toolkit/Clipboard.h"
#include "Toolkit/Files.h"

namespace {

bool SameBytes(const QString &path, const QByteArray &bytes)
{
    if (GetPathSize(path) != bytes.size())
        return false;
    QByteArray stored;
    return ReadWholeFile(path, bytes.size(), stored) && stored == bytes;
}

bool WriteNewFile(const QString &path, const QByteArray &bytes)
{
    const ObjectNumber file = CreateNewFile(NewObjectNumber, path);
    if (!file)
        return false;
    // Both: the write may fall short, or the close find the disk full.
    const bool written = WriteFileData(file, bytes.constData(), bytes.size()) == bytes.size();
    const bool closed = CloseFile(file) == 1;
    if (!(written && closed))
        DeleteFilePath(path);
    return written && closed;
}

} // namespace

QString ImportXmlText(const QString &text)
{
    // Most texts hold nothing to unescape and no line end: only the blanks
    // at their ends go, without the many passes of the whole rule.
    bool plain = true;
    for (const QChar c : text) {
        if (c == u'&' || c == u'\r' || c == u'\n') {
            plain = false;
            break;
        }
    }
    if (plain) {
        const QStringView t = TrimBlanks(text);
        return t.size() == text.size() ? text : t.toString();
    }
    return ImportCRLFSpaceTrim(XMLToText(text));
}

QString ImportXmlLines(const QString &text)
{
    // The parser gives every line end of the file as a line feed.
    if (!text.contains(u'\n'))
        return ImportXmlText(text);
    QStringList lines;
    for (QStringView l : QStringView(text).tokenize(u'\n'))
        lines << ImportXmlText(l.toString());
    while (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    qsizetype first = 0;
    while (first < lines.size() && lines[first].isEmpty())
        ++first;
    return lines.sliced(first).join(u'\n');
}

void ImportXmlHandler::EndCutOffElements(const XmlStreamResult &result, QStringView recipe, QStringView refused)
{
    const auto &open = result.openAtFault;
    qsizetype inside = 0; // the first element inside the recipe's
    for (qsizetype i = open.size() - 1; i >= 0; --i)
        if (open[i].name == recipe) {
            inside = i + 1;
            break;
        }
    qsizetype end = open.size(); // past the last element to be ended
    for (qsizetype i = inside; i < open.size(); ++i)
        if (!refused.isEmpty() && open[i].name == refused) {
            end = i;
            break;
        }
    line = result.errorLine;
    for (qsizetype i = end - 1; i >= inside; --i)
        if (i < open.size() - 1 || !open[i].text.isEmpty()) {
            valueTooLong = open[i].tooLong;
            EndElement(open[i].name, open[i].text);
        }
    valueTooLong = false;
}

qint64 ImportXmlHandler::LongestValue(const QString &) const
{
    return LongestImportedFieldText;
}

QString ImportXmlHandler::TooLongValue(const QString &, const QString &start) const
{
    // The filler survives every trimming and cleaning of the readers, so
    // the field it goes to is still longer than the store keeps.
    return start + QString(MaximumFieldLength + 1, QChar(0xFFFD));
}

void AppendIngredientParts(QString &entry, QStringView quantity, QStringView measure, QStringView item)
{
    AppendIngredientPart(entry, quantity);
    entry += u'~';
    AppendIngredientPart(entry, measure);
    entry += u'~';
    AppendIngredientPart(entry, item);
}

void AppendIngredientEntry(QString &ingredients, QStringView quantity, QStringView measure, QStringView item)
{
    // Cleaning a part keeps its length.
    if (ingredients.size() + quantity.size() + measure.size() + item.size() + 3 <= MaximumFieldLength) {
        AppendIngredientParts(ingredients, quantity, measure, item);
        ingredients += u'|';
        return;
    }
    // The ingredients grow no further than a field too long for the store.
    QString entry;
    AppendIngredientParts(entry, quantity, measure, item);
    entry += u'|';
    AppendFieldText(ingredients, entry);
}

void ReadImportXml(XmlByteSource &source, ImportXmlHandler &reader, ImportReadReport &report,
                   const std::function<void(QByteArray &)> &firstPiece)
{
    const XmlStreamResult result = ParseXmlStream(source, reader, firstPiece);
    if (result.empty) {
        report.emptyFile = true;
        return;
    }
    if (result.droppedZeroBytes > 0)
        report.Warn(QStringLiteral("%1 zero bytes dropped from the file.").arg(result.droppedZeroBytes));
    for (const QString &entity : result.undefinedEntities)
        report.Warn(QStringLiteral("The entity &%1; is used but not defined in the file: left out.").arg(entity));
    if (!result.errorMessage.isEmpty()) {
        report.fault = QStringLiteral("Line %1: %2; the rest of the file was not read.")
                           .arg(result.errorLine)
                           .arg(result.errorMessage);
        report.Warn(report.fault);
    }
    reader.End(result);
}

void HandOverCutOffRecipe(RecipeRecordType &record, int startLine, int faultLine, const ImportRecipeSink &store,
                          ImportReadReport &report)
{
    const QString title = TitleInWarning(record.Title);
    if (record.Title.trimmed().isEmpty()) {
        ++report.skipped;
        report.Warn(QStringLiteral("Line %1: a recipe without a title was cut off, skipped.").arg(faultLine));
    } else if (!HasMoreThanTitle(record)) {
        ++report.skipped;
        report.Warn(QStringLiteral("Line %1: recipe \"%2\" was cut off, skipped.").arg(faultLine).arg(title));
    } else {
        HandOverWithWarning(record, QStringLiteral("\"%1\" at line %2").arg(title).arg(startLine),
                            QStringLiteral("Line %1: recipe \"%2\" was cut off at line %3")
                                    .arg(startLine)
                                    .arg(title)
                                    .arg(faultLine)
                                + StoredAsReadEnding,
                            store, report);
    }
    record = RecipeRecordType();
}

namespace {

// Padding may only close a line's last group; anything but the Base64
// letters and white space means the text is something else.
bool IsBase64Text(QStringView text)
{
    bool padded = false;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u == ' ' || u == '\t' || u == '\r' || u == '\n') {
            padded = false;
            continue;
        }
        if (u == '=') {
            padded = true;
            continue;
        }
        const bool letter = (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9') || u == '+'
                            || u == '/';
        if (!letter || padded)
            return false;
    }
    return true;
}

// A picture the reader drops: warned of, and counted so that the file is not
// taken as read cleanly (its source would be the picture's only copy).
void PictureNotKept(const QString &warning, const QString &title, ImportReadReport &report)
{
    report.Warn(warning);
    if (report.picturesNotKept++ == 0)
        report.firstPictureNotKept = title;
}

} // namespace

QByteArray ImportedPictureBytes(QStringView text, bool tooLong, int line, const QString &title,
                                ImportReadReport &report)
{
    const auto notBase64 = [&] {
        return QStringLiteral("Line %1: the picture of recipe \"%2\" is not Base64 text, not kept.").arg(line).arg(title);
    };
    if (!tooLong && text.size() <= LongestImportedPictureText) {
        if (!IsBase64Text(text)) {
            PictureNotKept(notBase64(), title, report);
            return {};
        }
        QByteArray bytes = DecodeBase64(text);
        if (bytes.size() <= LargestImportedPicture) {
            if (bytes.isEmpty() && !text.trimmed().isEmpty())
                PictureNotKept(notBase64(), title, report);
            return bytes;
        }
    }
    PictureNotKept(QStringLiteral("Line %1: the picture of recipe \"%2\" is larger than %3 MB, not kept.")
                       .arg(line)
                       .arg(title)
                       .arg(LargestImportedPicture / (1024 * 1024)),
                   title, report);
    return {};
}

QString ImportPictureName(const QString &name, const QString &title, const QString &type)
{
    if (type.isEmpty() || type.size() > 10)
        return {};
    for (const QChar c : type)
        if (!(c.isDigit() && c.unicode() < 128) && !((c.toLower() >= u'a' && c.toLower() <= u'z')))
            return {};
    QString n = name.trimmed().isEmpty() ? title : name;
    if (n.trimmed().isEmpty())
        return {};
    for (QChar &c : n)
        if (BadFileCharacters.contains(c) || c == u'/' || c == u'\\' || c.category() == QChar::Other_Control)
            c = u' ';
    n += u'.' + type;
    return IsPlainPictureName(n) ? n : QString();
}

QString SaveImportedPicture(const QString &name, const QByteArray &bytes, bool *created)
{
    if (created)
        *created = false;
    if (!IsPlainPictureName(name) || bytes.isEmpty())
        return {};
    return KeepPictureUnderFreeName(
        name, [&](const QString &path) { return SameBytes(path, bytes); },
        [&](const QString &path) {
            const bool written = WriteNewFile(path, bytes);
            if (created)
                *created = written;
            return written;
        });
}
