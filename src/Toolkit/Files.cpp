#include "Toolkit/Files.h"

#include "Toolkit/FilesInternal.h"
#include "Toolkit/TextCodec.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <cerrno>
#include <climits>
#include <csignal>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Reads go through a large block so the line readers make few system calls
// on big import files; small writes (one line each) are gathered too.
constexpr qsizetype ReadBlockSize = 1 << 20;
constexpr qsizetype WriteBlockSize = 1 << 16;

// Why the last file operation of this thread failed, in the system's words.
thread_local QString lastFileError;

} // namespace

QString SystemReason(int error)
{
    char buffer[256];
    // The GNU strerror_r gives its text, in buffer or a static one.
    return QString::fromLocal8Bit(::strerror_r(error, buffer, sizeof buffer));
}

void SetFileError(const QString &reason)
{
    lastFileError = reason;
}

namespace {

// What the user is told of a path that is there but is no plain file.
QString NotAFile(mode_t mode)
{
    return S_ISDIR(mode)                    ? QStringLiteral("It is a folder, not a file")
           : S_ISFIFO(mode)                 ? QStringLiteral("It is a pipe, not a file")
           : S_ISCHR(mode) || S_ISBLK(mode) ? QStringLiteral("It is a device, not a file")
           : S_ISSOCK(mode)                 ? QStringLiteral("It is a socket, not a file")
                                            : QStringLiteral("It is not a plain file");
}

// What OpenPlainFile takes besides a plain file.
enum class Besides { Nothing, NewFile, NewFileOrDevice };

// Whether a file of the mode may be opened as allowed.
bool Allowed(mode_t mode, Besides allowed)
{
    return S_ISREG(mode) || (allowed == Besides::NewFileOrDevice && (S_ISCHR(mode) || S_ISBLK(mode)));
}

// Why path, its links followed, is no plain file to read; "" when it is
// one, or when nothing is there yet and a new file may be made. Only the
// kind is looked at: opening a pipe to find out would wait for a writer for
// good, and a device may never end.
QString WhyNotPlain(const QString &path, Besides allowed)
{
    if (path.isEmpty())
        return SystemReason(ENOENT);
    struct stat st;
    if (::stat(QFile::encodeName(path).constData(), &st) != 0) {
        const int error = errno;
        // A dangling link names the file a new file is made as.
        if (error == ENOENT && allowed != Besides::Nothing)
            return {};
        return SystemReason(error);
    }
    return Allowed(st.st_mode, allowed) ? QString() : NotAFile(st.st_mode);
}

// The open(2) flags of a QFile open mode (those this file uses).
int OpenFlags(QIODevice::OpenMode mode)
{
    int flags = mode.testFlag(QIODevice::ReadWrite)   ? O_RDWR | O_CREAT
                : mode.testFlag(QIODevice::WriteOnly) ? O_WRONLY | O_CREAT
                                                      : O_RDONLY;
    if (mode.testFlag(QIODevice::Truncate))
        flags |= O_TRUNC;
    return flags | O_CLOEXEC;
}

// Opens path as a plain file only (a new one too, when the mode makes
// one): its kind is looked at first, and the open itself does not wait
// (what was swapped in meanwhile is looked at again through the open
// file). -1 with *reason otherwise.
int OpenPlainFile(const QString &path, QIODevice::OpenMode mode, QString *reason,
                  Besides allowed = Besides::NewFile)
{
    const int flags = OpenFlags(mode);
    if (!(flags & O_CREAT))
        allowed = Besides::Nothing;
    *reason = WhyNotPlain(path, allowed);
    if (!reason->isEmpty())
        return -1;
    const int fd = ::open(QFile::encodeName(path).constData(), flags | O_NONBLOCK, 0666);
    if (fd < 0) {
        *reason = SystemReason(errno);
        return -1;
    }
    struct stat st;
    if (::fstat(fd, &st) != 0)
        *reason = SystemReason(errno);
    else if (!Allowed(st.st_mode, allowed))
        *reason = NotAFile(st.st_mode);
    if (!reason->isEmpty()) {
        ::close(fd);
        return -1;
    }
    // Reads of a plain file wait for the disk as they always do.
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

// A symbolic link is followed at most this often, as the system does.
constexpr int MaximumLinks = 40;

// The file a write beside path replaces: a symbolic link is followed to the
// file it names (the link stays, that file is written; a link to nothing
// makes it). "" with *reason when that is not a plain file or cannot be
// looked at: a folder, a device or a pipe is never replaced by a file.
QString ReplacementTarget(const QString &path, QString *reason)
{
    QString target = QFileInfo(path).absoluteFilePath();
    for (int links = 0;; ++links) {
        const QByteArray native = QFile::encodeName(target);
        struct stat st;
        if (::lstat(native.constData(), &st) != 0) {
            if (errno == ENOENT)
                return target; // a new file; its folder is looked at when it is made
            *reason = SystemReason(errno);
            return {};
        }
        if (S_ISREG(st.st_mode))
            return target;
        if (!S_ISLNK(st.st_mode)) {
            *reason = NotAFile(st.st_mode);
            return {};
        }
        if (links == MaximumLinks) {
            *reason = SystemReason(ELOOP);
            return {};
        }
        QByteArray to(PATH_MAX, Qt::Uninitialized);
        const ssize_t n = ::readlink(native.constData(), to.data(), size_t(to.size()));
        if (n < 0 || n >= to.size()) {
            *reason = SystemReason(n < 0 ? errno : ENAMETOOLONG);
            return {};
        }
        to.resize(n);
        const QString named = QFile::decodeName(to);
        // A relative link names a file in the link's own folder.
        target = named.startsWith(u'/') ? named : QFileInfo(target).absolutePath() + u'/' + named;
    }
}

// A writer killed while it wrote leaves its "name.<pid>-<n>.part" beside
// the file; the next write of that file removes those whose process is gone.
void RemoveLeftoverParts(const QString &target)
{
    const QFileInfo info(target);
    const QString prefix = info.fileName() + u'.';
    const QDir folder = info.absoluteDir();
    const QStringList names = folder.entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::NoSort);
    for (const QString &name : names) {
        if (!name.startsWith(prefix) || !name.endsWith(u".part"))
            continue;
        const QString middle = name.mid(prefix.size(), name.size() - prefix.size() - 5);
        const qsizetype dash = middle.indexOf(u'-');
        bool pidOk = false;
        bool countOk = false;
        const qint64 pid = middle.left(dash).toLongLong(&pidOk);
        middle.mid(dash + 1).toInt(&countOk);
        if (dash <= 0 || !pidOk || !countOk || pid <= 0 || pid == ::getpid())
            continue;
        if (::kill(pid_t(pid), 0) == 0 || errno != ESRCH)
            continue; // its writer may still be at work
        struct stat st;
        const QByteArray native = QFile::encodeName(folder.filePath(name));
        if (::lstat(native.constData(), &st) == 0 && S_ISREG(st.st_mode))
            ::unlink(native.constData());
    }
}

// A name beside target that no file has yet, created empty (so nobody else
// takes it); "" when none could be made.
QString NewFileNameBeside(const QString &target)
{
    const QFileInfo info(target);
    for (int n = 0; n < 100; ++n) {
        const QString name = QStringLiteral("%1.%2-%3.part").arg(info.absoluteFilePath()).arg(::getpid()).arg(n);
        QFile f(name);
        if (f.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            return name;
        if (!QFileInfo::exists(name)) { // not taken: the folder refuses
            lastFileError = f.errorString();
            return {};
        }
    }
    lastFileError = SystemReason(EEXIST);
    return {};
}

// rename(2) replaces the target in one step: it is never missing or cut.
bool RenameOver(const QString &from, const QString &to)
{
    if (std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0)
        return true;
    lastFileError = SystemReason(errno);
    return false;
}

class BufferedFile {
public:
    ~BufferedFile()
    {
        FlushWrites();
        if (!target.isEmpty()) {
            // Dropped without CloseFile: the target stays as it was.
            file.close();
            QFile::remove(file.fileName());
        }
    }

    bool Open(const QString &name, QIODevice::OpenMode mode)
    {
        file.setFileName(name);
        // The file itself is unbuffered: the blocks below are the only buffer.
        return file.open(mode | QIODevice::Unbuffered);
    }

    // The system's handle of the open file, -1 when none.
    int Handle() const { return file.handle(); }

    // Opens a plain file only (OpenPlainFile); *reason says why not.
    bool OpenPlain(const QString &name, QIODevice::OpenMode mode, QString *reason, Besides allowed)
    {
        const int fd = OpenPlainFile(name, mode, reason, allowed);
        if (fd < 0)
            return false;
        if (!file.open(fd, mode | QIODevice::Unbuffered, QFileDevice::AutoCloseHandle)) {
            *reason = file.errorString();
            ::close(fd);
            return false;
        }
        return true;
    }

    // A new file beside name (beside the file a link names) that takes its
    // place when closed whole. With tidy, what a killed writer left beside
    // it goes first.
    bool OpenBeside(const QString &name, bool tidy)
    {
        QString reason;
        const QString resolved = ReplacementTarget(name, &reason);
        if (resolved.isEmpty()) {
            lastFileError = reason;
            return false;
        }
        if (tidy)
            RemoveLeftoverParts(resolved);
        const QString temporary = NewFileNameBeside(resolved);
        if (temporary.isEmpty())
            return false;
        if (!Open(temporary, QIODevice::WriteOnly | QIODevice::Truncate)) {
            lastFileError = file.errorString();
            QFile::remove(temporary);
            return false;
        }
        target = resolved;
        return true;
    }

    // Everything written reached the file and it closed without an error;
    // a replacement file is then renamed over its target, else removed.
    bool Finish(bool keep)
    {
        bool whole = FlushWrites() && !failed;
        file.unsetError();
        file.close();
        if (file.error() != QFileDevice::NoError) {
            NoteFailure();
            whole = false;
        }
        if (failed)
            lastFileError = failure;
        if (!target.isEmpty()) {
            const QString temporary = file.fileName();
            // A file replaced keeps who may read it.
            if (keep && whole && QFileInfo::exists(target))
                QFile::setPermissions(temporary, QFile::permissions(target));
            if (!(keep && whole && RenameOver(temporary, target))) {
                QFile::remove(temporary);
                whole = false;
            }
            target.clear();
        }
        return whole;
    }

    // Writes what is buffered and then data, straight through: the count
    // is what reached the file.
    qint64 WriteThrough(const char *data, qint64 length)
    {
        if (length <= 0)
            return 0;
        if (!file.isWritable() || !FlushWrites()) {
            NoteFailure();
            return 0;
        }
        DropReadAhead();
        const qint64 n = WriteAll(data, length);
        if (n != length)
            NoteFailure();
        return n < 0 ? 0 : n;
    }

    qint64 Length()
    {
        FlushWrites();
        return file.size();
    }

    qint64 Position() const
    {
        return file.pos() - (readLength - readPos) + writeBuffer.size();
    }

    void Seek(qint64 position)
    {
        FlushWrites();
        readPos = readLength = 0;
        file.seek(qMax<qint64>(0, position));
    }

    bool AtEnd()
    {
        return readPos >= readLength && !Fill();
    }

    qint64 Read(char *out, qint64 length)
    {
        if (length <= 0)
            return 0;
        qint64 done = 0;
        while (done < length) {
            if (readPos >= readLength) {
                // A large rest goes straight into the caller's memory.
                if (length - done >= ReadBlockSize) {
                    FlushWrites();
                    const qint64 n = file.read(out + done, length - done);
                    if (n > 0)
                        done += n;
                    break;
                }
                if (!Fill())
                    break;
            }
            const qint64 n = qMin<qint64>(length - done, readLength - readPos);
            std::memcpy(out + done, readBuffer.constData() + readPos, size_t(n));
            readPos += n;
            done += n;
        }
        return done;
    }

    // Gathers small writes; a failure shows in Finish.
    void Write(const char *data, qint64 length)
    {
        if (length <= 0)
            return;
        if (!file.isWritable()) {
            NoteFailure();
            return;
        }
        DropReadAhead();
        if (writeBuffer.size() + length > WriteBlockSize) {
            if (length >= WriteBlockSize) {
                WriteThrough(data, length);
                return;
            }
            if (!FlushWrites())
                return;
        }
        writeBuffer.append(data, length);
    }

    // One line's bytes without its end; false when nothing was left to read.
    // A line ends at CR, LF, CR LF, a zero byte or the end of the file.
    bool ReadLine(QByteArray &line, bool &atFileStart)
    {
        line.resize(0); // keeps the allocation for the next line
        if (AtEnd())
            return false;
        atFileStart = Position() == 0;
        for (;;) {
            const char *begin = readBuffer.constData() + readPos;
            const char *end = readBuffer.constData() + readLength;
            const char *p = LineEnd(begin, end);
            line.append(begin, p - begin);
            readPos += p - begin;
            if (p < end) {
                const char terminator = *p;
                ++readPos;
                // After a CR look at one more byte, taken only when it is LF.
                if (terminator == '\r' && !AtEnd() && readBuffer.at(readPos) == '\n')
                    ++readPos;
                return true;
            }
            if (!Fill())
                return true; // last line without an end
        }
    }

private:
    bool Fill()
    {
        FlushWrites();
        readPos = readLength = 0;
        if (!file.isReadable())
            return false;
        if (readBuffer.size() < ReadBlockSize)
            readBuffer.resize(ReadBlockSize);
        const qint64 n = file.read(readBuffer.data(), ReadBlockSize);
        readLength = n > 0 ? n : 0;
        return readLength > 0;
    }

    // Moves the file back to the logical position before a write.
    void DropReadAhead()
    {
        if (readPos < readLength)
            file.seek(file.pos() - (readLength - readPos));
        readPos = readLength = 0;
    }

    bool FlushWrites()
    {
        if (writeBuffer.isEmpty())
            return true;
        if (WriteAll(writeBuffer.constData(), writeBuffer.size()) != writeBuffer.size())
            NoteFailure();
        writeBuffer.clear();
        return !failed;
    }

    // A write that fell short is tried on: the system then says why (a
    // short count alone carries no reason).
    qint64 WriteAll(const char *data, qint64 length)
    {
        qint64 done = 0;
        while (done < length) {
            const qint64 n = file.write(data + done, length - done);
            if (n <= 0)
                break;
            done += n;
        }
        return done;
    }

    // The first failure's reason is the one the user is told.
    void NoteFailure()
    {
        if (!failed)
            failure = file.error() != QFileDevice::NoError ? file.errorString()
                      : !file.isWritable()                 ? QStringLiteral("The file is not open for writing")
                                                            : SystemReason(EIO);
        failed = true;
    }

    QFile file;
    QString target;      // the file a replacement file takes the place of
    bool failed = false; // a write fell short since the file was opened
    QString failure;     // why, in the system's words
    QByteArray readBuffer;
    qint64 readPos = 0;
    qint64 readLength = 0;
    QByteArray writeBuffer;
};

Toolkit::ObjectTable<BufferedFile> files;

// Only a plain file is opened (a link is followed): a pipe would block the
// open or the first read for good, and a device may never end.
ObjectNumber OpenNumbered(ObjectNumber number, const QString &name, std::initializer_list<QIODevice::OpenMode> modes,
                          Besides allowed = Besides::NewFile)
{
    for (QIODevice::OpenMode mode : modes) {
        auto file = std::make_unique<BufferedFile>();
        QString reason;
        if (file->OpenPlain(name, mode, &reason, allowed))
            return files.Put(number, std::move(file));
        lastFileError = reason;
    }
    return 0;
}

struct FolderListing {
    QStringList names;
    qsizetype current = -1;
};

Toolkit::ObjectTable<FolderListing> listings;

bool WildcardMatch(const QChar *p, const QChar *pEnd, const QChar *s, const QChar *sEnd)
{
    // Greedy match with one backtrack point: the last "*" seen.
    const QChar *starP = nullptr;
    const QChar *starS = nullptr;
    while (s < sEnd) {
        if (p < pEnd && *p == u'*') {
            starP = ++p;
            starS = s;
        } else if (p < pEnd && (*p == u'?' || p->toCaseFolded() == s->toCaseFolded())) {
            ++p;
            ++s;
        } else if (starP) {
            p = starP;
            s = ++starS;
        } else {
            return false;
        }
    }
    while (p < pEnd && *p == u'*')
        ++p;
    return p == pEnd;
}

bool MatchesPattern(const QString &name, const QString &pattern)
{
    if (pattern.isEmpty() || pattern == u"*.*")
        return true;
    return WildcardMatch(pattern.constData(), pattern.constData() + pattern.size(), name.constData(),
                         name.constData() + name.size());
}

} // namespace

ObjectNumber CreateNewFile(ObjectNumber number, const QString &name)
{
    // A device takes what is written (a full one says so); only what would
    // wait or cannot be written is refused.
    return OpenNumbered(number, name,
                        {QIODevice::ReadWrite | QIODevice::Truncate, QIODevice::WriteOnly | QIODevice::Truncate},
                        Besides::NewFileOrDevice);
}

ObjectNumber CreateReplacementFile(ObjectNumber number, const QString &name)
{
    if (name.isEmpty()) {
        lastFileError = SystemReason(ENOENT);
        return 0;
    }
    auto file = std::make_unique<BufferedFile>();
    if (!file->OpenBeside(name, true))
        return 0;
    return files.Put(number, std::move(file));
}

ObjectNumber OpenFileReadWrite(ObjectNumber number, const QString &name)
{
    // QIODevice::ReadWrite alone creates a missing file and keeps an existing one whole.
    return OpenNumbered(number, name, {QIODevice::ReadWrite});
}

ObjectNumber OpenFileToRead(ObjectNumber number, const QString &name)
{
    return OpenNumbered(number, name, {QIODevice::ReadOnly});
}

int CloseFile(ObjectNumber file)
{
    BufferedFile *f = files.Get(file);
    if (!f)
        return 0;
    const bool whole = f->Finish(true);
    files.Free(file);
    return whole ? 1 : 0;
}

void DiscardFile(ObjectNumber file)
{
    if (BufferedFile *f = files.Get(file))
        f->Finish(false);
    files.Free(file);
}

QString CreateFileBeside(const QString &path)
{
    QString reason;
    const QString target = path.isEmpty() ? QString() : ReplacementTarget(path, &reason);
    if (target.isEmpty()) {
        lastFileError = path.isEmpty() ? SystemReason(ENOENT) : reason;
        return {};
    }
    RemoveLeftoverParts(target);
    return NewFileNameBeside(target);
}

int RenameFileOver(const QString &from, const QString &to)
{
    QString reason;
    const QString target = to.isEmpty() ? QString() : ReplacementTarget(to, &reason);
    if (from.isEmpty() || target.isEmpty() || QFileInfo(from).isDir()) {
        lastFileError = target.isEmpty() && !to.isEmpty() ? reason : SystemReason(ENOENT);
        return 0;
    }
    return RenameOver(from, target) ? 1 : 0;
}

QString WhyFileCannotBeReplaced(const QString &path)
{
    QString reason;
    return ReplacementTarget(path, &reason).isEmpty() ? reason : QString();
}

QString WhyFileCannotBeRead(const QString &path)
{
    return WhyNotPlain(path, Besides::Nothing);
}

FileIdentity GetOpenFileIdentity(ObjectNumber file)
{
    BufferedFile *f = files.Get(file);
    struct stat st;
    if (!f || ::fstat(f->Handle(), &st) != 0)
        return {};
    return IdentityOf(st);
}

QString GetFileError()
{
    return lastFileError;
}

qint64 GetFileLength(ObjectNumber file)
{
    BufferedFile *f = files.Get(file);
    return f ? f->Length() : 0;
}

bool ReadWholeFile(const QString &path, qint64 most, QByteArray &bytes)
{
    bytes.clear();
    const ObjectNumber file = OpenFileToRead(NewObjectNumber, path);
    if (!file)
        return false;
    const qint64 length = GetFileLength(file);
    bool read = length <= most;
    if (read && length > 0) {
        bytes.resize(length);
        read = ReadFileData(file, bytes.data(), length) == length;
    }
    CloseFile(file);
    if (!read)
        bytes.clear();
    return read;
}

qint64 ReadFileData(ObjectNumber file, void *memory, qint64 length)
{
    BufferedFile *f = files.Get(file);
    if (!f || !memory)
        return 0;
    return f->Read(static_cast<char *>(memory), length);
}

qint64 WriteFileData(ObjectNumber file, const void *memory, qint64 length)
{
    BufferedFile *f = files.Get(file);
    if (!f || !memory)
        return 0;
    return f->WriteThrough(static_cast<const char *>(memory), length);
}

QString ReadTextLine(ObjectNumber file)
{
    return ReadTextLineAs(file, TextFormatAnsi);
}

QString ReadTextLineAs(ObjectNumber file, int)
{
    QString text;
    ReadTextLineInto(file, text);
    return text;
}

bool ReadTextLineInto(ObjectNumber file, QString &text)
{
    BufferedFile *f = files.Get(file);
    if (!f) {
        text.clear();
        return false;
    }
    // One buffer per thread, reused: lines are read by the tens of thousands.
    thread_local QByteArray line;
    bool atFileStart = false;
    if (!f->ReadLine(line, atFileStart)) {
        text.clear();
        return false;
    }
    // DecodeTextBytesInto drops the byte-order mark; dropping one here too
    // would take a second mark, and the file would read unlike its bytes.
    QByteArrayView bytes(line);
    DecodeTextBytesInto(text, bytes);
    return true;
}

void WriteTextLine(ObjectNumber file, const QString &text)
{
    BufferedFile *f = files.Get(file);
    if (!f)
        return;
    QByteArray bytes = text.toUtf8();
    bytes.append("\r\n", 2);
    f->Write(bytes.constData(), bytes.size());
}

void WriteText(ObjectNumber file, const QString &text)
{
    BufferedFile *f = files.Get(file);
    if (!f)
        return;
    const QByteArray bytes = text.toUtf8();
    f->Write(bytes.constData(), bytes.size());
}

int IsEndOfFile(ObjectNumber file)
{
    BufferedFile *f = files.Get(file);
    if (!f)
        return 1;
    return f->AtEnd() ? 1 : 0;
}

void SeekFilePosition(ObjectNumber file, qint64 position)
{
    if (BufferedFile *f = files.Get(file))
        f->Seek(position);
}

QString GetCurrentFolder()
{
    QString folder = QDir::currentPath();
    if (!folder.endsWith(u'/'))
        folder += u'/';
    return folder;
}

QString GetFileNamePart(const QString &path)
{
    const qsizetype cut = qMax(path.lastIndexOf(u'/'), path.lastIndexOf(u'\\'));
    return cut < 0 ? path : path.mid(cut + 1);
}

QString GetExtensionPart(const QString &path)
{
    const QString name = GetFileNamePart(path);
    const qsizetype dot = name.lastIndexOf(u'.');
    return dot < 0 ? QString() : name.mid(dot + 1);
}

qint64 GetPathSize(const QString &path)
{
    if (path.isEmpty())
        return -1;
    const QFileInfo info(path);
    if (!info.exists())
        return -1;
    if (info.isDir())
        return -2;
    return info.size();
}

int IsPlainFile(const QString &path)
{
    struct stat status {};
    if (path.isEmpty() || ::lstat(QFile::encodeName(path).constData(), &status) != 0)
        return 0;
    return S_ISREG(status.st_mode) ? 1 : 0;
}

int CopyFileOver(const QString &source, const QString &destination)
{
    if (source.isEmpty() || destination.isEmpty() || QFileInfo(destination).isDir())
        return 0;
    // Only a plain file is copied: a pipe would wait for good, a device
    // might fill the disk.
    QString reason;
    const int fd = OpenPlainFile(source, QIODevice::ReadOnly, &reason);
    if (fd < 0) {
        lastFileError = reason;
        return 0;
    }
    QFile in;
    if (!in.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        lastFileError = in.errorString();
        ::close(fd);
        return 0;
    }
    // The copy goes to a new file beside the destination and takes its place
    // only when complete, so a failed copy leaves the old file whole.
    BufferedFile out;
    if (!out.OpenBeside(destination, false))
        return 0;
    QByteArray block(ReadBlockSize, Qt::Uninitialized);
    bool copied = true;
    for (;;) {
        const qint64 n = in.read(block.data(), block.size());
        if (n <= 0) {
            copied = n == 0;
            break;
        }
        if (out.WriteThrough(block.constData(), n) != n) {
            copied = false;
            break;
        }
    }
    return out.Finish(copied) ? 1 : 0;
}

int DeleteFilePath(const QString &path)
{
    if (path.isEmpty() || QFileInfo(path).isDir())
        return 0;
    if (::unlink(QFile::encodeName(path).constData()) == 0)
        return 1;
    lastFileError = SystemReason(errno);
    return 0;
}

ObjectNumber ExamineFolder(ObjectNumber number, const QString &folder, const QString &pattern)
{
    const QDir dir(folder.isEmpty() ? QStringLiteral(".") : folder);
    if (!dir.exists() || !dir.isReadable())
        return 0;
    auto listing = std::make_unique<FolderListing>();
    const QStringList all = dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System, QDir::NoSort);
    for (const QString &name : all)
        if (name != u"." && name != u".." && MatchesPattern(name, pattern))
            listing->names.append(name);
    // A stable order: by name ignoring case, ties broken exactly.
    std::sort(listing->names.begin(), listing->names.end(), [](const QString &a, const QString &b) {
        const int c = a.compare(b, Qt::CaseInsensitive);
        return c != 0 ? c < 0 : a < b;
    });
    // Every folder holds "." and ".." (the listing shows them first).
    for (const QString &dots : {QStringLiteral(".."), QStringLiteral(".")})
        if (MatchesPattern(dots, pattern))
            listing->names.prepend(dots);
    return listings.Put(number, std::move(listing));
}

int NextFolderEntry(ObjectNumber listing)
{
    FolderListing *l = listings.Get(listing);
    if (!l || l->current >= l->names.size())
        return 0;
    ++l->current;
    return l->current < l->names.size() ? 1 : 0;
}

QString GetEntryName(ObjectNumber listing)
{
    FolderListing *l = listings.Get(listing);
    if (!l || l->current < 0 || l->current >= l->names.size())
        return {};
    return l->names.at(l->current);
}

void FinishFolderListing(ObjectNumber listing)
{
    listings.Free(listing);
}
