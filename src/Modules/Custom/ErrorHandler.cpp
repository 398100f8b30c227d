#include "Modules/Custom/Custom.h"
#include "Toolkit/Dialogs.h"
#include "Toolkit/ErrorTrap.h"

#include <QFile>

#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

// Everything ErrorHandler does runs inside a signal handler: no allocation,
// no Qt, only fixed buffers and plain system calls.
namespace {

char crashFile[4096];
char viewerProgram[4096];
char report[8192];
std::size_t reportLength = 0;

void Append(const char *text)
{
    const std::size_t n = std::strlen(text);
    if (reportLength + n >= sizeof report)
        return;
    std::memcpy(report + reportLength, text, n);
    reportLength += n;
}

void AppendInteger(std::int64_t value)
{
    char digits[24];
    int i = 0;
    // Work on the negative side so the smallest value needs no special case.
    std::int64_t v = value < 0 ? value : -value;
    do {
        digits[i++] = char('0' - v % 10);
        v /= 10;
    } while (v != 0);
    if (value < 0)
        Append("-");
    char out[24];
    int k = 0;
    while (i > 0)
        out[k++] = digits[--i];
    out[k] = 0;
    Append(out);
}

void WriteAll(int fd, const char *data, std::size_t length)
{
    while (length > 0) {
        const ssize_t n = ::write(fd, data, length);
        if (n <= 0)
            return;
        data += n;
        length -= std::size_t(n);
    }
}

} // namespace

void SetCrashReportFolder(const QString &folder)
{
    const QByteArray path = QFile::encodeName(folder + "Skillet Binder v1.40b.Crash");
    if (std::size_t(path.size()) < sizeof crashFile)
        std::memcpy(crashFile, path.constData(), std::size_t(path.size()) + 1);
}

void SetCrashReportViewer(const QString &program)
{
    const QByteArray path = QFile::encodeName(program);
    if (std::size_t(path.size()) < sizeof viewerProgram)
        std::memcpy(viewerProgram, path.constData(), std::size_t(path.size()) + 1);
}

void ErrorHandler()
{
    reportLength = 0;
    Append("A program error has been detected:\n\n");
    Append("Error Message: \t");
    Append(GetErrorMessage());
    Append("\nError Code: \t");
    AppendInteger(GetErrorCode());
    Append("\nCode Address:\t");
    AppendInteger(GetErrorAddress());
    Append("\n");
    if (GetErrorCode() == SIGSEGV || GetErrorCode() == SIGBUS) {
        Append("Target Address:  \t");
        AppendInteger(GetErrorTargetAddress());
        Append("\n");
    }
    if (GetErrorLine() == -1) {
        Append("Sourcecode line: enable line support in the error trap to get code line information.\n");
    } else {
        Append("Source line: \t");
        AppendInteger(GetErrorLine());
        Append("\nSource file: \t");
        Append(GetErrorFile());
        Append("\n");
    }
    Append("\nRegister content:\n");
    static const char *const names[] = {"RAX", "RBX", "RCX", "RDX", "RBP", "RSI", "RDI", "RSP"};
    for (int i = 0; i < 8; ++i) {
        Append(names[i]);
        Append(" = \t");
        AppendInteger(GetErrorRegister(i));
        Append("\n");
    }
    Append("Display of registers R8-R15 skipped.\n");

    WriteAll(STDERR_FILENO, report, reportLength);
    if (crashFile[0] == 0)
        return;
    const int fd = ::open(crashFile, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        return;
    WriteAll(fd, report, reportLength);
    ::close(fd);

    // A separate process shows the report: this one is in no state to run
    // a dialog. It is not waited for; the trap ends this process next.
    if (viewerProgram[0] == 0)
        return;
    const pid_t child = ::fork();
    if (child == 0) {
        char program[] = "SkilletBinder";
        char option[] = "--show-crash-report";
        char *const argv[] = {program, option, crashFile, nullptr};
        ::execv(viewerProgram, argv);
        ::_exit(127);
    }
}

int ShowCrashReport(const QString &reportFile)
{
    QFile file(reportFile);
    if (!file.open(QIODevice::ReadOnly))
        return 1;
    ShowStandaloneErrorBox("FaultTrap example", QString::fromUtf8(file.readAll()));
    return 0;
}
