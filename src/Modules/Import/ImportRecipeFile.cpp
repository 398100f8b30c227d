#include "Modules/Custom/Custom.h"
#include "Modules/Data/Pictures.h"
#include "Modules/Database/Database.h"
#include "Modules/Generic/Generic.h"
#include "Modules/Import/Import.h"
#include "Modules/Import/ImportProgress.h"
#include "SkilletBinder_MyDeclarations.h"
#include "Toolkit/Database.h"
#include "Toolkit/Events.h"
#include "Toolkit/Files.h"
#include "Toolkit/Text.h"
#include "Toolkit/Threads.h"

#include <chrono>
#include <condition_variable>
#include <deque>
#include <exception>
#include <functional>
#include <mutex>
#include <utility>
#include <vector>

namespace {

// A recipe the reader handed over without its end line: which it is («"Title"
// at line n», empty for a whole recipe) and the index of the warning that
// names it (-1 when none was kept).
struct UnfinishedNote {
    QString which;
    qsizetype warning = -1;
};

// A file's reader runs on a thread of its own while the interface thread
// stores what it has read: reading and storing each take about half of an
// import. The reader parses; a picture its file carries crosses with its
// recipe as bytes. The database, the pictures folder and the windows stay
// with the interface thread, which stores the recipes in the file's order
// and keeps a picture only for a recipe the database took. The recipes
// waiting between the two are few, so memory does not grow with the file.
//
// Recipes cross in batches packed into one text each, and the batches go
// back to the reader to be filled again: memory allocated on one thread and
// freed on the other would have both threads queue on the allocator's lock
// for every field.
class ReaderHandOver {
public:
    // On the reader's thread: a recipe, its picture's bytes and whether it
    // was finished.
    void Recipe(const RecipeRecordType &recipe, QByteArray picture, UnfinishedNote unfinished)
    {
        Entry entry;
        entry.picture = std::move(picture);
        entry.unfinished = std::move(unfinished);
        for (int i = 0; i < FieldCount; ++i) {
            const QString &field = recipe.*Fields[i];
            entry.sizes[i] = field.isNull() ? -1 : field.size();
            filling.text += field;
        }
        filling.entries.push_back(std::move(entry));
        if (filling.entries.size() >= BatchSize)
            HandOver();
    }

    // On the reader's thread, last: the rest, and how the reader ended.
    void Finish(std::exception_ptr readerFailure)
    {
        HandOver();
        std::lock_guard<std::mutex> lock(mutex);
        failure = readerFailure;
        readerDone = true;
        changed.notify_all();
    }

    // On the interface thread: stores each recipe until the reader has
    // finished. The windows keep being served while the reader is busy
    // with a long recipe.
    // Stops early, leaving the rest unread, once stop says so.
    void Serve(const std::function<void(RecipeRecordType &, const QByteArray &, const UnfinishedNote &)> &store,
               const std::function<bool()> &stop)
    {
        for (;;) {
            Batch batch;
            {
                std::unique_lock<std::mutex> lock(mutex);
                while (full.empty() && !readerDone)
                    if (changed.wait_for(lock, std::chrono::milliseconds(40)) == std::cv_status::timeout) {
                        lock.unlock();
                        ImportProgressDrainEvents();
                        lock.lock();
                    }
                if (full.empty())
                    break;
                batch = std::move(full.front());
                full.pop_front();
            }
            const QStringView text(batch.text);
            qsizetype at = 0;
            for (const Entry &entry : batch.entries) {
                RecipeRecordType recipe;
                for (int i = 0; i < FieldCount; ++i) {
                    if (entry.sizes[i] < 0)
                        continue;
                    recipe.*Fields[i] = text.sliced(at, entry.sizes[i]).toString();
                    at += entry.sizes[i];
                }
                if (stop())
                    return;
                store(recipe, entry.picture, entry.unfinished);
            }
            batch.text.resize(0);
            batch.entries.clear();
            std::lock_guard<std::mutex> lock(mutex);
            empty.push_back(std::move(batch));
            changed.notify_all();
        }
        if (failure)
            std::rethrow_exception(failure);
    }

