#pragma once
// What may stand at the path a user chooses to write or read: links, a
// pipe, a folder, a device, a socket. Every one is made inside a scratch folder, so a writer
// that wrongly replaced it harms nothing outside the test (no test writes
// at /dev/null: as root that would replace the system's own).
#include "TestSupport.h"
#include "Toolkit/Files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <cerrno>
#include <cstring>

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

namespace TestSupport {

struct FileTarget {
    const char *kind;
    // Where the written bytes land, relative to the folder; "" when the
    // target is refused.
    const char *written;
    // Why it is refused: the program's own words, or the system's error
    // whose text (in the machine's language) the user is told.
    const char *reason = nullptr;
    int error = 0;

    bool Refused() const { return reason || error; }
    // The reason the user is told when it is refused.
    QString Refusal() const { return error ? SystemErrorText(error) : QString::fromLatin1(reason); }
};

inline const FileTarget FileTargets[] = {
    {"link to a file", "real"},
    {"link to a link to a file in another folder", "sub/real"},
    {"dangling link", "made"},
    {"pipe", "", "It is a pipe, not a file"},
    {"link to a pipe", "", "It is a pipe, not a file"},
    {"folder", "", "It is a folder, not a file"},
    {"device", "", "It is a device, not a file"},
    {"link to a device", "", "It is a device, not a file"},
    {"links in a loop", "", nullptr, ELOOP},
};

inline bool Link(const QString &to, const QString &at)
{
    return ::symlink(QFile::encodeName(to).constData(), QFile::encodeName(at).constData()) == 0;
}

// A row of a table that this system cannot make is skipped, and says so:
// the test ends as skipped (not passed) unless another row failed, and its
// output names the row and why.
inline void SkipRow(const QString &kind, const QString &why)
{
    [&] { GTEST_SKIP() << "The row \"" << kind.toStdString() << "\" cannot run here: " << why.toStdString(); }();
}

// A character device like /dev/null, made in the folder: false where the
// system does not let the test make one (mknod needs root).
inline bool MakeDevice(const QString &at)
{
    return ::mknod(QFile::encodeName(at).constData(), S_IFCHR | 0600, makedev(1, 3)) == 0;
}

// A socket's name in the folder, left when the socket is closed; false,
// the row skipped, where the path is too long for one.
inline bool MakeSocket(const QString &at)
{
    const QByteArray name = QFile::encodeName(at);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (size_t(name.size()) >= sizeof address.sun_path) {
        SkipRow("socket", "the scratch folder's path is too long for a socket's name");
        return false;
    }
    std::memcpy(address.sun_path, name.constData(), size_t(name.size()));
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    const bool made = fd >= 0 && ::bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0;
    if (fd >= 0)
        ::close(fd);
    return made;
}

inline bool MakePipe(const QString &at)
{
    return ::mkfifo(QFile::encodeName(at).constData(), 0600) == 0;
}

// Makes the target of the kind at folder/name, with "old" in any file a
// link names; false when this system cannot make it.
inline bool MakeTargetOfKind(const ScratchFolder &folder, const QString &kind, const QString &name)
{
    const QString at = folder.File(name);
    if (kind == u"link to a file")
        return WriteBytes(folder.File("real"), "old") && Link("real", at);
    if (kind == u"link to a link to a file in another folder")
        return QDir(folder.Path()).mkdir("sub") && WriteBytes(folder.File("sub/real"), "old") &&
               Link(folder.File("sub/real"), folder.File("sub/link")) && Link("sub/link", at);
    if (kind == u"dangling link")
        return Link("made", at);
    if (kind == u"pipe")
        return MakePipe(at);
    if (kind == u"link to a pipe")
        return MakePipe(folder.File("pipe")) && Link("pipe", at);
    if (kind == u"folder")
        return QDir(folder.Path()).mkdir(name);
    if (kind == u"device" || kind == u"link to a device") {
        const bool link = kind != u"device";
        if (!MakeDevice(link ? folder.File("device") : at)) {
            // Not a row this system cannot run: the name is taken already.
            if (errno != EEXIST)
                SkipRow(kind, QStringLiteral("mknod: ") + SystemErrorText(errno));
            return false;
        }
        return !link || Link("device", at);
    }
    if (kind == u"links in a loop")
        return Link("loop", at) && Link(name, folder.File("loop"));
    if (kind == u"socket")
        return MakeSocket(at);
    return false;
}

inline bool MakeFileTarget(const ScratchFolder &folder, const FileTarget &t, const QString &name)
{
    return MakeTargetOfKind(folder, QString::fromLatin1(t.kind), name);
}

// What may stand at a path the user chooses to read, or a folder holds:
// every one is refused at once with its reason, before anything is opened
// (opening a pipe waits for a writer for good; a device never ends).
struct ReadTarget {
    const char *kind;
    const char *refusal;
};

inline const ReadTarget ReadTargets[] = {
    {"pipe", "It is a pipe, not a file"},
    {"link to a pipe", "It is a pipe, not a file"},
    {"folder", "It is a folder, not a file"},
    {"device", "It is a device, not a file"},
    {"link to a device", "It is a device, not a file"},
    {"socket", "It is a socket, not a file"},
    {"/dev/zero", "It is a device, not a file"},
};

// The path of the target to read: made as name in the folder, or the
// system's own /dev/zero (only ever read); "" when this system cannot make
// it (the row is skipped).
inline QString MakeReadTarget(const ScratchFolder &folder, const ReadTarget &t, const QString &name)
{
    if (QLatin1String(t.kind) == u"/dev/zero")
        return QStringLiteral("/dev/zero");
    return MakeTargetOfKind(folder, QString::fromLatin1(t.kind), name) ? folder.File(name) : QString();
}

// Runs test(t, folder, path) for every read target this system can make,
// named name in a scratch folder of its own. The refusal is asserted before
// the test, so a reader that lacks the check fails rather than hangs.
template <typename Test>
void ForEachReadTarget(const QString &name, Test test)
{
    for (const ReadTarget &t : ReadTargets) {
        SCOPED_TRACE(t.kind);
        ScratchFolder dir;
        const QString path = MakeReadTarget(dir, t, name);
        if (path.isEmpty())
            continue; // the row is marked skipped
        ASSERT_EQ(WhyFileCannotBeRead(path), t.refusal);
        test(t, dir, path);
    }
}

// The kind of what is at path, the path itself not followed.
inline mode_t FileTypeAt(const QString &path)
{
    struct stat st;
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 ? (st.st_mode & S_IFMT) : 0;
}

// Files left beside the targets while writing ("*.part"), in the folder and
// its subfolder.
inline QStringList PartFilesIn(const ScratchFolder &folder)
{
    QStringList parts = QDir(folder.Path()).entryList({"*.part"}, QDir::AllEntries | QDir::System);
    for (const QString &p : QDir(folder.File("sub")).entryList({"*.part"}, QDir::AllEntries | QDir::System))
        parts << "sub/" + p;
    return parts;
}

} // namespace TestSupport
