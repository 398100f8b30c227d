#include "Toolkit/Files.h"

#include "FileSizeLimit.h"
#include "FileTargets.h"
#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <functional>
#include <iostream>

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace TestSupport;

namespace {

QStringList ReadAllLines(ObjectNumber file, int format = -1)
{
    QStringList lines;
    while (!IsEndOfFile(file))
        lines << (format < 0 ? ReadTextLine(file) : ReadTextLineAs(file, format));
    return lines;
}

QStringList ReadLinesOf(const QString &path, int format = -1)
{
    const ObjectNumber f = OpenFileToRead(NewObjectNumber, path);
    EXPECT_NE(f, 0) << path.toStdString();
    QStringList lines = ReadAllLines(f, format);
    CloseFile(f);
    return lines;
}

TEST(Files, EveryKindOfLineEnd)
{
    struct Case {
        const char *name;
        QByteArray bytes;
        QStringList lines;
    } cases[] = {
        {"CR LF, LF, lone CR", QByteArray("a\r\nb\nc\rd"), {"a", "b", "c", "d"}},
        {"lone CR between letters", QByteArray("x\ry"), {"x", "y"}},
        {"empty lines", QByteArray("a\n\nb\r\n\r\nc"), {"a", "", "b", "", "c"}},
        {"CR CR LF is two ends", QByteArray("a\r\r\nb"), {"a", "", "b"}},
        {"LF CR is two ends", QByteArray("a\n\rb"), {"a", "", "b"}},
        {"zero byte ends a line", QByteArray("a\0b\0", 4), {"a", "b"}},
        {"last line without an end", QByteArray("one\r\ntwo"), {"one", "two"}},
        {"line end at the very end", QByteArray("one\r\n"), {"one"}},
        {"only a line end", QByteArray("\r\n"), {""}},
        {"empty file", QByteArray(), {}},
    };
    ScratchFolder dir;
    for (const auto &c : cases) {
        ASSERT_TRUE(WriteBytes(dir.File("lines.txt"), c.bytes));
        EXPECT_EQ(ReadLinesOf(dir.File("lines.txt")), c.lines) << c.name;
    }
}

TEST(Files, LongLinesAndLineEndsAcrossReadBlocks)
{
    ScratchFolder dir;
    // A CR LF split over the edge of a 1 MB read block must still be one end.
    for (qsizetype length : {qsizetype(100000), qsizetype((1 << 20) - 1), qsizetype(1 << 20)}) {
        const QByteArray longLine(length, 'x');
        ASSERT_TRUE(WriteBytes(dir.File("long.txt"), longLine + "\r\nz\r" + longLine));
        const QStringList lines = ReadLinesOf(dir.File("long.txt"));
        ASSERT_EQ(lines.size(), 3) << length;
        EXPECT_EQ(lines[0], QString::fromLatin1(longLine));
        EXPECT_EQ(lines[1], "z");
        EXPECT_EQ(lines[2].size(), length);
    }
}

TEST(Files, Windows1252AndUtf8TwinsReadTheSame)
{
    const QStringList expected = {u"Café crème brûlée"_qs, u"Price: 5 € – “fresh”"_qs, u"It’s done"_qs,
                                  u"Über ß"_qs};
    for (int format : {-1, TextFormatAnsi, TextFormatUtf8}) {
        EXPECT_EQ(ReadLinesOf(FixturePath("text/windows-1252.txt"), format), expected) << format;
        // The byte-order mark of the UTF-8 twin is dropped.
        EXPECT_EQ(ReadLinesOf(FixturePath("text/utf-8-bom.txt"), format), expected) << format;
    }
    // Each line is decoded by itself: a file mixing both reads right.
    ScratchFolder dir;
    ASSERT_TRUE(WriteBytes(dir.File("mixed.txt"), "caf\xc3\xa9\ncaf\xe9\n"));
    EXPECT_EQ(ReadLinesOf(dir.File("mixed.txt")), QStringList({u"café"_qs, u"café"_qs}));
}

TEST(Files, RawDataKeepsEveryByte)
{
    ScratchFolder dir;
    const QByteArray bytes("\xef\xbb\xbf" "a\r\n\0b", 8);
    ASSERT_TRUE(WriteBytes(dir.File("raw.bin"), bytes));
    const ObjectNumber f = OpenFileToRead(NewObjectNumber, dir.File("raw.bin"));
    ASSERT_NE(f, 0);
    EXPECT_EQ(GetFileLength(f), 8);
    char buffer[16] = {};
    EXPECT_EQ(ReadFileData(f, buffer, 16), 8); // only what is there
    EXPECT_EQ(QByteArray(buffer, 8), bytes);
    EXPECT_TRUE(IsEndOfFile(f));
    EXPECT_EQ(ReadFileData(f, buffer, 16), 0);
    SeekFilePosition(f, 3);
    EXPECT_FALSE(IsEndOfFile(f));
    EXPECT_EQ(ReadTextLine(f), "a");
    SeekFilePosition(f, 6);
    EXPECT_EQ(ReadFileData(f, buffer, 2), 2);
    EXPECT_EQ(QByteArray(buffer, 2), QByteArray("\0b", 2));
    CloseFile(f);
}

TEST(Files, WritingTextAndData)
{
    ScratchFolder dir;
    const QString path = dir.File("out.txt");
    ASSERT_TRUE(WriteBytes(path, "old content that must go"));
    const ObjectNumber f = CreateNewFile(NewObjectNumber, path);
    ASSERT_NE(f, 0);
    WriteTextLine(f, u"Crème"_qs);
    WriteText(f, "no end");
    WriteTextLine(f, "");
    EXPECT_EQ(WriteFileData(f, "\x01\x02", 2), 2);
    EXPECT_EQ(GetFileLength(f), 18); // buffered writes count
    CloseFile(f);
    EXPECT_EQ(ReadBytes(path), QByteArray("Cr\xc3\xa8me\r\nno end\r\n\x01\x02"));
}

// Every way of writing reports a write that did not reach the file: past a
// file-size limit (a disk that fills up part way) and on a full device.
TEST(Files, ShortWritesAreFailures)
{
    ScratchFolder dir;
    const QByteArray picture(10000, 'p');
    const QString text(10000, u'x');
    struct Case {
        const char *name;
        std::function<void(ObjectNumber)> write;
        bool dataCountsShort; // WriteFileData's own count shows it
    } cases[] = {
        {"one data block", [&](ObjectNumber f) { EXPECT_LT(WriteFileData(f, picture.constData(), picture.size()), picture.size()); }, true},
        {"text", [&](ObjectNumber f) { WriteText(f, text); }, false},
        {"many short lines", [&](ObjectNumber f) { for (int i = 0; i < 500; ++i) WriteTextLine(f, "line of a log"); }, false},
        {"small data blocks", [&](ObjectNumber f) { for (int i = 0; i < 100; ++i) WriteFileData(f, picture.constData(), 100); }, false},
    };
    for (const Case &c : cases) {
        const QString path = dir.File("limited.bin");
        {
            FileSizeLimit limit(2048);
            const ObjectNumber f = CreateNewFile(NewObjectNumber, path);
            ASSERT_NE(f, 0) << c.name;
            c.write(f);
            EXPECT_EQ(CloseFile(f), 0) << c.name;
            // The user is told the reason the failed write gives.
            EXPECT_EQ(GetFileError(), QtErrorText(EFBIG)) << c.name;
        }
        EXPECT_LE(GetPathSize(path), 2048) << c.name;

        if (QFileInfo::exists("/dev/full")) {
            const ObjectNumber full = CreateNewFile(NewObjectNumber, "/dev/full");
            ASSERT_NE(full, 0);
            c.write(full);
            EXPECT_EQ(CloseFile(full), 0) << c.name << " on /dev/full";
            EXPECT_EQ(GetFileError(), QtErrorText(ENOSPC)) << c.name;
        }

        // The same writes with room to spare succeed.
        const ObjectNumber f = CreateNewFile(NewObjectNumber, path);
        if (c.dataCountsShort)
            EXPECT_EQ(WriteFileData(f, picture.constData(), picture.size()), picture.size());
        else
            c.write(f);
        EXPECT_EQ(CloseFile(f), 1) << c.name;
    }

    // A copy (an attached picture) cut short is no copy, and leaves nothing.
    ASSERT_TRUE(WriteBytes(dir.File("source.jpg"), picture));
    {
        FileSizeLimit limit(2048);
        EXPECT_EQ(CopyFileOver(dir.File("source.jpg"), dir.File("copy.jpg")), 0);
    }
    EXPECT_EQ(GetPathSize(dir.File("copy.jpg")), -1);
}

// A replacement file takes its target's place only when written whole; the
// user's old file is never cut or emptied, and nothing is left beside it.
TEST(Files, ReplacementFileKeepsTheOldOneUntilWrittenWhole)
{
    ScratchFolder dir;
    const QString path = dir.File("export.txt");
    const QByteArray old = "the old export\r\n";
    const QByteArray block(5000, 'n');
    const auto leftovers = [&] { return QDir(dir.Path()).entryList(QDir::Files).size(); };

    ASSERT_TRUE(WriteBytes(path, old));
    {
        FileSizeLimit limit(2048);
        const ObjectNumber f = CreateReplacementFile(NewObjectNumber, path);
        ASSERT_NE(f, 0);
        WriteFileData(f, block.constData(), block.size());
        EXPECT_EQ(CloseFile(f), 0);
    }
    EXPECT_EQ(ReadBytes(path), old);
    EXPECT_EQ(leftovers(), 1);

    ObjectNumber f = CreateReplacementFile(NewObjectNumber, path);
    WriteText(f, "half");
    EXPECT_EQ(ReadBytes(path), old); // not in place before it is closed
    DiscardFile(f);
    EXPECT_EQ(ReadBytes(path), old);
    EXPECT_EQ(leftovers(), 1);

    const QFile::Permissions own = QFile::ReadOwner | QFile::WriteOwner;
    ASSERT_TRUE(QFile::setPermissions(path, own));
    f = CreateReplacementFile(NewObjectNumber, path);
    WriteFileData(f, block.constData(), block.size());
    WriteTextLine(f, "end");
    EXPECT_EQ(CloseFile(f), 1);
    EXPECT_EQ(ReadBytes(path), block + "end\r\n");
    EXPECT_EQ(leftovers(), 1);
    EXPECT_EQ(QFile::permissions(path) & ~(QFile::ReadUser | QFile::WriteUser), own);

    // A new target is made the same way; a folder that is not there fails.
    f = CreateReplacementFile(NewObjectNumber, dir.File("new.txt"));
    WriteText(f, "new");
    EXPECT_EQ(CloseFile(f), 1);
    EXPECT_EQ(ReadBytes(dir.File("new.txt")), "new");
    EXPECT_EQ(CreateReplacementFile(NewObjectNumber, dir.File("no/such/folder.txt")), 0);
}

// A file written beside its target replaces only a plain file: a link is
// followed to the file it names and stays a link; a pipe, a folder or a
// device is refused with the reason, and nothing is left beside it. The
// printer's pair (a file beside, then renamed over) keeps the same rule.
TEST(Files, ReplacementFollowsLinksAndRefusesWhatIsNotAFile)
{
    for (const bool printerPair : {false, true}) {
        for (const FileTarget &t : FileTargets) {
            const std::string row = std::string(t.kind) + (printerPair ? " (file beside, renamed)" : "");
            ScratchFolder dir;
            const QString path = dir.File("target");
            if (!MakeFileTarget(dir, t, "target"))
                continue; // the row is marked skipped
            const mode_t kind = FileTypeAt(path);
            bool done = false;
            if (printerPair) {
                const QString beside = CreateFileBeside(path);
                done = !beside.isEmpty() && WriteBytes(beside, "new") && RenameFileOver(beside, path) == 1;
            } else {
                const ObjectNumber f = CreateReplacementFile(NewObjectNumber, path);
                if (f)
                    WriteText(f, "new");
                done = f && CloseFile(f) == 1;
            }
            EXPECT_EQ(FileTypeAt(path), kind) << row; // a link stays a link, a pipe a pipe
            EXPECT_EQ(PartFilesIn(dir), QStringList()) << row;
            if (t.Refused()) {
                EXPECT_FALSE(done) << row;
                EXPECT_EQ(GetFileError(), t.Refusal()) << row;
                EXPECT_EQ(WhyFileCannotBeReplaced(path), t.Refusal()) << row;
            } else {
                EXPECT_TRUE(done) << row;
                EXPECT_EQ(ReadBytes(dir.File(t.written)), "new") << row;
                EXPECT_EQ(WhyFileCannotBeReplaced(path), QString()) << row;
            }
        }
    }
}

// Only a plain file is read, a link followed: a pipe, a device, a socket or
// a folder is refused at once with its reason, by every way of opening and
// by the copy (a pipe would keep the open waiting for good, /dev/zero would
// never end). The kind is asserted first, so a missing check fails here
// rather than hanging on the pipe.
TEST(Files, OnlyPlainFilesAreRead)
{
    ForEachReadTarget("target.txt", [](const ReadTarget &t, const ScratchFolder &dir, const QString &path) {
        const mode_t kind = FileTypeAt(path);
        EXPECT_EQ(OpenFileToRead(NewObjectNumber, path), 0);
        EXPECT_EQ(GetFileError(), t.refusal);
        EXPECT_EQ(OpenFileReadWrite(NewObjectNumber, path), 0);
        EXPECT_EQ(GetFileError(), t.refusal);
        // Written, a device takes the bytes; nothing is written at the system's own.
        if (path.startsWith(dir.Path()) && !QByteArray(t.kind).contains("device")) {
            EXPECT_EQ(CreateNewFile(NewObjectNumber, path), 0);
            EXPECT_EQ(GetFileError(), t.refusal);
        }
        EXPECT_EQ(CopyFileOver(path, dir.File("copy.txt")), 0);
        EXPECT_EQ(GetFileError(), t.refusal);
        EXPECT_EQ(GetPathSize(dir.File("copy.txt")), -1);
        EXPECT_EQ(PartFilesIn(dir), QStringList());
        EXPECT_EQ(FileTypeAt(path), kind);
    });

    // A link to a plain file is followed; what is missing says so.
    ScratchFolder dir;
    ASSERT_TRUE(WriteBytes(dir.File("real.txt"), "old\r\n"));
    ASSERT_TRUE(Link("real.txt", dir.File("link.txt")));
    EXPECT_EQ(WhyFileCannotBeRead(dir.File("link.txt")), QString());
    EXPECT_EQ(ReadLinesOf(dir.File("link.txt")), QStringList{"old"});
    EXPECT_EQ(CopyFileOver(dir.File("link.txt"), dir.File("copy.txt")), 1);
    EXPECT_EQ(ReadBytes(dir.File("copy.txt")), "old\r\n");
    EXPECT_EQ(WhyFileCannotBeRead(dir.File("missing.txt")), SystemErrorText(ENOENT));
    EXPECT_EQ(WhyFileCannotBeRead(""), SystemErrorText(ENOENT));
    ASSERT_TRUE(Link("loop", dir.File("loop")));
    EXPECT_EQ(WhyFileCannotBeRead(dir.File("loop")), SystemErrorText(ELOOP));
    EXPECT_EQ(OpenFileToRead(NewObjectNumber, dir.File("loop")), 0);
    EXPECT_EQ(GetFileError(), SystemErrorText(ELOOP));
}

// A writer killed mid-write leaves "name.<pid>-<n>.part"; the next write of
// that file removes it, while a part of a writer still at work stays.
TEST(Files, PartLeftByAKilledWriterGoesWithTheNextWrite)
{
    ScratchFolder dir;
    // A process that has ended: its number is free.
    const pid_t gone = fork();
    if (gone == 0)
        _exit(0);
    ASSERT_GT(gone, 0);
    int status = 0;
    ASSERT_EQ(waitpid(gone, &status, 0), gone);

    for (const bool printerPair : {false, true}) {
        const QString path = dir.File(printerPair ? "recipe.pdf" : "export.txt");
        const QString left = QStringLiteral("%1.%2-0.part").arg(path).arg(gone);
        const QString working = path + ".1-0.part"; // process 1 is always running
        const QString other = path + ".notes.part";
        for (const QString &p : {left, working, other})
            ASSERT_TRUE(WriteBytes(p, "half"));
        if (printerPair) {
            const QString beside = CreateFileBeside(path);
            ASSERT_FALSE(beside.isEmpty());
            EXPECT_EQ(RenameFileOver(beside, path), 1);
        } else {
            const ObjectNumber f = CreateReplacementFile(NewObjectNumber, path);
            WriteText(f, "whole");
            EXPECT_EQ(CloseFile(f), 1);
        }
        EXPECT_FALSE(QFileInfo::exists(left)) << path.toStdString();
        EXPECT_TRUE(QFileInfo::exists(working));
        EXPECT_TRUE(QFileInfo::exists(other));
    }
}

TEST(Files, OpenFileReadWriteNeverTruncates)
{
    ScratchFolder dir;
    const QString path = dir.File("log.txt");

    // Missing: created empty.
    ObjectNumber f = OpenFileReadWrite(NewObjectNumber, path);
    ASSERT_NE(f, 0);
    EXPECT_EQ(GetFileLength(f), 0);
    EXPECT_TRUE(IsEndOfFile(f));
    CloseFile(f);
    EXPECT_EQ(GetPathSize(path), 0);

    // Existing: kept whole; appending at the end.
    ASSERT_TRUE(WriteBytes(path, "first\r\n"));
    f = OpenFileReadWrite(NewObjectNumber, path);
    ASSERT_NE(f, 0);
    CloseFile(f);
    EXPECT_EQ(ReadBytes(path), "first\r\n");
    f = OpenFileReadWrite(NewObjectNumber, path);
    SeekFilePosition(f, GetFileLength(f));
    WriteTextLine(f, "second");
    CloseFile(f);
    EXPECT_EQ(ReadBytes(path), "first\r\nsecond\r\n");

    // A write after a read lands where the reading stopped, not where the
    // read-ahead did.
    f = OpenFileReadWrite(NewObjectNumber, path);
    EXPECT_EQ(ReadTextLine(f), "first");
    WriteText(f, "SECOND");
    EXPECT_EQ(ReadTextLine(f), "");
    CloseFile(f);
    EXPECT_EQ(ReadBytes(path), "first\r\nSECOND\r\n");
}

TEST(Files, NumberedFiles)
{
    ScratchFolder dir;
    ASSERT_TRUE(WriteBytes(dir.File("a.txt"), "A"));
    ASSERT_TRUE(WriteBytes(dir.File("b.txt"), "B"));
    const ObjectNumber one = OpenFileToRead(NewObjectNumber, dir.File("a.txt"));
    const ObjectNumber two = OpenFileToRead(NewObjectNumber, dir.File("b.txt"));
    EXPECT_NE(one, 0);
    EXPECT_NE(two, 0);
    EXPECT_NE(one, two);
    // A fixed number in use is reused: the old file is closed.
    EXPECT_EQ(OpenFileToRead(7, dir.File("a.txt")), 7);
    EXPECT_EQ(OpenFileToRead(7, dir.File("b.txt")), 7);
    EXPECT_EQ(ReadTextLine(7), "B");
    CloseFile(7);
    CloseFile(one);
    CloseFile(two);
}

TEST(Files, FailuresReportedByResult)
{
    ScratchFolder dir;
    EXPECT_EQ(OpenFileToRead(NewObjectNumber, dir.File("missing.txt")), 0);
    EXPECT_EQ(OpenFileToRead(NewObjectNumber, ""), 0);
    EXPECT_EQ(OpenFileToRead(NewObjectNumber, dir.Path()), 0);
    EXPECT_EQ(CreateNewFile(NewObjectNumber, dir.File("no/such/folder.txt")), 0);
    EXPECT_EQ(OpenFileReadWrite(NewObjectNumber, dir.File("no/such/folder.txt")), 0);
    EXPECT_EQ(CreateNewFile(NewObjectNumber, dir.Path()), 0);

    // A number that names no file: nothing happens; the end is reported so
    // a reading loop stops.
    const ObjectNumber none = 0x7777;
    char buffer[4];
    EXPECT_EQ(ReadTextLine(none), "");
    EXPECT_EQ(ReadFileData(none, buffer, 4), 0);
    EXPECT_EQ(WriteFileData(none, buffer, 4), 0);
    EXPECT_EQ(GetFileLength(none), 0);
    EXPECT_NE(IsEndOfFile(none), 0);
    WriteTextLine(none, "x");
    SeekFilePosition(none, 3);
    CloseFile(none);

    // Reading from a file opened for reading only writes nothing.
    ASSERT_TRUE(WriteBytes(dir.File("ro.txt"), "keep"));
    const ObjectNumber ro = OpenFileToRead(NewObjectNumber, dir.File("ro.txt"));
    EXPECT_EQ(WriteFileData(ro, "zz", 2), 0);
    CloseFile(ro);
    EXPECT_EQ(ReadBytes(dir.File("ro.txt")), "keep");
}

TEST(Paths, NamesAndExtensions)
{
    struct Case {
        QString path, name, extension;
    } cases[] = {
        {"/home/cook/Recipes.MMF", "Recipes.MMF", "MMF"},
        {"C:\\Recipes\\cakes.mxp", "cakes.mxp", "mxp"},
        {"mixed/dir\\file.tar.gz", "file.tar.gz", "gz"},
        {"folder.d/noextension", "noextension", ""},
        {"folder/", "", ""},
        {"trailingdot.", "trailingdot.", ""},
        {".hidden", ".hidden", "hidden"},
        {"", "", ""},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(GetFileNamePart(c.path), c.name) << c.path.toStdString();
        EXPECT_EQ(GetExtensionPart(c.path), c.extension) << c.path.toStdString();
    }
    EXPECT_TRUE(GetCurrentFolder().endsWith('/'));
    EXPECT_EQ(GetCurrentFolder(), QDir::currentPath() + (QDir::currentPath().endsWith('/') ? "" : "/"));
}

TEST(Paths, SizesCopiesAndDeletion)
{
    ScratchFolder dir;
    ASSERT_TRUE(WriteBytes(dir.File("five.txt"), "12345"));
    ASSERT_TRUE(QDir(dir.Path()).mkdir("sub"));
    EXPECT_EQ(GetPathSize(dir.File("five.txt")), 5);
    EXPECT_EQ(GetPathSize(dir.File("sub")), -2);
    EXPECT_EQ(GetPathSize(dir.File("missing")), -1);
    EXPECT_EQ(GetPathSize(""), -1);

    // Copy over an existing file.
    ASSERT_TRUE(WriteBytes(dir.File("target.txt"), "a longer old content"));
    EXPECT_EQ(CopyFileOver(dir.File("five.txt"), dir.File("target.txt")), 1);
    EXPECT_EQ(ReadBytes(dir.File("target.txt")), "12345");
    EXPECT_EQ(CopyFileOver(dir.File("five.txt"), dir.File("sub/new.txt")), 1);
    EXPECT_EQ(ReadBytes(dir.File("sub/new.txt")), "12345");

    // Failed copies leave the destination as it was and no stray files.
    EXPECT_EQ(CopyFileOver(dir.File("missing"), dir.File("target.txt")), 0);
    EXPECT_EQ(CopyFileOver(dir.File("sub"), dir.File("target.txt")), 0);
    EXPECT_EQ(CopyFileOver(dir.File("five.txt"), dir.File("sub")), 0);
    EXPECT_EQ(CopyFileOver(dir.File("five.txt"), dir.File("nofolder/x.txt")), 0);
    EXPECT_EQ(ReadBytes(dir.File("target.txt")), "12345");
    EXPECT_EQ(QDir(dir.Path()).entryList(QDir::Files | QDir::Hidden),
              QStringList({"five.txt", "target.txt"}));

    if (geteuid() != 0) { // root writes anywhere
        ASSERT_TRUE(WriteBytes(dir.File("sub/locked.txt"), "old"));
        QFile::setPermissions(dir.File("sub"), QFile::ReadOwner | QFile::ExeOwner);
        EXPECT_EQ(CopyFileOver(dir.File("five.txt"), dir.File("sub/locked.txt")), 0);
        QFile::setPermissions(dir.File("sub"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        EXPECT_EQ(ReadBytes(dir.File("sub/locked.txt")), "old");
    }

    EXPECT_EQ(DeleteFilePath(dir.File("target.txt")), 1);
    EXPECT_EQ(GetPathSize(dir.File("target.txt")), -1);
    EXPECT_EQ(DeleteFilePath(dir.File("target.txt")), 0);
    EXPECT_EQ(GetFileError(), SystemErrorText(ENOENT));
    EXPECT_EQ(DeleteFilePath(dir.File("sub")), 0);
    EXPECT_EQ(GetPathSize(dir.File("sub")), -2);
    EXPECT_EQ(DeleteFilePath(""), 0);
}

TEST(Paths, FileIdentityThroughLinksAndChanges)
{
    ScratchFolder dir;
    ASSERT_TRUE(WriteBytes(dir.File("a.txt"), "12345"));
    ASSERT_TRUE(WriteBytes(dir.File("b.txt"), "12345"));
    ASSERT_TRUE(QFile::link(dir.File("a.txt"), dir.File("link.txt")));
    ASSERT_TRUE(QDir(dir.Path()).mkdir("sub"));

    const FileIdentity a = GetFileIdentity(dir.File("a.txt"));
    ASSERT_TRUE(a.valid);
    EXPECT_EQ(a.size, 5);
    // A link and another spelling of the path name the same file; a twin
    // of the same bytes is another file.
    EXPECT_TRUE(IsUnchangedFile(a, GetFileIdentity(dir.File("link.txt"))));
    EXPECT_TRUE(IsSameFile(a, GetFileIdentity(dir.Path() + "/sub/../a.txt")));
    EXPECT_FALSE(IsSameFile(a, GetFileIdentity(dir.File("b.txt"))));
    // Nothing there compares equal to nothing.
    EXPECT_FALSE(GetFileIdentity(dir.File("missing")).valid);
    EXPECT_FALSE(IsSameFile(GetFileIdentity(dir.File("missing")), GetFileIdentity(dir.File("missing"))));

    const ObjectNumber f = OpenFileToRead(NewObjectNumber, dir.File("a.txt"));
    ASSERT_NE(f, 0);
    EXPECT_TRUE(IsUnchangedFile(a, GetOpenFileIdentity(f)));
    // Appended to while open: the same file, but changed.
    {
        QFile more(dir.File("a.txt"));
        ASSERT_TRUE(more.open(QIODevice::Append));
        more.write("678");
    }
    EXPECT_TRUE(IsSameFile(a, GetFileIdentity(dir.File("a.txt"))));
    EXPECT_FALSE(IsUnchangedFile(a, GetFileIdentity(dir.File("a.txt"))));
    CloseFile(f);
    // Put in its place by a rename: another file under the same name.
    const FileIdentity before = GetFileIdentity(dir.File("a.txt"));
    ASSERT_TRUE(QFile::remove(dir.File("a.txt")));
    ASSERT_TRUE(QFile::rename(dir.File("b.txt"), dir.File("a.txt")));
    EXPECT_FALSE(IsSameFile(before, GetFileIdentity(dir.File("a.txt"))));
    EXPECT_FALSE(GetOpenFileIdentity(0).valid);
}

QStringList ListFolder(const QString &folder, const QString &pattern)
{
    const ObjectNumber listing = ExamineFolder(NewObjectNumber, folder, pattern);
    EXPECT_NE(listing, 0);
    QStringList names;
    EXPECT_EQ(GetEntryName(listing), ""); // before the first entry
    while (NextFolderEntry(listing))
        names << GetEntryName(listing);
    EXPECT_EQ(NextFolderEntry(listing), 0); // stays at the end
    EXPECT_EQ(GetEntryName(listing), "");
    FinishFolderListing(listing);
    return names;
}

TEST(Paths, FolderListingWithWildcards)
{
    ScratchFolder dir;
    for (const char *name : {"recipes.mmf", "Other.MMF", "notes.txt", "mmf", "b.mx", "a.mxp"})
        ASSERT_TRUE(WriteBytes(dir.File(name), "x"));
    ASSERT_TRUE(QDir(dir.Path()).mkdir("Cakes.mmf"));

    const QStringList everything = {".", "..", "a.mxp", "b.mx", "Cakes.mmf", "mmf", "notes.txt", "Other.MMF",
                                    "recipes.mmf"};
    EXPECT_EQ(ListFolder(dir.Path(), "*.*"), everything);
    EXPECT_EQ(ListFolder(dir.Path(), ""), everything);
    EXPECT_EQ(ListFolder(dir.Path(), "*"), everything);
    EXPECT_EQ(ListFolder(dir.Path(), "*.MMF"), QStringList({"Cakes.mmf", "Other.MMF", "recipes.mmf"}));
    EXPECT_EQ(ListFolder(dir.Path(), "?OTES.*"), QStringList({"notes.txt"}));
    EXPECT_EQ(ListFolder(dir.Path(), "*.mx?"), QStringList({"a.mxp"}));
    EXPECT_EQ(ListFolder(dir.Path(), "*.mx*"), QStringList({"a.mxp", "b.mx"}));
    EXPECT_EQ(ListFolder(dir.Path(), "r*e*s.m?f"), QStringList({"recipes.mmf"}));
    EXPECT_EQ(ListFolder(dir.Path(), "*.none"), QStringList());
    // A folder given without its final "/" lists the same.
    EXPECT_EQ(ListFolder(dir.File("Cakes.mmf"), "*.*"), QStringList({".", ".."}));

    EXPECT_EQ(ExamineFolder(NewObjectNumber, dir.File("missing"), "*.*"), 0);
    EXPECT_EQ(ExamineFolder(NewObjectNumber, dir.File("notes.txt"), "*.*"), 0);
    EXPECT_EQ(NextFolderEntry(0x7777), 0);
    EXPECT_EQ(GetEntryName(0x7777), "");
}

} // namespace
