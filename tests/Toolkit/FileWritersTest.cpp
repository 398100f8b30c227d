#include "Toolkit/Files.h"

#include "TestSupport.h"
#include "WriterCheckAnswers.h"

#include <QFile>

#include <cerrno>
#include <climits>
#include <functional>

#include <gtest/gtest.h>
#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace TestSupport;

namespace {

const char *Name(FileWriters w)
{
    switch (w) {
    case FileWriters::None:
        return "None";
    case FileWriters::Writing:
        return "Writing";
    case FileWriters::OtherUser:
        return "OtherUser";
    case FileWriters::Unknown:
        return "Unknown";
    }
    return "?";
}

const char *Name(FileAge a)
{
    switch (a) {
    case FileAge::Settled:
        return "Settled";
    case FileAge::Recent:
        return "Recent";
    case FileAge::AheadOfClock:
        return "AheadOfClock";
    }
    return "?";
}

bool SetModified(const QString &path, qint64 seconds, long nanoseconds = 0)
{
    const struct timespec times[2] = {{time_t(seconds), nanoseconds}, {time_t(seconds), nanoseconds}};
    return ::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0) == 0;
}

// Runs what in a child process and gives back the byte it answers (-1 when
// it gave none). Nothing but the pipe is shared.
int InChild(const std::function<char()> &what)
{
    int answer[2];
    if (::pipe(answer) != 0)
        return -1;
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(answer[0]);
        const char c = what();
        _exit(::write(answer[1], &c, 1) == 1 ? 0 : 1);
    }
    ::close(answer[1]);
    char c = 0;
    const bool read = child > 0 && ::read(answer[0], &c, 1) == 1;
    ::close(answer[0]);
    int status = 0;
    if (child > 0)
        ::waitpid(child, &status, 0);
    return read ? static_cast<unsigned char>(c) : -1;
}

// Another process that holds the file open for reading and writing for as
// long as this lives.
class WriterProcess {
public:
    explicit WriterProcess(const QString &path)
    {
        const QByteArray name = QFile::encodeName(path);
        int ready[2];
        if (::pipe(ready) != 0 || ::pipe(hold) != 0)
            return;
        pid = ::fork();
        if (pid == 0) {
            ::close(ready[0]);
            ::close(hold[1]);
            const char opened = ::open(name.constData(), O_RDWR) >= 0 ? 'y' : 'n';
            char c;
            if (::write(ready[1], &opened, 1) == 1)
                while (::read(hold[0], &c, 1) > 0) {
                }
            _exit(0);
        }
        ::close(ready[1]);
        ::close(hold[0]);
        char opened = 0;
        holding = pid > 0 && ::read(ready[0], &opened, 1) == 1 && opened == 'y';
        ::close(ready[0]);
    }
    ~WriterProcess() { End(); }
    void End()
    {
        if (pid <= 0)
            return;
        ::close(hold[1]);
        int status = 0;
        ::waitpid(pid, &status, 0);
        pid = -1;
    }
    bool holding = false;

private:
    pid_t pid = -1;
    int hold[2] = {-1, -1};
};

