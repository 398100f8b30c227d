#include "Modules/Custom/Custom.h"
#include "Modules/Generic/Generic.h"
#include "SkilletBinder_MyDeclarations.h"
#include "Toolkit/Dates.h"
#include "Toolkit/Files.h"

#include <mutex>

namespace {

std::mutex logMutex;
bool headerWritten = false;

} // namespace

void WriteErrorLog(const QString &module, const QString &message)
{
    // Both threads report errors; entries must not interleave.
    std::lock_guard<std::mutex> lock(logMutex);
    const qint64 now = GetCurrentDate();

    ObjectNumber file = OpenFileReadWrite(NewObjectNumber, ErrorLogFile);
    if (!file)
        return;
    const qint64 length = GetFileLength(file);
    SeekFilePosition(file, length);
    if (!headerWritten) {
        // Entries end without a line break, so a header after an earlier
        // run's last entry starts on a line of its own.
        if (length > 0)
            WriteTextLine(file, QString());
        const QString rule(70, QLatin1Char('-'));
        WriteTextLine(file, rule);
        WriteTextLine(file, "New Skillet Binder v1.40b program run,  " + LongDateText(now));
        WriteTextLine(file, rule);
        headerWritten = true;
    }
    WriteTextLine(file, FormatField("Time:", 18) + FormatDateText("%hh:%ii:%ss", now) + ", ");
    WriteText(file, FormatField("Module:", 18) + module + ", ");
    WriteText(file, FormatField("Message:", 18) + message + ", ");
    CloseFile(file);
}

void ResetErrorLogForTests()
{
    std::lock_guard<std::mutex> lock(logMutex);
    headerWritten = false;
}
