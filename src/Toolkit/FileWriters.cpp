// Whether another program may still be writing a file: whether it is the
// file that was read, unchanged, its age by the system's clock, a read
// lease, and the processes' open files.
#include "Toolkit/Files.h"

#include "Toolkit/FilesInternal.h"

#include <QFile>

#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

namespace {

std::function<long(WriterCheckStep, const QString &)> testAnswer;

long TestAnswer(WriterCheckStep step, const QString &path)
{
    return testAnswer ? testAnswer(step, path) : 0;
}

// A step that failed for want of a descriptor or memory tells nothing of
// the file.
bool OutOfResources(int error)
{
    return error == EMFILE || error == ENFILE || error == ENOMEM;
}

FileWriters CheckFailed(int error)
{
    SetFileError(SystemReason(error));
    return FileWriters::Unknown;
}

qint64 SaturatingAdd(qint64 a, qint64 b)
{
    qint64 sum;
    return __builtin_add_overflow(a, b, &sum) ? (b > 0 ? LLONG_MAX : LLONG_MIN) : sum;
}

// The time seconds.nanoseconds lies after the other one.
bool IsLater(qint64 seconds, qint64 nanoseconds, qint64 otherSeconds, qint64 otherNanoseconds)
{
    return seconds > otherSeconds || (seconds == otherSeconds && nanoseconds > otherNanoseconds);
}

// NFS and SMB/CIFS refuse a read lease whenever the server has not handed
// one over (a delegation, an oplock), whether anyone writes or not.
bool IsNetworkFileSystem(long type)
{
    switch (static_cast<quint32>(type)) {
    case 0x6969:     // NFS
    case 0x517B:     // SMB
    case 0xFF534D42: // CIFS
    case 0xFE534D42: // SMB2
        return true;
    default:
        return false;
    }
}

bool IsDigits(const char *name)
{
    if (!*name)
        return false;
    for (; *name; ++name)
        if (*name < '0' || *name > '9')
            return false;
    return true;
}

// Whether the open file description that /proc/<pid>/fdinfo/<fd> describes
// was opened for writing: 1 yes, 0 no, -errno when it could not be read
// (-ENOENT: closed since).
int OpenedForWriting(const QByteArray &fdinfo)
{
    const int info = ::open(fdinfo.constData(), O_RDONLY | O_CLOEXEC);
    if (info < 0)
        return -errno;
    char text[512];
    const ssize_t n = ::read(info, text, sizeof text - 1);
    const int error = errno;
    ::close(info);
    if (n < 0)
        return -error;
    text[n] = '\0';
    const char *flags = std::strstr(text, "flags:");
    if (!flags)
        return -ENOENT;
    const long mode = std::strtol(flags + 6, nullptr, 8);
    return (mode & O_ACCMODE) != O_RDONLY ? 1 : 0;
}

struct ProcessLook {
    FileWriters answer = FileWriters::None; // None, Writing or Unknown
    bool allSeen = true; // every process's open files could be looked at
};

// Looks through the open files of every process this user may see for the
// file of device and node. path is only for the test's answers.
ProcessLook LookThroughProcesses(quint64 device, quint64 node, const QString &path)
{
    ProcessLook look;
    const long listError = TestAnswer(WriterCheckStep::ProcessList, path);
    DIR *processes = listError ? nullptr : ::opendir("/proc");
    if (!processes) {
        // Without the list nothing at all can be seen.
        look.answer = CheckFailed(listError ? int(listError) : errno);
        return look;
    }
    while (look.answer == FileWriters::None) {
        errno = 0;
        const struct dirent *process = ::readdir(processes);
        if (!process) {
            if (errno != 0)
                look.answer = CheckFailed(errno);
            break;
        }
        if (!IsDigits(process->d_name))
            continue;
        const QByteArray folder = QByteArray("/proc/") + process->d_name;
        const long filesError = TestAnswer(WriterCheckStep::ProcessFiles, path);
        const int fdFolder =
            filesError ? -1 : ::open((folder + "/fd").constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        DIR *fds = fdFolder < 0 ? nullptr : ::fdopendir(fdFolder);
        if (!fds) {
            const int error = filesError ? int(filesError) : errno;
            if (fdFolder >= 0)
                ::close(fdFolder);
            if (OutOfResources(error))
                look.answer = CheckFailed(error);
            else if (error != ENOENT && error != ESRCH) // not one that has ended since
                look.allSeen = false;                   // another user's: hidden from this one
            continue;
        }
        while (const struct dirent *fd = ::readdir(fds)) {
            if (!IsDigits(fd->d_name))
                continue;
            // The link is followed to the open file itself, so a file
            // opened under another path, or since renamed, is found too.
            struct stat st;
            if (::fstatat(fdFolder, fd->d_name, &st, 0) != 0 || static_cast<quint64>(st.st_dev) != device ||
                static_cast<quint64>(st.st_ino) != node)
                continue;
            const int writing = OpenedForWriting(folder + "/fdinfo/" + fd->d_name);
            if (writing > 0) {
                look.answer = FileWriters::Writing;
                break;
            }
            if (OutOfResources(-writing)) {
                look.answer = CheckFailed(-writing);
                break;
            }
            if (writing < 0 && writing != -ENOENT)
                look.allSeen = false; // open, but how cannot be seen
        }
        ::closedir(fds);
    }
    ::closedir(processes);
    return look;
}

} // namespace

FileIdentity IdentityOf(const struct stat &st)
{
    FileIdentity id;
    id.valid = true;
    id.device = static_cast<quint64>(st.st_dev);
    id.node = static_cast<quint64>(st.st_ino);
    id.size = static_cast<qint64>(st.st_size);
    id.modifiedSeconds = static_cast<qint64>(st.st_mtim.tv_sec);
    id.modifiedNanoseconds = static_cast<qint64>(st.st_mtim.tv_nsec);
    return id;
}

FileIdentity GetFileIdentity(const QString &path)
{
    struct stat st;
    if (path.isEmpty() || ::stat(QFile::encodeName(path).constData(), &st) != 0)
        return {};
    return IdentityOf(st);
}

bool IsSameFile(const FileIdentity &a, const FileIdentity &b)
{
    return a.valid && b.valid && a.device == b.device && a.node == b.node;
}

bool IsUnchangedFile(const FileIdentity &a, const FileIdentity &b)
{
    return IsSameFile(a, b) && a.size == b.size && a.modifiedSeconds == b.modifiedSeconds &&
           a.modifiedNanoseconds == b.modifiedNanoseconds;
}

FileAge GetFileAgeAt(const FileIdentity &file, qint64 nowSeconds, qint64 nowNanoseconds)
{
    if (!file.valid)
        return FileAge::Settled;
    // Compared in whole seconds and nanoseconds, never subtracted from the
    // file's date: a date centuries ahead stays ahead.
    if (IsLater(file.modifiedSeconds, file.modifiedNanoseconds, SaturatingAdd(nowSeconds, AheadOfClockSeconds),
                nowNanoseconds))
        return FileAge::AheadOfClock;
    if (IsLater(file.modifiedSeconds, file.modifiedNanoseconds, SaturatingAdd(nowSeconds, -RecentChangeSeconds),
                nowNanoseconds))
        return FileAge::Recent;
    return FileAge::Settled;
}

FileAge GetFileAge(const FileIdentity &file)
{
    struct timespec now;
    ::clock_gettime(CLOCK_REALTIME, &now);
    return GetFileAgeAt(file, now.tv_sec, now.tv_nsec);
}

FileWriters CheckFileWritersInProcesses(const FileIdentity &file)
{
    if (!file.valid)
        return FileWriters::None;
    return LookThroughProcesses(file.device, file.node, QString()).answer;
}

FileWriters CheckFileWriters(const QString &path)
{
    const QByteArray name = QFile::encodeName(path);
    struct stat st;
    if (path.isEmpty() || ::stat(name.constData(), &st) != 0)
        return path.isEmpty() || !OutOfResources(errno) ? FileWriters::None : CheckFailed(errno);
    if (!S_ISREG(st.st_mode))
        return FileWriters::None;
    // Another user's processes are hidden from this one: what they write
    // cannot be seen in their open files.
    bool othersFile = st.st_uid != ::geteuid();
    // A read lease is refused (EAGAIN) while any process, of any user, has
    // the file open for writing: one cheap question instead of a look
    // through every process. Not blocking: a file another program holds a
    // lease on is looked through the second way.
    const long openError = TestAnswer(WriterCheckStep::LeaseOpen, path);
    const int fd = openError ? -1 : ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        const int error = openError ? int(openError) : errno;
        if (OutOfResources(error))
            return CheckFailed(error);
    } else {
        struct stat opened;
        if (::fstat(fd, &opened) == 0 && opened.st_dev == st.st_dev && opened.st_ino == st.st_ino) {
            long type = TestAnswer(WriterCheckStep::FileSystemType, path);
            struct statfs fs;
            if (!type && ::fstatfs(fd, &fs) == 0)
                type = static_cast<long>(fs.f_type);
            // A writer that opens the file in the moment the lease is held
            // has the lease broken by a signal to its holder: SIGURG, which
            // is ignored unless handled, instead of SIGIO, which would end
            // the program.
            const long leaseError = TestAnswer(WriterCheckStep::Lease, path);
            int taken = -1;
            int error = int(leaseError);
            if (!leaseError) {
                ::fcntl(fd, F_SETSIG, SIGURG);
                taken = ::fcntl(fd, F_SETLEASE, F_RDLCK);
                error = errno;
                if (taken == 0)
                    ::fcntl(fd, F_SETLEASE, F_UNLCK);
            }
            ::close(fd);
            if (taken == 0)
                return FileWriters::None;
            if (error == EAGAIN && !IsNetworkFileSystem(type))
                return FileWriters::Writing;
            if (OutOfResources(error))
                return CheckFailed(error);
            // Only the file's owner may take a lease.
            if (error == EACCES || error == EPERM)
                othersFile = true;
        } else {
            ::close(fd);
        }
    }
    const ProcessLook look = LookThroughProcesses(st.st_dev, st.st_ino, path);
    if (look.answer != FileWriters::None)
        return look.answer;
    return othersFile && !look.allSeen ? FileWriters::OtherUser : FileWriters::None;
}

void SetWriterCheckForTests(std::function<long(WriterCheckStep, const QString &)> answer)
{
    testAnswer = std::move(answer);
}
