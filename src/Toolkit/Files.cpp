#include "Toolkit/Files.h"

#include "Toolkit/TextCodec.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cstdio>
#include <cstring>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// Reads go through a large block so the line readers make few system calls
// on big import files; small writes (one line each) are gathered too.
constexpr qsizetype ReadBlockSize = 1 << 20;
constexpr qsizetype WriteBlockSize = 1 << 16;

// A name beside path that no file has yet, created empty (so nobody else
// takes it); "" when none could be made.
QString NewFileNameBeside(const QString &path)
{
    const QFileInfo info(path);
    if (!QFileInfo(info.absolutePath()).isDir())
        return {};
    for (int n = 0; n < 100; ++n) {
        const QString name = QStringLiteral("%1.%2-%3.part").arg(info.absoluteFilePath()).arg(::getpid()).arg(n);
        QFile f(name);
        if (f.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            return name;
    }
    return {};
}

// rename(2) replaces the target in one step: it is never missing or cut.
bool RenameOver(const QString &from, const QString &to)
{
    return std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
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

    // A new file beside name that takes its place when closed whole.
    bool OpenBeside(const QString &name)
    {
        const QString temporary = NewFileNameBeside(name);
        if (temporary.isEmpty() || !Open(temporary, QIODevice::WriteOnly | QIODevice::Truncate))
            return false;
        target = name;
        return true;
    }

    // Everything written reached the file and it closed without an error;
    // a replacement file is then renamed over its target, else removed.
    bool Finish(bool keep)
    {
        bool whole = FlushWrites() && !failed;
        file.unsetError();
        file.close();
        whole = whole && file.error() == QFileDevice::NoError;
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
            failed = true;
            return 0;
        }
        DropReadAhead();
        const qint64 n = file.write(data, length);
        if (n != length)
            failed = true;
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
            failed = true;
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
        if (file.write(writeBuffer) != writeBuffer.size())
            failed = true;
        writeBuffer.clear();
        return !failed;
    }

    QFile file;
    QString target;      // the file a replacement file takes the place of
    bool failed = false; // a write fell short since the file was opened
    QByteArray readBuffer;
    qint64 readPos = 0;
    qint64 readLength = 0;
    QByteArray writeBuffer;
};

Toolkit::ObjectTable<BufferedFile> files;

ObjectNumber OpenNumbered(ObjectNumber number, const QString &name, std::initializer_list<QIODevice::OpenMode> modes)
{
    if (name.isEmpty() || QFileInfo(name).isDir())
        return 0;
    for (QIODevice::OpenMode mode : modes) {
        auto file = std::make_unique<BufferedFile>();
        if (file->Open(name, mode))
            return files.Put(number, std::move(file));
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
    return OpenNumbered(number, name, {QIODevice::ReadWrite | QIODevice::Truncate,
                                       QIODevice::WriteOnly | QIODevice::Truncate});
}

ObjectNumber CreateReplacementFile(ObjectNumber number, const QString &name)
{
    if (name.isEmpty() || QFileInfo(name).isDir())
        return 0;
    auto file = std::make_unique<BufferedFile>();
    if (!file->OpenBeside(name))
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
    return path.isEmpty() ? QString() : NewFileNameBeside(path);
}

int RenameFileOver(const QString &from, const QString &to)
{
    if (from.isEmpty() || to.isEmpty() || QFileInfo(from).isDir() || QFileInfo(to).isDir())
        return 0;
    return RenameOver(from, to) ? 1 : 0;
}

qint64 GetFileLength(ObjectNumber file)
{
    BufferedFile *f = files.Get(file);
    return f ? f->Length() : 0;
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
    if (source.isEmpty() || destination.isEmpty() || QFileInfo(source).isDir() || QFileInfo(destination).isDir())
        return 0;
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return 0;
    // The copy goes to a new file beside the destination and takes its place
    // only when complete, so a failed copy leaves the old file whole.
    BufferedFile out;
    if (!out.OpenBeside(destination))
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
    return QFile::remove(path) ? 1 : 0;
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
