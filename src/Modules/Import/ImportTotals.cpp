#include "Modules/Custom/Custom.h"
#include "Modules/Database/Database.h"
#include "Modules/Import/Import.h"
#include "Modules/Utility/Utility.h"

bool ImportFileReadCleanly(const ImportFileResult &r)
{
    return r.opened && r.stored + r.duplicates > 0 && r.failed == 0 && r.skipped == 0 && !r.damaged &&
           r.picturesLost == 0 && r.readerWarnings == 0;
}

void ImportTotals::Add(const ImportFileResult &r)
{
    stored += r.stored;
    duplicates += r.duplicates;
    failed += r.failed;
    skipped += r.skipped;
    damagedFiles += r.damaged ? 1 : 0;
    undoneFiles += r.undone ? 1 : 0;
    logEntries += r.logEntries;
    notices += r.notices;
}

void DeleteImportedFile(const QString &path, const ImportFileResult &r, ImportTotals &totals)
{
    if (DeleteAfterImport != 1 || !ImportFileReadCleanly(r))
        return;
    // Another program may have gone on writing to the file after the reader
    // reached its end: what it wrote then was never read and would be lost.
    const FileIdentity now = GetFileIdentity(path);
    const QString name = GetFileNamePart(path);
    // Unchanged while it was read, but a writer that pauses between its
    // writes may not be done: what it writes next would go with it. Where
    // the system cannot tell whether anyone still writes the file, it stays.
    const FileAge age = GetFileAge(now);
    if (!IsUnchangedFile(r.identity, now)) {
        totals.notices << (now.valid ? QString("The file \"%1\" changed while it was read, so it was kept.").arg(name)
                                     : QString("The file \"%1\" was moved or deleted while it was read.").arg(name));
    } else if (age == FileAge::AheadOfClock) {
        // Its date says nothing of when it was last written.
        totals.notices << QString("The file \"%1\" is dated ahead of this computer's clock, so it was kept.").arg(name);
    } else if (age == FileAge::Recent) {
        totals.notices
            << QString("The file \"%1\" was changed moments ago and may still be written, so it was kept.").arg(name);
    } else if (const FileWriters writers = CheckFileWriters(path); writers == FileWriters::Writing) {
        totals.notices
            << QString("The file \"%1\" is still open for writing in another program, so it was kept.").arg(name);
    } else if (writers == FileWriters::OtherUser) {
        totals.notices << QString("The file \"%1\" belongs to another user, whose programs may still be writing it, "
                                  "so it was kept.")
                              .arg(name);
    } else if (writers == FileWriters::Unknown) {
        totals.notices << QString("Whether another program is still writing the file \"%1\" could not be checked "
                                  "(%2), so it was kept.")
                              .arg(name, GetFileError());
    } else if (DeleteFilePath(path)) {
        return;
    } else {
        // The user asked for it gone: a file left behind is said, not hidden.
        totals.notices << QString("The file \"%1\" could not be deleted: %2.").arg(name, GetFileError());
    }
    const qint64 logged = ErrorLogEntriesWritten();
    WriteErrorLog("DeleteImportedFile()", totals.notices.last());
    totals.logEntries += ErrorLogEntriesWritten() - logged;
}

void ReportImportTotals(const ImportTotals &totals, const QStringList &notImported)
{
    const QString n = CountRecords("SELECT COUNT(Record) AS totalrecs FROM recipes");
    const QString counts = QString(" Stored %1, duplicates skipped %2, failed %3, damaged or untitled skipped %4.")
                               .arg(totals.stored)
                               .arg(totals.duplicates)
                               .arg(totals.failed)
                               .arg(totals.skipped);
    const QString level =
        totals.undoneFiles > 0 || n.isEmpty() ? "Error"
        : totals.failed + totals.skipped + totals.damagedFiles + totals.notices.size() + totals.logEntries > 0
            ? "Warn"
            : "Info";
    // The files that gave nothing or unfinished recipes are named, the first
    // few on the bar; the error log has the rest.
    QString notices;
    for (qsizetype i = 0; i < qMin<qsizetype>(totals.notices.size(), 3); ++i)
        notices += " " + totals.notices[i];
    if (totals.notices.size() > 3)
        notices += QString(" And %1 more, see the error log.").arg(totals.notices.size() - 3);
    QString left;
    if (!notImported.isEmpty()) {
        left = " Not imported, still ticked: " + notImported.mid(0, 3).join(", ");
        left += notImported.size() > 3 ? QString(" and %1 more.").arg(notImported.size() - 3) : QString(".");
    }
    // What went to the error log is never left unmentioned.
    QString logged;
    if (totals.logEntries == 1)
        logged = " 1 entry was written to the error log.";
    else if (totals.logEntries > 1)
        logged = QString(" %1 entries were written to the error log.").arg(totals.logEntries);
    // A total the database would not give is said to be unknown, never
    // shown as none.
    const QString finished = n.isEmpty() ? QStringLiteral("Finished importing; the number of recipes could not be read.")
                                         : "Finished importing " + n + " Recipes.";
    const QString summary = finished + counts + left + notices + logged;
    SetInfoBarArea("Headings", level, summary, level == QLatin1String("Error") ? "ReportImportTotals()" : "");
    if (!n.isEmpty())
        SetInfoBarArea("Recipes", "", n, "");
    // The summary stays on the bar after the reload and the recipe it shows.
    StartRecipeListLoad(LoadReport::KeepOutcome);
}