// A file's age, and only its age, by the clock: times a few seconds
// behind or ahead of it are moments old (a file server's clock may run a
// little ahead); a date further ahead says nothing of when it was written,
// however far ahead it lies, the largest dates included.
TEST(FileWriters, AgeOfAFileByTheClock)
{
    const qint64 now = 1700000000, ns = 500000000;
    const auto at = [](qint64 seconds, qint64 nanoseconds) {
        FileIdentity f;
        f.valid = true;
        f.modifiedSeconds = seconds;
        f.modifiedNanoseconds = nanoseconds;
        return f;
    };
    struct Case {
        const char *name;
        FileIdentity file;
        qint64 nowSeconds;
        FileAge age;
    } cases[] = {
        {"an hour ago", at(now - 3600, ns), now, FileAge::Settled},
        {"just the recent span ago", at(now - RecentChangeSeconds, ns), now, FileAge::Settled},
        {"a nanosecond less", at(now - RecentChangeSeconds, ns + 1), now, FileAge::Recent},
        {"this moment", at(now, ns), now, FileAge::Recent},
        {"just the allowed span ahead", at(now + AheadOfClockSeconds, ns), now, FileAge::Recent},
        {"a nanosecond further ahead", at(now + AheadOfClockSeconds, ns + 1), now, FileAge::AheadOfClock},
        {"in 2100", at(4102444800, 0), now, FileAge::AheadOfClock},
        {"after 2262", at(10413792000, 0), now, FileAge::AheadOfClock},
        {"the last date there is", at(LLONG_MAX, 999999999), now, FileAge::AheadOfClock},
        {"in 1900", at(-2208988800, 0), now, FileAge::Settled},
        {"the first date there is", at(LLONG_MIN, 0), now, FileAge::Settled},
        {"a clock at the last second", at(LLONG_MAX - 1, 0), LLONG_MAX, FileAge::Recent},
        {"a clock at the first second", at(LLONG_MIN + 1, 0), LLONG_MIN, FileAge::Recent},
        {"nothing there", FileIdentity{}, now, FileAge::Settled},
    };
    for (const Case &c : cases)
        EXPECT_STREQ(Name(GetFileAgeAt(c.file, c.nowSeconds, ns)), Name(c.age)) << c.name;

    // Dates the system keeps for a file, read back whole, by the real clock.
    ScratchFolder dir;
    const QString path = dir.File("a.mmf");
    ASSERT_TRUE(WriteBytes(path, "x"));
    for (const qint64 seconds : {qint64(4102444800), qint64(10413792000)}) {
        ASSERT_TRUE(SetModified(path, seconds, 7));
        const FileIdentity f = GetFileIdentity(path);
        EXPECT_EQ(f.modifiedSeconds, seconds);
        EXPECT_EQ(f.modifiedNanoseconds, 7);
        EXPECT_STREQ(Name(GetFileAge(f)), Name(FileAge::AheadOfClock)) << seconds;
        ASSERT_TRUE(SetModified(path, seconds, 8));
        EXPECT_FALSE(IsUnchangedFile(f, GetFileIdentity(path))) << "a nanosecond later is a change";
    }
    ASSERT_TRUE(SetWrittenEarlier(path));
    EXPECT_STREQ(Name(GetFileAge(GetFileIdentity(path))), Name(FileAge::Settled));
}

// A process, this one or another, that holds the file open for writing
// under any path is seen both ways. A reader does not count, nor a writer
// that has closed it.
TEST(FileWriters, WriterUnderAnyPathOrInAnyProcess)
{
    ScratchFolder dir;
    const QString path = dir.File("a.mmf");
    ASSERT_TRUE(WriteBytes(path, "12345"));
    const auto writers = [&] {
        const FileWriters lease = CheckFileWriters(path);
        const FileWriters processes = CheckFileWritersInProcesses(GetFileIdentity(path));
        EXPECT_STREQ(Name(lease), Name(processes)) << "the two ways disagree";
        return lease;
    };
    EXPECT_EQ(writers(), FileWriters::None);
    ASSERT_TRUE(QFile::link(path, dir.File("link.mmf")));
    {
        QFile reader(path);
        ASSERT_TRUE(reader.open(QIODevice::ReadOnly));
        const ObjectNumber toolkitReader = OpenFileToRead(NewObjectNumber, dir.File("link.mmf"));
        ASSERT_NE(toolkitReader, 0);
        EXPECT_EQ(writers(), FileWriters::None);
        QFile writer(dir.File("link.mmf"));
        ASSERT_TRUE(writer.open(QIODevice::Append));
        EXPECT_EQ(writers(), FileWriters::Writing);
        CloseFile(toolkitReader);
    }
    EXPECT_EQ(writers(), FileWriters::None);

    // Another process that opened it for reading and writing.
    WriterProcess other(path);
    ASSERT_TRUE(other.holding);
    EXPECT_EQ(writers(), FileWriters::Writing);
    other.End();
    EXPECT_EQ(writers(), FileWriters::None);

    EXPECT_EQ(CheckFileWriters(dir.File("missing")), FileWriters::None);
    EXPECT_EQ(CheckFileWriters(dir.Path()), FileWriters::None);
    EXPECT_EQ(CheckFileWritersInProcesses(FileIdentity{}), FileWriters::None);
}