    // On the interface thread, when it stops serving early (it failed):
    // the reader's hand-overs return at once and what it reads is dropped.
    void Abandon()
    {
        std::lock_guard<std::mutex> lock(mutex);
        abandoned = true;
        changed.notify_all();
    }

private:
    static constexpr int FieldCount = 13;
    static constexpr QString RecipeRecordType::*Fields[FieldCount] = {
        &RecipeRecordType::Version,     &RecipeRecordType::Owner,        &RecipeRecordType::Title,
        &RecipeRecordType::Categories,  &RecipeRecordType::Serves,       &RecipeRecordType::Source,
        &RecipeRecordType::Ingredients, &RecipeRecordType::Instructions, &RecipeRecordType::PictureName,
        &RecipeRecordType::LastUpdate,  &RecipeRecordType::Favourite,    &RecipeRecordType::Deleted,
        &RecipeRecordType::Record};
    static_assert(sizeof(RecipeRecordType) == FieldCount * sizeof(QString), "every field of a recipe crosses");
    static constexpr std::size_t BatchSize = 64;
    // Batches in all: one being filled, one being stored, the rest waiting.
    static constexpr std::size_t MostBatches = 4;

    struct Entry {
        qsizetype sizes[FieldCount]; // of each field in the text; -1 for a null one
        QByteArray picture;          // mostly none
        UnfinishedNote unfinished;   // mostly none
    };
    struct Batch {
        QString text; // the fields of every recipe, one after another
        std::vector<Entry> entries;
    };

    // Hands the batch being filled over and takes an emptied one, waiting
    // while every batch is full.
    void HandOver()
    {
        if (filling.entries.empty())
            return;
        std::unique_lock<std::mutex> lock(mutex);
        changed.wait(lock, [&] { return made < MostBatches || !empty.empty() || abandoned; });
        if (abandoned) {
            filling.text.resize(0);
            filling.entries.clear();
            return;
        }
        full.push_back(std::move(filling));
        changed.notify_all();
        if (!empty.empty()) {
            filling = std::move(empty.front());
            empty.pop_front();
        } else {
            filling = Batch();
            ++made;
        }
    }

    Batch filling; // the reader's own, not handed over yet
    std::size_t made = 1;
    std::mutex mutex;
    std::condition_variable changed;
    std::deque<Batch> full;  // waiting to be stored
    std::deque<Batch> empty; // stored, back for the reader to fill
    bool readerDone = false;
    bool abandoned = false;
    std::exception_ptr failure;
};

// The picture a reader found for the recipe it hands over next: the reader
// names it, and the recipe takes the bytes along.
struct PendingPicture {
    QString name;
    QByteArray bytes;

    QString Hold(const QString &pictureName, const QByteArray &pictureBytes)
    {
        name = pictureName;
        bytes = pictureBytes;
        return name;
    }
    QByteArray TakeFor(const RecipeRecordType &recipe)
    {
        QByteArray taken = !name.isEmpty() && recipe.PictureName == name ? std::move(bytes) : QByteArray();
        name.clear();
        bytes.clear();
        return taken;
    }
};

ImportStoredHook storedHook;

} // namespace

void SetImportStoredHook(ImportStoredHook hook)
{
    storedHook = std::move(hook);
}

