#include "Toolkit/Trace.h"

#include <QByteArray>

#include <cstdio>
#include <mutex>

namespace {

std::mutex traceMutex;

FILE *TraceFile()
{
    static FILE *file = [] {
        const QByteArray name = qgetenv("SKILLETBINDER_TRACE");
        return name.isEmpty() ? nullptr : std::fopen(name.constData(), "a");
    }();
    return file;
}

} // namespace

bool TraceEnabled()
{
    return TraceFile() != nullptr;
}

void TraceLine(const QString &line)
{
    FILE *file = TraceFile();
    if (!file)
        return;
    QString oneLine = line;
    oneLine.replace('\n', ' ');
    const QByteArray bytes = oneLine.toUtf8() + '\n';
    std::lock_guard<std::mutex> lock(traceMutex);
    std::fwrite(bytes.constData(), 1, bytes.size(), file);
    std::fflush(file);
}
