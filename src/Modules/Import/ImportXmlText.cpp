#include "Modules/Data/Pictures.h"
#include "Modules/Generic/Generic.h"
#include "Modules/Import/Import.h"
#include "SkilletBinder_MyDeclarations.h"
#include "Toolkit/Files.h"

namespace {

bool SameBytes(const QString &path, const QByteArray &bytes)
{
    if (GetPathSize(path) != bytes.size())
        return false;
    const ObjectNumber file = OpenFileToRead(NewObjectNumber, path);
    if (!file)
        return false;
    QByteArray stored(bytes.size(), Qt::Uninitialized);
    const bool same = ReadFileData(file, stored.data(), stored.size()) == stored.size() && stored == bytes;
    CloseFile(file);
    return same;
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

void AppendIngredientEntry(QString &ingredients, QStringView quantity, QStringView measure, QStringView item)
{
    AppendIngredientPart(ingredients, quantity);
    ingredients += u'~';
    AppendIngredientPart(ingredients, measure);
    ingredients += u'~';
    AppendIngredientPart(ingredients, item);
    ingredients += u'|';
}

void ReportImportXmlStream(const XmlStreamResult &result, ImportReadReport &report)
{
    if (result.droppedZeroBytes > 0)
        report.Warn(QStringLiteral("%1 zero bytes dropped from the file.").arg(result.droppedZeroBytes));
    if (!result.errorMessage.isEmpty()) {
        report.fault = QStringLiteral("Line %1: %2; the rest of the file was not read.")
                           .arg(result.errorLine)
                           .arg(result.errorMessage);
        report.Warn(report.fault);
    }
}

void DropCutOffRecipe(const RecipeRecordType &record, int line, ImportReadReport &report)
{
    ++report.skipped;
    if (record.Title.trimmed().isEmpty())
        report.Warn(QStringLiteral("Line %1: a recipe without a title was cut off, skipped.").arg(line));
    else
        report.Warn(QStringLiteral("Line %1: recipe \"%2\" was cut off, skipped.").arg(line).arg(record.Title));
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
