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
    if (!pattern.reader) {
        SetInfoBarArea("Headings", "Warn", QString("Reading %1 files is not available yet.").arg(pattern.formatName), "");
        return result;
    }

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
    if (pattern.lineReader) {
        TextLineReader lines = TextLineReader::FromFile(file);
        pattern.lineReader(lines, store, report);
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

    // What the reader could not use goes to the error log, with the file.
    result.skipped += report.skipped;
    const QString name = GetFileNamePart(path);
    for (const QString &warning : report.warnings)
        WriteErrorLog("ImportRecipeFile()", name + ": " + warning);
    if (report.skipped > 0)
        SetInfoBarArea("Headings", "Warn",
                       QString("%1: %2 damaged or untitled recipes skipped, see the error log.").arg(name).arg(report.skipped),
                       "");
    return result;
}
