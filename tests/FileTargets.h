#pragma once
// What may stand at the path a user chooses to write: links, a pipe, a
// folder, a device. Every one is made inside a scratch folder, so a writer
// that wrongly replaced it harms nothing outside the test (no test writes
// at /dev/null: as root that would replace the system's own).
#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <cerrno>
#include <cstring>

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace TestSupport {

struct FileTarget {
    const char *kind;
    // Where the written bytes land, relative to the folder; "" when the
    // target is refused.
    const char *written;
    // The start of the reason the user is told when it is refused.
    const char *refusal;
};

inline const FileTarget FileTargets[] = {
    {"link to a file", "real", nullptr},
    {"link to a link to a file in another folder", "sub/real", nullptr},
    {"dangling link", "made", nullptr},
    {"pipe", "", "It is a pipe, not a file"},
    {"link to a pipe", "", "It is a pipe, not a file"},
    {"folder", "", "It is a folder, not a file"},
    {"device", "", "It is a device, not a file"},
    {"link to a device", "", "It is a device, not a file"},
    {"links in a loop", "", "Too many levels of symbolic links"},
};

inline bool Link(const QString &to, const QString &at)
{
    return ::symlink(QFile::encodeName(to).constData(), QFile::encodeName(at).constData()) == 0;
}

// A character device like /dev/null, made in the folder: false where the
// system does not let the test make one.
inline bool MakeDevice(const QString &at)
{
    return ::mknod(QFile::encodeName(at).constData(), S_IFCHR | 0600, makedev(1, 3)) == 0;
}

inline bool MakePipe(const QString &at)
{
    return ::mkfifo(QFile::encodeName(at).constData(), 0600) == 0;
}

// Makes the target of the kind at folder/name, with "old" in any file a
// link names; false when this system cannot make it.
inline bool MakeFileTarget(const ScratchFolder &folder, const FileTarget &t, const QString &name)
{
    const QString at = folder.File(name);
    const QString kind = QString::fromLatin1(t.kind);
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
    if (kind == u"device")
        return MakeDevice(at);
    if (kind == u"link to a device")
        return MakeDevice(folder.File("device")) && Link("device", at);
    if (kind == u"links in a loop")
        return Link("loop", at) && Link(name, folder.File("loop"));
    return false;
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
