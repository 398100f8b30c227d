#include "Modules/Custom/Custom.h"
#include "Modules/Generic/Generic.h"
#include "SkilletBinder_MyDeclarations.h"
#include "Toolkit/Dates.h"
#include "Toolkit/Files.h"

#include <atomic>
#include <cstdio>
#include <mutex>
#include <utility>

namespace {

std::mutex logMutex;
bool headerWritten = false;
bool failing = false; // the last entry could not be written
QString untoldNote;   // what the bar is still to say about it
std::atomic<qint64> entriesWritten{0};

// The log itself could not take the entry: it goes to the standard error,
// and the user hears once that the log is not being kept.
void NoteUnloggedEntry(const QString &entry)
{
    std::fprintf(stderr, "Error log not written: %s\n", entry.toLocal8Bit().constData());
    if (!failing)
        untoldNote = "The error log could not be kept: " + GetFileError() + ".";
    failing = true;
}

} // namespace

void WriteErrorLog(const QString &module, const QString &message)
{
    // Both threads report errors; entries must not interleave.
    std::lock_guard<std::mutex> lock(logMutex);
    const qint64 now = GetCurrentDate();

    if (ErrorLogFile.isEmpty())
        return;
    const QString entry = FormatField("Module:", 18) + module + ", " + FormatField("Message:", 18) + message + ", ";
    ObjectNumber file = OpenFileReadWrite(NewObjectNumber, ErrorLogFile);
    if (!file) {
        NoteUnloggedEntry(entry);
        return;
    }
    const qint64 length = GetFileLength(file);
    SeekFilePosition(file, length);
    const bool header = !headerWritten;
    if (header) {
        // Entries end without a line break, so a header after an earlier
        // run's last entry starts on a line of its own.
        if (length > 0)
            WriteTextLine(file, QString());
        const QString rule(70, QLatin1Char('-'));
        WriteTextLine(file, rule);
        WriteTextLine(file, "New Skillet Binder v1.40b program run,  " + LongDateText(now));
        WriteTextLine(file, rule);
    }
    WriteTextLine(file, FormatField("Time:", 18) + FormatDateText("%hh:%ii:%ss", now) + ", ");
    WriteText(file, entry);
    if (!CloseFile(file)) {
        // A full disk: the header is tried again with the next entry.
        NoteUnloggedEntry(entry);
        return;
    }
    if (header)
        headerWritten = true;
    failing = false;
    ++entriesWritten;
}

QString TakeErrorLogNote()
{
    std::lock_guard<std::mutex> lock(logMutex);
    return std::exchange(untoldNote, QString());
}

qint64 ErrorLogEntriesWritten()
{
    return entriesWritten;
}

void ResetErrorLogForTests()
{
    std::lock_guard<std::mutex> lock(logMutex);
    headerWritten = false;
    failing = false;
    untoldNote.clear();
}