// NFS and SMB/CIFS refuse a read lease whenever the server has handed none
// over, writer or not: there the refusal says nothing, and the processes'
// open files decide. On a local file system a refused lease is a writer.
TEST(FileWriters, NetworkFileSystemsRefuseLeasesWhateverTheWriters)
{
    ScratchFolder dir;
    const QString path = dir.File("a.mmf");
    ASSERT_TRUE(WriteBytes(path, "12345"));
    const struct {
        const char *name;
        long type;
        bool network;
    } systems[] = {
        {"NFS", 0x6969, true},          {"SMB", 0x517B, true},         {"CIFS", 0xFF534D42, true},
        {"SMB2", 0xFE534D42, true},     {"ext4", 0xEF53, false},       {"tmpfs", 0x01021994, false},
    };
    for (const auto &system : systems) {
        WriterCheckAnswers answers(path, WriterCheckSteps{{WriterCheckStep::FileSystemType, system.type},
                                                          {WriterCheckStep::Lease, EAGAIN}});
        EXPECT_EQ(CheckFileWriters(path), system.network ? FileWriters::None : FileWriters::Writing) << system.name;
        QFile writer(path);
        ASSERT_TRUE(writer.open(QIODevice::Append));
        EXPECT_EQ(CheckFileWriters(path), FileWriters::Writing) << system.name << ", a writer of this user";
    }
}

// A check that cannot be made for want of descriptors or memory, or finds
// no processes to look through, tells nothing: the file's writers are
// unknown, and the system's reason is kept. A lease that is granted needs
// no look through the processes.
TEST(FileWriters, CheckThatCannotBeMadeIsUnknown)
{
    ScratchFolder dir;
    const QString path = dir.File("a.mmf");
    ASSERT_TRUE(WriteBytes(path, "12345"));
    using Step = WriterCheckStep;
    const struct {
        WriterCheckSteps answers;
        int error;
    } cases[] = {
        {{{Step::LeaseOpen, EMFILE}}, EMFILE},
        {{{Step::LeaseOpen, ENFILE}}, ENFILE},
        {{{Step::LeaseOpen, ENOMEM}}, ENOMEM},
        {{{Step::Lease, ENOMEM}}, ENOMEM},
        {{{Step::LeaseOpen, EACCES}, {Step::ProcessList, EMFILE}}, EMFILE},
        {{{Step::Lease, EINVAL}, {Step::ProcessList, ENOMEM}}, ENOMEM},
        {{{Step::Lease, EINVAL}, {Step::ProcessList, ENOENT}}, ENOENT},
        {{{Step::Lease, EINVAL}, {Step::ProcessFiles, ENFILE}}, ENFILE},
        {{{Step::ProcessList, EMFILE}}, 0},
    };
    for (const auto &c : cases) {
        WriterCheckAnswers answers(path, c.answers);
        const FileWriters writers = CheckFileWriters(path);
        EXPECT_STREQ(Name(writers), Name(c.error ? FileWriters::Unknown : FileWriters::None))
            << SystemErrorText(c.error).toStdString();
        if (c.error)
            EXPECT_EQ(GetFileError(), SystemErrorText(c.error));
    }

    // A process whose every descriptor is taken.
    const QString expected = SystemErrorText(EMFILE);
    const int answer = InChild([&] {
        const struct rlimit few = {64, 64};
        if (::setrlimit(RLIMIT_NOFILE, &few) != 0)
            return 'e';
        while (::open("/dev/null", O_RDONLY) >= 0) {
        }
        if (errno != EMFILE)
            return 'e';
        const FileWriters writers = CheckFileWriters(path);
        return writers != FileWriters::Unknown ? char('0' + int(writers)) : GetFileError() == expected ? 'u' : 'r';
    });
    EXPECT_EQ(answer, 'u') << "0 none, 1 writing, 2 another user's, r another reason, e descriptors left";
}

