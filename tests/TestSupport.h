#pragma once
// Small helpers shared by the tests: a scratch folder per test and access
// to the fixture files.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <QtGlobal>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <ostream>
#include <system_error>

namespace TestSupport {

inline QString FixturePath(const QString &name)
{
    return QStringLiteral(SB_FIXTURES) + "/" + name;
}

inline QByteArray ReadFixture(const QString &name)
{
    QFile f(FixturePath(name));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

inline bool WriteBytes(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    return f.write(bytes) == bytes.size();
}

// Sets the file's modification time an hour back: a file written and
// closed earlier, which no program is in the middle of writing.
inline bool SetWrittenEarlier(const QString &path)
{
    std::error_code error;
    std::filesystem::last_write_time(QFile::encodeName(path).toStdString(),
                                     std::filesystem::file_time_type::clock::now() - std::chrono::hours(1), error);
    return !error;
}

inline QByteArray ReadBytes(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

// A fresh folder that disappears with the test; Path() ends in "/".
class ScratchFolder {
public:
    ScratchFolder() { dir.setAutoRemove(true); }
    QString Path() const { return dir.path() + "/"; }
    QString File(const QString &name) const { return dir.path() + "/" + name; }
private:
    QTemporaryDir dir;
};

// The system's text for an error number, in the machine's message language:
// the reason the program passes on where it asks the system itself.
inline QString SystemErrorText(int error)
{
    char buffer[256];
    return QString::fromLocal8Bit(::strerror_r(error, buffer, sizeof buffer));
}

// Qt's text for an error number, the reason a failed QFile gives: its own
// English words for a few errors (ENOENT, ENOSPC, EACCES, EMFILE), the
// system's text for the rest.
inline QString QtErrorText(int error)
{
    return qt_error_string(error);
}

} // namespace TestSupport

// Readable QString values in failure messages.
inline void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}
