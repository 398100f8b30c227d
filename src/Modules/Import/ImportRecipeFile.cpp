#include "Modules/Custom/Custom.h"
#include "Modules/Database/Database.h"
#include "Modules/Import/Import.h"
#include "Modules/Import/ImportProgress.h"
#include "SkilletBinder_MyDeclarations.h"
#include "Toolkit/Database.h"
#include "Toolkit/Files.h"
#include "Toolkit/Text.h"

namespace {

QByteArray ReadWholeFile(ObjectNumber file)
{
    QByteArray bytes;
    const qint64 length = GetFileLength(file);
    if (length <= 0)
        return bytes;
    bytes.resize(length);
    bytes.resize(ReadFileData(file, bytes.data(), length));
    return bytes;
}

} // namespace

ImportFileResult ImportRecipeFile(const QString &path, int patternIndex)
{
    ImportFileResult result;
    if (patternIndex < 0 || patternIndex >= ImportPatternCount)
        return result;
    const ImportPattern &pattern = ImportPatterns[patternIndex];
    if (!pattern.reader)
        return result;

    if (!RecipeDatabase) {
        SetInfoBarArea("Headings", "Error", NoConnectionText, "ImportRecipeFile()");
        return result;
    }
    ImportCounter = int(ParseInteger(CountRecords("SELECT COUNT(Record) AS totalrecs FROM recipes")));
    const ObjectNumber file = OpenFileToRead(NewObjectNumber, path);
    if (!file) {
        SetInfoBarArea("Headings", "Warn", "File wasn't opened, no there is file handle.", "");
        return result;
    }
    result.opened = true;

    const bool inTransaction = RunDatabaseUpdate(RecipeDatabase, "Begin Transaction");
    ShowImportFileNames(path);
    ImportReadReport report;
    const QString formatName = pattern.formatName;
    // Set when SQLite has rolled the file's transaction back by itself (a
    // full disk does): what was stored of the file is gone, and storing the
    // rest one by one outside a transaction would leave it scattered.
    bool rolledBack = false;
    const ImportRecipeSink store = [&](RecipeRecordType &recipe) {
        if (rolledBack) {
            ++result.failed;
            return;
        }
        RecipeRecord = std::move(recipe);
        switch (ImportRecipeFileSave(formatName)) {
        case ImportStoreResult::Stored: ++result.stored; break;
        case ImportStoreResult::Duplicate: ++result.duplicates; break;
        case ImportStoreResult::Failed:
            ++result.failed;
            if (inTransaction && !IsDatabaseInTransaction(RecipeDatabase)) {
                rolledBack = true;
                result.failed += result.stored;
                result.stored = 0;
            }
            break;
        case ImportStoreResult::Skipped: ++result.skipped; break;
        }
    };
    report.savePicture = SaveImportedPicture;
    if (pattern.lineReader) {
        TextLineReader lines = TextLineReader::FromFile(file);
        pattern.lineReader(lines, store, report);
    } else if (pattern.xmlReader) {
        XmlByteSource source = XmlByteSource::FromFile(file);
        pattern.xmlReader(source, store, report);
    } else {
        pattern.reader(ReadWholeFile(file), store, report);
    }
    CloseFile(file);
    ImportProgressFlush();

    if (rolledBack) {
        ImportCounter = int(ParseInteger(CountRecords("SELECT COUNT(Record) AS totalrecs FROM recipes")));
        SetInfoBarArea("Headings", "Error",
                       GetFileNamePart(path) + ": the database refused a recipe and undid the whole file; "
                                               "none of its recipes were stored.",
                       "ImportRecipeFile()");
    } else if (inTransaction && !RunDatabaseUpdate(RecipeDatabase, "Commit")) {
        // Nothing of this file is stored: say so rather than count it.
        SetInfoBarArea("Headings", "Error", "The database query failed. " + GetDatabaseError(), "ImportRecipeFile()");
        RunDatabaseUpdate(RecipeDatabase, "Rollback");
        result.failed += result.stored;
        result.stored = 0;
    }

    // What the reader could not use goes to the error log, with the file;
    // a badly damaged file logs its first warnings and how many more it had.
    result.skipped += report.skipped;
    const QString name = GetFileNamePart(path);
    const int logged = qMin<int>(report.warnings.size(), ImportReadReport::LoggedWarnings);
    for (int i = 0; i < logged; ++i)
        WriteErrorLog("ImportRecipeFile()", name + ": " + report.warnings[i]);
    if (const int leftOut = report.warningsLeftOut + int(report.warnings.size()) - logged; leftOut > 0)
        WriteErrorLog("ImportRecipeFile()", QString("%1: %2 more warnings left out.").arg(name).arg(leftOut));

    if (report.recipes == 0 && report.skipped == 0) {
        result.notices << name + ": no recipes found.";
        WriteErrorLog("ImportRecipeFile()", result.notices.last());
    }
    if (report.unfinished == 1)
        result.notices << QString("%1: recipe %2 had no end line, stored as read.").arg(name, report.firstUnfinished);
    else if (report.unfinished > 1)
        result.notices << QString("%1: %2 recipes had no end line, stored as read (the first %3).")
                              .arg(name)
                              .arg(report.unfinished)
                              .arg(report.firstUnfinished);
    QStringList bar = result.notices;
    if (report.skipped > 0)
        bar << QString("%1: %2 damaged or untitled recipes skipped, see the error log.").arg(name).arg(report.skipped);
    if (!bar.isEmpty())
        SetInfoBarArea("Headings", "Warn", bar.join(u' '), "");
    // A file cut short is never a plain success, even when no recipe was
    // lost; its fault, with the line, is the file's last word on the bar.
    result.damaged = !report.fault.isEmpty();
    if (result.damaged)
        SetInfoBarArea("Headings", "Warn", name + ": " + report.fault, "");
    return result;
}