// Another user's file whose lease this user may not take, while that
// user's processes are hidden: who writes it cannot be told. This user's
// own file on a file system without leases is decided by its processes.
TEST(FileWriters, AnotherUsersFileWithHiddenProcesses)
{
    ScratchFolder dir;
    const QString path = dir.File("a.mmf");
    ASSERT_TRUE(WriteBytes(path, "12345"));
    using Step = WriterCheckStep;
    const struct {
        const char *name;
        WriterCheckSteps answers;
        FileWriters writers;
    } cases[] = {
        {"lease refused, processes hidden", AnotherUsersFile, FileWriters::OtherUser},
        {"lease not permitted", {{Step::Lease, EPERM}, {Step::ProcessFiles, EPERM}}, FileWriters::OtherUser},
        {"own file without leases", {{Step::Lease, EINVAL}, {Step::ProcessFiles, EACCES}}, FileWriters::None},
        {"own file on NFS, processes hidden",
         {{Step::FileSystemType, 0x6969}, {Step::Lease, EAGAIN}, {Step::ProcessFiles, EACCES}},
         FileWriters::None},
    };
    for (const auto &c : cases) {
        WriterCheckAnswers answers(path, c.answers);
        EXPECT_STREQ(Name(CheckFileWriters(path)), Name(c.writers)) << c.name;
    }
    if (::geteuid() == 0) {
        // Every process is seen by root: the look through them decides.
        WriterCheckAnswers answers(path, WriterCheckSteps{{Step::Lease, EACCES}});
        EXPECT_EQ(CheckFileWriters(path), FileWriters::None);
        QFile writer(path);
        ASSERT_TRUE(writer.open(QIODevice::Append));
        EXPECT_EQ(CheckFileWriters(path), FileWriters::Writing);
    }
}

// The check made by another user for real: root's file, written by root or
// not, is another user's for "nobody", who may neither take its lease nor
// see root's processes. Given to nobody, the file's lease tells.
TEST(FileWriters, RootsFileCheckedByNobody)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root can check a file as another user";
    const struct passwd *nobody = ::getpwnam("nobody");
    if (!nobody)
        GTEST_SKIP() << "there is no user \"nobody\"";
    const uid_t uid = nobody->pw_uid;
    const gid_t gid = nobody->pw_gid;
    ScratchFolder dir;
    ASSERT_EQ(::chmod(QFile::encodeName(dir.Path()).constData(), 0755), 0);
    const QString roots = dir.File("roots.mmf"), given = dir.File("given.mmf");
    ASSERT_TRUE(WriteBytes(roots, "12345"));
    ASSERT_TRUE(WriteBytes(given, "12345"));
    ASSERT_EQ(::chmod(QFile::encodeName(roots).constData(), 0644), 0);
    ASSERT_EQ(::chown(QFile::encodeName(given).constData(), uid, gid), 0);
    const auto asNobody = [&](const QString &path) {
        const int answer = InChild([&] {
            if (::setgroups(0, nullptr) != 0 || ::setgid(gid) != 0 || ::setuid(uid) != 0)
                return 'x';
            return char('0' + int(CheckFileWriters(path)));
        });
        return answer >= '0' && answer <= '3' ? Name(FileWriters(answer - '0')) : "no answer";
    };
    EXPECT_STREQ(asNobody(roots), Name(FileWriters::OtherUser));
    EXPECT_STREQ(asNobody(given), Name(FileWriters::None));
    for (const QString &path : {roots, given}) {
        WriterProcess writer(path);
        ASSERT_TRUE(writer.holding);
        EXPECT_STREQ(asNobody(path), Name(path == roots ? FileWriters::OtherUser : FileWriters::Writing))
            << path.toStdString();
    }
}

} // namespace