ImportFileResult ImportRecipeFile(const QString &path, int patternIndex)
{
    ImportFileResult result;
    if (patternIndex < 0 || patternIndex >= ImportPatternCount)
        return result;
    const ImportPattern &pattern = ImportPatterns[patternIndex];

    if (!RecipeDatabase) {
        SetInfoBarArea("Headings", "Error", NoConnectionText, "ImportRecipeFile()");
        return result;
    }
    ImportCounter = int(ParseInteger(CountRecords("SELECT COUNT(Record) AS totalrecs FROM recipes")));
    const ObjectNumber file = OpenFileToRead(NewObjectNumber, path);
    if (!file) {
        // Why, in the system's words: a pipe, device or folder is refused
        // before it is opened; a file gone since it was listed or chosen, or
        // one this user may not read, fails the open. Either way the final
        // report and the error log name it: a file not read is no success.
        const QString why = GetFileError();
        const qint64 logged = ErrorLogEntriesWritten();
        const QString failure = "File wasn't opened: " + path + ". " + why + ".";
        const bool notAFile = GetPathSize(path) != -1 && !WhyFileCannotBeRead(path).isEmpty();
        if (notAFile) {
            SetInfoBarArea("Headings", "Error", failure, "ImportRecipeFile()");
        } else {
            SetInfoBarArea("Headings", "Warn", "File wasn't opened, no there is file handle.", "");
            WriteErrorLog("ImportRecipeFile()", failure);
        }
        result.notices << GetFileNamePart(path) + ": not read. " + why + ".";
        result.logEntries = ErrorLogEntriesWritten() - logged;
        return result;
    }
    result.opened = true;
    result.identity = GetOpenFileIdentity(file);

    const bool inTransaction = RunDatabaseUpdate(RecipeDatabase, "Begin Transaction");
    ShowImportFileNames(path);
    ImportReadReport report;
    const QString formatName = pattern.formatName;
    // The error log's entries of this file are counted for the final report.
    const qint64 logEntriesBefore = ErrorLogEntriesWritten();
    // Set when the database failed a recipe rather than a rule of the table
    // refusing it (locked, busy, a disk error, a full disk): it would fail
    // the next ones too, each after its own wait, so the file's transaction
    // is undone there (SQLite may have done it already) and the rest of the
    // file only counted; storing it one by one outside a transaction would
    // leave it scattered.
    bool rolledBack = false;
    QString refusal;
    // Picture files this file's stored recipes made: undone with the file.
    QStringList madePictures;
    // What is said once the file is done of the recipes stored without their
    // end line or without the picture they carried; only a recipe that stays
    // stored may be said to be. The warnings that name an unfinished recipe
    // (at most the logged ones) are kept with what became of it.
    int storedUnfinished = 0;
    QString firstStoredUnfinished;
    QStringList pictureWarnings;
    struct LoggedUnfinished {
        qsizetype warning;
        ImportStoreResult verdict;
    };
    std::vector<LoggedUnfinished> loggedUnfinished;
    // The session's end stops the file at its next recipe.
    bool stopped = false;
    const auto stop = [&] { return stopped = stopped || SessionEnding(); };
    ReaderHandOver handOver;
    // Should the program end before the file does, its transaction and its
    // pictures go first; the file stops there, and the reader is let go so
    // that the end of the process does not wait for it for ever.
    UnfinishedWork openFile([&] {
        if (inTransaction)
            RunDatabaseUpdate(RecipeDatabase, "Rollback");
        for (const QString &made : madePictures)
            DeleteFilePath(made);
        madePictures.clear();
        stopped = true;
        handOver.Abandon();
    });
    const auto store = [&](RecipeRecordType &recipe, const QByteArray &picture, const UnfinishedNote &unfinished) {
        if (stop())
            return;
        if (rolledBack) {
            ++result.failed;
            return;
        }
        // The picture is written before its recipe so the recipe stores the
        // name it got, and removed again when the recipe is not stored.
        QString made, pictureWarning;
        if (!picture.isEmpty()) {
            const QString wanted = recipe.PictureName;
            bool created = false;
            recipe.PictureName = SaveImportedPicture(wanted, picture, &created);
            if (created)
                made = StoredPicturePath(recipe.PictureName);
            if (recipe.PictureName.isEmpty())
                pictureWarning = QString("picture \"%1\" of recipe \"%2\" could not be written; the recipe "
                                         "is stored without it.")
                                     .arg(wanted, OneLineText(TitleInWarning(recipe.Title)));
        }
        RecipeRecord = std::move(recipe);
        const ImportStoreResult verdict = ImportRecipeFileSave(formatName);
        if (!made.isEmpty()) {
            if (verdict == ImportStoreResult::Stored)
                madePictures << made;
            else
                DeleteFilePath(made);
        }
        if (verdict == ImportStoreResult::Stored && !pictureWarning.isEmpty()) {
            ++result.picturesLost;
            pictureWarnings << pictureWarning;
        }
        if (!unfinished.which.isEmpty()) {
            if (verdict == ImportStoreResult::Stored && storedUnfinished++ == 0)
                firstStoredUnfinished = unfinished.which;
            if (unfinished.warning >= 0)
                loggedUnfinished.push_back({unfinished.warning, verdict});
        }
        switch (verdict) {
        case ImportStoreResult::Stored:
            ++result.stored;
            if (storedHook)
                storedHook(path, result.stored);
            break;
        case ImportStoreResult::Duplicate: ++result.duplicates; break;
        case ImportStoreResult::Failed:
            ++result.failed;
            if (inTransaction && (!IsConstraintError() || !IsDatabaseInTransaction(RecipeDatabase))) {
                refusal = GetDatabaseError();
                if (IsDatabaseInTransaction(RecipeDatabase))
                    RunDatabaseUpdate(RecipeDatabase, "Rollback");
                rolledBack = true;
                result.failed += result.stored;
                result.stored = 0;
            }
            break;
        case ImportStoreResult::Skipped: ++result.skipped; break;
        }
    };
    const auto read = [&](const ImportRecipeSink &sink) { ReadImportFile(pattern, file, sink, report); };
    PendingPicture pending;
    report.holdPicture = [&pending](const QString &name, const QByteArray &bytes) { return pending.Hold(name, bytes); };
    const ObjectNumber reader = StartThread(
        [&](qintptr) {
            std::exception_ptr failure;
            try {
                read([&](RecipeRecordType &recipe) {
                    handOver.Recipe(recipe, pending.TakeFor(recipe),
                                    {report.handingOverUnfinished, report.handingOverWarning});
                });
            } catch (...) {
                failure = std::current_exception();
            }
            handOver.Finish(failure);
        },
        0);
    if (reader) {
        try {
            handOver.Serve(store, stop);
        } catch (...) {
            handOver.Abandon();
            WaitForThread(reader);
            CloseFile(file);
            throw;
        }
        if (stopped)
            handOver.Abandon();
        WaitForThread(reader);
    } else {
        // No thread to be had: read here, storing as the reader goes.
        read([&](RecipeRecordType &recipe) {
            store(recipe, pending.TakeFor(recipe), {report.handingOverUnfinished, report.handingOverWarning});
        });
    }
    CloseFile(file);
    ImportProgressFlush();

    if (stopped) {
        // Undone as a kill would leave it: the file is imported again whole.
        if (inTransaction)
            RunDatabaseUpdate(RecipeDatabase, "Rollback");
        for (const QString &made : madePictures)
            DeleteFilePath(made);
        result.failed += result.stored;
        result.stored = 0;
        result.damaged = true;
        WriteErrorLog("ImportRecipeFile()", GetFileNamePart(path) +
                                                ": the session ended during its import; none of its recipes "
                                                "were stored.");
        return result;
    }

    // Why the file was undone is named again in the final report: the
    // user learns there that another program held the database.
    QString undoneNotice;
    if (rolledBack) {
        ImportCounter = int(ParseInteger(CountRecords("SELECT COUNT(Record) AS totalrecs FROM recipes")));
        SetInfoBarArea("Headings", "Error",
                       GetFileNamePart(path) + ": the database refused a recipe (" + refusal +
                           ") and the whole file was undone; none of its recipes were stored.",
                       "ImportRecipeFile()");
        undoneNotice = GetFileNamePart(path) + ": undone, the database refused a recipe (" + refusal + ").";
    } else if (inTransaction && !RunDatabaseUpdate(RecipeDatabase, "Commit")) {
        // Nothing of this file is stored (a reader of another program kept
        // the commit out, the disk filled): said as a failure inside the
        // file is, and logged with the file's name.
        const QString reason = GetDatabaseError();
        RunDatabaseUpdate(RecipeDatabase, "Rollback");
        ImportCounter -= result.stored;
        SetInfoBarArea("Headings", "Error",
                       GetFileNamePart(path) + ": the database could not keep the file (" + reason +
                           ") and the whole file was undone; none of its recipes were stored.",
                       "ImportRecipeFile()");
        result.failed += result.stored;
        result.stored = 0;
        rolledBack = true;
        undoneNotice = GetFileNamePart(path) + ": undone, the database could not keep it (" + reason + ").";
    }
    openFile.Done();
    result.undone = rolledBack;
    // Pictures stay only for recipes that stayed.
    if (rolledBack)
        for (const QString &path : madePictures)
            DeleteFilePath(path);

    // A recipe handed over unfinished that is not stored after all (a
    // duplicate, a failure, the file undone) is not said to be.
    if (rolledBack) {
        storedUnfinished = 0;
        pictureWarnings.clear();
    }
    for (const LoggedUnfinished &u : loggedUnfinished) {
        if ((u.verdict == ImportStoreResult::Stored && !rolledBack) || u.warning >= report.warnings.size())
            continue;
        QString &warning = report.warnings[u.warning];
        const bool duplicate = u.verdict == ImportStoreResult::Duplicate && !rolledBack;
        if (warning.endsWith(StoredAsReadEnding))
            warning = warning.chopped(StoredAsReadEnding.size())
                      + (duplicate ? QStringLiteral(", skipped as a duplicate.") : QStringLiteral(", not stored."));
    }

    // What the reader could not use goes to the error log, with the file;
    // a badly damaged file logs its first warnings and how many more it had.
    result.skipped += report.skipped;
    result.readerWarnings = int(report.warnings.size()) + report.warningsLeftOut;
    const QString name = GetFileNamePart(path);
    const int logged = qMin<int>(report.warnings.size(), ImportReadReport::LoggedWarnings);
    for (int i = 0; i < logged; ++i)
        WriteErrorLog("ImportRecipeFile()", name + ": " + report.warnings[i]);
    if (const int leftOut = report.warningsLeftOut + int(report.warnings.size()) - logged; leftOut > 0)
        WriteErrorLog("ImportRecipeFile()", QString("%1: %2 more warnings left out.").arg(name).arg(leftOut));

    for (const QString &warning : pictureWarnings) {
        result.notices << name + ": " + warning;
        WriteErrorLog("ImportRecipeFile()", result.notices.last());
    }
    const bool emptyFileError = report.emptyFile && pattern.emptyFileError;
    if (!emptyFileError && report.recipes == 0 && report.skipped == 0) {
        result.notices << name + ": no recipes found.";
        WriteErrorLog("ImportRecipeFile()", result.notices.last());
    }
    if (storedUnfinished == 1)
        result.notices << QString("%1: recipe %2 had no end line, stored as read.").arg(name, firstStoredUnfinished);
    else if (storedUnfinished > 1)
        result.notices << QString("%1: %2 recipes had no end line, stored as read (the first %3).")
                              .arg(name)
                              .arg(storedUnfinished)
                              .arg(firstStoredUnfinished);
    // A picture the reader could not keep is gone once the file is: the
    // file does not count as read cleanly.
    result.picturesLost += report.picturesNotKept;
    if (report.picturesNotKept == 1)
        result.notices << QString("%1: the picture of recipe \"%2\" was not kept, see the error log.")
                              .arg(name, OneLineText(report.firstPictureNotKept));
    else if (report.picturesNotKept > 1)
        result.notices << QString("%1: %2 pictures were not kept (the first of recipe \"%3\"), see the error log.")
                              .arg(name)
                              .arg(report.picturesNotKept)
                              .arg(OneLineText(report.firstPictureNotKept));
    QStringList bar = result.notices;
    if (report.skipped > 0)
        bar << QString("%1: %2 damaged or untitled recipes skipped, see the error log.").arg(name).arg(report.skipped);
    if (!bar.isEmpty())
        SetInfoBarArea("Headings", "Warn", bar.join(u' '), "");
    if (!undoneNotice.isEmpty())
        result.notices.prepend(undoneNotice);
    // A file cut short is never a plain success, even when no recipe was
    // lost; its fault, with the line, is the file's last word on the bar.
    result.damaged = !report.fault.isEmpty();
    if (result.damaged)
        SetInfoBarArea("Headings", "Warn", name + ": " + report.fault, "");
    // The format's own words for an empty file are its last word on the bar,
    // and the final report names the file.
    if (emptyFileError) {
        SetInfoBarArea("Headings", "Error", pattern.emptyFileError, pattern.emptyFileModule);
        result.notices << name + ": " + pattern.emptyFileError;
    }
    result.logEntries = ErrorLogEntriesWritten() - logEntriesBefore;
    return result;
}
