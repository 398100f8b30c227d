#include "Modules/Custom/Custom.h"
#include "Modules/Export/Export.h"
#include "Modules/Generic/Generic.h"
#include "SkilletBinder_MyDeclarations.h"
#include "Toolkit/Database.h"
#include "Toolkit/Events.h"
#include "Toolkit/Files.h"
#include "Toolkit/Text.h"

#include <QStringList>

namespace {

constexpr int ColumnCount = 13;

QString Label(const char *label)
{
    return FormatField(QString::fromLatin1(label), 16);
}

// The stored ingredient entries, each ended by "|"; text after the last
// "|" is an entry too, so an unterminated last ingredient is not lost.
QStringList IngredientEntries(const QString &ingredients)
{
    QStringList entries = ingredients.split('|');
    if (entries.last().isEmpty())
        entries.removeLast();
    return entries;
}

// The block of one recipe; c holds the columns in table order. Every line
// ends in CR LF; the instructions keep their own line feeds.
QByteArray RecipeBlock(const QStringList &c)
{
    QStringList lines;
    lines << QString() << "/*/*****/*/ Exported from Skillet Binder v1.40b /*/*****/*/" << QString();
    lines << Label("Version") + KillQuote(c[0]) << Label("Owner") + KillQuote(c[1]) << QString();
    lines << Label("Title") + KillQuote(c[2]) << Label("Categories") + KillQuote(c[3])
          << Label("Serves") + KillQuote(c[4]) << Label("Source") + KillQuote(c[5]) << QString();
    for (const QString &entry : IngredientEntries(KillQuote(c[6])))
        lines << Label("Ingredients") + QString(entry).replace('~', ' ');
    lines << QString() << Label("Instructions") + KillQuote(c[7]) << QString();
    lines << Label("Picture name") + KillQuote(c[8]) << Label("Last updated") + IsoDate(c[9], "Normal")
          << Label("Deleted") + KillQuote(c[11]) << Label("Record number") + KillQuote(c[12]) << QString();
    return (lines.join("\r\n") + "\r\n").toUtf8();
}

void ReportFailure(const QString &message)
{
    SetInfoBarArea("Headings", "Error", message, "ExportTextFile()");
}

// A file failure with the path and the system's reason for it.
void ReportFileFailure(const QString &what, const QString &path)
{
    ReportFailure(what + path + ". " + GetFileError() + ".");
}

} // namespace

QString ExportFilePath(const QString &file, const QString &extension)
{
    if (MakeLowerCase(GetExtensionPart(file)) == MakeLowerCase(extension))
        return file;
    return file + "." + extension;
}

int ExportTextFile(const QString &file, const QString &query)
{
    const QString path = ExportFilePath(file, "txt");
    // Written beside the user's file and put in its place only when whole:
    // a failed query or a full disk leaves the old export as it was.
    const ObjectNumber out = CreateReplacementFile(NewObjectNumber, path);
    if (!out) {
        ReportFileFailure("The export file could not be created: ", path);
        return -1;
    }
    if (!RunDatabaseQuery(RecipeDatabase, query)) {
        ReportFailure("The database query failed. " + GetDatabaseError());
        DiscardFile(out);
        return -1;
    }
    ImportCounter = 0;
    bool written = true;
    QByteArray blocks;
    QStringList columns;
    // The session's end stops the export at its next recipe: the old file stays.
    while (written && !SessionEnding() && FetchNextRow(RecipeDatabase)) {
        ++ImportCounter;
        columns.clear();
        for (int i = 0; i < ColumnCount; ++i)
            columns << GetColumnText(RecipeDatabase, i);
        blocks += RecipeBlock(columns);
        if (blocks.size() >= 1 << 16) {
            written = WriteFileData(out, blocks.constData(), blocks.size()) == blocks.size();
            blocks.resize(0);
        }
        ExportProgressStep(ImportCounter);
    }
    if (!EndDatabaseQuery(RecipeDatabase)) {
        ReportFailure("The database query failed after " + QString::number(ImportCounter) + " recipes. " +
                      GetDatabaseError());
        DiscardFile(out);
        return -1;
    }
    if (SessionEnding()) {
        ReportFailure("The export was stopped after " + QString::number(ImportCounter) +
                      " recipes: the session ended. The file was not written: " + path);
        DiscardFile(out);
        return -1;
    }
    if (ImportCounter == 0) {
        // Nothing matched: no file, as the XML writer does; a file of that
        // name stays as it was rather than being emptied.
        DiscardFile(out);
        return 0;
    }
    if (written && !blocks.isEmpty())
        written = WriteFileData(out, blocks.constData(), blocks.size()) == blocks.size();
    if (!written) {
        DiscardFile(out);
    } else if (CloseFile(out)) {
        return ImportCounter;
    }
    ReportFileFailure("The export file could not be written completely: ", path);
    return -1;
}
