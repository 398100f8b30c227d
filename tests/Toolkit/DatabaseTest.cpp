#include "Toolkit/Database.h"

#include "DamagedDatabase.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <QFileInfo>

#include <atomic>
#include <chrono>
#include <fstream>
#include <functional>
#include <string>
#include <thread>

#include <sys/syscall.h>
#include <unistd.h>

#include <sqlite3.h>

using TestSupport::ScratchFolder;

namespace {

class DatabaseLayer : public ::testing::Test {
protected:
    void SetUp() override
    {
        RegisterSqliteDriver();
        ASSERT_TRUE(TestSupport::WriteBytes(path, {})); // an empty file is an empty database
        db = OpenDatabaseFile(NewObjectNumber, path, "", "");
        ASSERT_NE(db, 0) << GetDatabaseError().toStdString();
    }
    void TearDown() override { CloseDatabase(db); }

    // Every row of a query, columns joined by "|".
    QStringList Rows(const QString &sql)
    {
        QStringList rows;
        if (!RunDatabaseQuery(db, sql))
            return {"query failed: " + GetDatabaseError()};
        while (FetchNextRow(db)) {
            QStringList cells;
            for (int i = 0; i < CountResultColumns(db); ++i)
                cells << GetColumnText(db, i);
            rows << cells.join('|');
        }
        EndDatabaseQuery(db);
        return rows;
    }

    ScratchFolder scratch;
    QString path = scratch.File("test.sqlite");
    ObjectNumber db = 0;
};

TEST(DatabaseOpen, MissingFileIsNotCreated)
{
    ScratchFolder scratch;
    for (const QString &name : {scratch.File("missing.sqlite"), QString(), scratch.Path()}) {
        SCOPED_TRACE(name.toStdString());
        EXPECT_EQ(OpenDatabaseFile(NewObjectNumber, name, "", ""), 0);
        EXPECT_FALSE(GetDatabaseError().isEmpty());
    }
    EXPECT_FALSE(QFileInfo::exists(scratch.File("missing.sqlite")));
}

TEST(DatabaseOpen, NonDatabaseFileFailsAtFirstStatement)
{
    ScratchFolder scratch;
    const QString path = scratch.File("notes.sqlite");
    const QByteArray bytes = QByteArray("These are kitchen notes, not a database.\r\n").repeated(40);
    ASSERT_TRUE(TestSupport::WriteBytes(path, bytes));

    const ObjectNumber db = OpenDatabaseFile(NewObjectNumber, path, "", "");
    ASSERT_NE(db, 0);
    EXPECT_EQ(RunDatabaseUpdate(db, "CREATE TABLE t(a TEXT)"), 0);
    EXPECT_EQ(GetDatabaseError(), "file is not a database");
    EXPECT_EQ(GetDatabaseErrorCode(), SQLITE_NOTADB);
    EXPECT_EQ(RunDatabaseQuery(db, "SELECT * FROM sqlite_master"), 0);
    EXPECT_EQ(GetDatabaseError(), "file is not a database");
    CloseDatabase(db);
    EXPECT_EQ(TestSupport::ReadBytes(path), bytes);
}

TEST(DatabaseOpen, NumberedConnectionsCloseAndReuse)
{
    ScratchFolder scratch;
    const QString a = scratch.File("a.sqlite"), b = scratch.File("b.sqlite");
    ASSERT_TRUE(TestSupport::WriteBytes(a, {}));
    ASSERT_TRUE(TestSupport::WriteBytes(b, {}));
    ASSERT_EQ(OpenDatabaseFile(77, a, "", ""), 77);
    ASSERT_EQ(RunDatabaseUpdate(77, "CREATE TABLE InA(x)"), 1);
    // Opening under a number in use replaces (and closes) the old connection.
    ASSERT_EQ(OpenDatabaseFile(77, b, "", ""), 77);
    EXPECT_EQ(RunDatabaseUpdate(77, "CREATE TABLE InB(x)"), 1);
    ASSERT_EQ(RunDatabaseQuery(77, "SELECT name FROM sqlite_master"), 1);
    ASSERT_EQ(FetchNextRow(77), 1);
    EXPECT_EQ(GetColumnText(77, 0), "InB");
    EXPECT_EQ(FetchNextRow(77), 0);
    EndDatabaseQuery(77);
    CloseDatabase(77);
    EXPECT_EQ(RunDatabaseUpdate(77, "SELECT 1"), 0);
    EXPECT_EQ(GetDatabaseError(), "No database connection.");
}

TEST(DatabaseOpen, MissingConnectionGivesNothing)
{
    const ObjectNumber none = 4242;
    const std::function<QString()> operations[] = {
        [&] { return QString::number(RunDatabaseUpdate(none, "SELECT 1")); },
        [&] { return QString::number(RunDatabaseUpdateWithValues(none, "SELECT ?", {"a"})); },
        [&] { return QString::number(RunDatabaseQuery(none, "SELECT 1")); },
        [&] { return QString::number(RunDatabaseQueryWithValues(none, "SELECT ?", {"a"})); },
        [&] { return QString::number(FetchNextRow(none)); },
        [&] { return QString::number(FetchFirstRow(none)); },
        [&] { return QString::number(CountResultColumns(none)); },
        [&] { return GetResultColumnName(none, 0).isEmpty() ? QString("0") : QString("name"); },
        [&] { return GetColumnText(none, 0).isEmpty() ? QString("0") : QString("text"); },
        [&] { EndDatabaseQuery(none); return QString("0"); },
    };
    int i = 0;
    for (const auto &operation : operations) {
        SCOPED_TRACE(i++);
        EXPECT_EQ(operation(), "0");
        EXPECT_EQ(GetDatabaseError(), "No database connection.");
        EXPECT_NE(GetDatabaseErrorCode(), 0);
    }
}

TEST_F(DatabaseLayer, UpdateRunsEveryStatementWithoutSplittingQuotedText)
{
    ASSERT_EQ(RunDatabaseUpdate(db, "CREATE TABLE t(a TEXT);\n"
                                    "INSERT INTO t VALUES('salt; pepper');INSERT INTO t VALUES('a -- b ;');\n"
                                    "-- a comment; with a semicolon\n"
                                    "INSERT INTO t VALUES('it''s');  \n\t "),
              1)
        << GetDatabaseError().toStdString();
    EXPECT_EQ(GetDatabaseError(), "");
    EXPECT_EQ(Rows("SELECT a FROM t ORDER BY rowid"), QStringList({"salt; pepper", "a -- b ;", "it's"}));
}

TEST_F(DatabaseLayer, UpdateStopsAtTheFirstFailure)
{
    ASSERT_EQ(RunDatabaseUpdate(db, "CREATE TABLE t(a TEXT UNIQUE)"), 1);
    struct Case {
        const char *sql;
        const char *error;
        QStringList rows;
    } cases[] = {
        // fails while preparing
        {"INSERT INTO missing VALUES('x'); INSERT INTO t VALUES('second')", "no such table: missing", {}},
        // fails while running
        {"INSERT INTO t VALUES('one'); INSERT INTO t VALUES('one'); INSERT INTO t VALUES('third')",
         "UNIQUE constraint failed: t.a", {"one"}},
        // the statements before the failure stay done
        {"INSERT INTO t VALUES('two'); INSERT INTO t VALUS('x'); INSERT INTO t VALUES('after')",
         "near \"VALUS\": syntax error", {"one", "two"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.sql);
        EXPECT_EQ(RunDatabaseUpdate(db, c.sql), 0);
        EXPECT_EQ(GetDatabaseError(), c.error);
        EXPECT_EQ(Rows("SELECT a FROM t ORDER BY rowid"), c.rows);
    }
}

TEST_F(DatabaseLayer, TextWithoutStatementFails)
{
    for (const char *sql : {"", "   ", ";", " ; ;\r\n", "-- nothing to do"}) {
        SCOPED_TRACE(sql);
        EXPECT_EQ(RunDatabaseUpdate(db, sql), 0);
        EXPECT_FALSE(GetDatabaseError().isEmpty());
        EXPECT_EQ(RunDatabaseQuery(db, sql), 0);
        EXPECT_FALSE(GetDatabaseError().isEmpty());
    }
    EXPECT_EQ(RunDatabaseUpdate(db, "CREATE TABLE t(a);"), 1);
    EXPECT_EQ(GetDatabaseError(), "");
}

TEST_F(DatabaseLayer, ErrorTextBelongsToTheCallingThread)
{
    ASSERT_EQ(RunDatabaseUpdate(db, "SELECT * FROM nowhere"), 0);
    QString otherBefore, otherAfter;
    std::thread other([&] {
        otherBefore = GetDatabaseError();
        RunDatabaseUpdate(db, "SELECT * FROM elsewhere");
        otherAfter = GetDatabaseError();
    });
    other.join();
    EXPECT_EQ(otherBefore, "");
    EXPECT_EQ(otherAfter, "no such table: elsewhere");
    EXPECT_EQ(GetDatabaseError(), "no such table: nowhere");
    EXPECT_EQ(RunDatabaseUpdate(db, "SELECT 1"), 1);
    EXPECT_EQ(GetDatabaseError(), "");
}

TEST_F(DatabaseLayer, DuplicateGivesExtendedUniqueCode)
{
    ASSERT_EQ(RunDatabaseUpdate(db, "CREATE TABLE t(a TEXT, b TEXT, UNIQUE(a, b) ON CONFLICT FAIL)"), 1);
    ASSERT_EQ(RunDatabaseUpdate(db, "INSERT INTO t VALUES('x', '')"), 1);
    EXPECT_EQ(GetDatabaseErrorCode(), 0);
    EXPECT_EQ(RunDatabaseUpdate(db, "INSERT INTO t VALUES('x', '')"), 0);
    EXPECT_EQ(GetDatabaseErrorCode(), SQLITE_CONSTRAINT_UNIQUE);
    EXPECT_EQ(RunDatabaseUpdateWithValues(db, "INSERT INTO t VALUES(?, ?)", {"x", ""}), 0);
    EXPECT_EQ(GetDatabaseErrorCode(), SQLITE_CONSTRAINT_UNIQUE);
    EXPECT_EQ(RunDatabaseUpdate(db, "INSERT INTO t VALUES(1, 2)  INSERT"), 0);
    EXPECT_EQ(GetDatabaseErrorCode(), SQLITE_ERROR);
}

TEST_F(DatabaseLayer, BoundValuesArriveExactly)
{
    ASSERT_EQ(RunDatabaseUpdate(db, "CREATE TABLE t(n INTEGER PRIMARY KEY, a TEXT, b TEXT)"), 1);
    const QStringList values = {"O'Brien's \"pie\"", "a; DROP TABLE t; --", "", "Crème brûlée ß € 😀",
                                "line1\r\nline2\ttab", "?", "NULL"};
    for (const QString &v : values)
        ASSERT_EQ(RunDatabaseUpdateWithValues(db, "INSERT INTO t(a, b) VALUES(?, ?)", {v, v + "|"}), 1)
            << GetDatabaseError().toStdString();
    ASSERT_EQ(RunDatabaseQuery(db, "SELECT a, b, typeof(a) FROM t ORDER BY n"), 1);
    for (const QString &v : values) {
        ASSERT_EQ(FetchNextRow(db), 1);
        EXPECT_EQ(GetColumnText(db, 0), v);
        EXPECT_EQ(GetColumnText(db, 1), v + "|");
        EXPECT_EQ(GetColumnText(db, 2), "text"); // "" is stored as text, never NULL
    }
    EXPECT_EQ(FetchNextRow(db), 0);
    EndDatabaseQuery(db);

    ASSERT_EQ(RunDatabaseQueryWithValues(db, "SELECT n FROM t WHERE a = ? OR a = ? ORDER BY n", {"", "?"}), 1);
    ASSERT_EQ(FetchNextRow(db), 1);
    EXPECT_EQ(GetColumnText(db, 0), "3");
    ASSERT_EQ(FetchNextRow(db), 1);
    EXPECT_EQ(GetColumnText(db, 0), "6");
    EXPECT_EQ(FetchNextRow(db), 0);
    EndDatabaseQuery(db);
}

TEST_F(DatabaseLayer, BoundValuesRefuseWhatWouldNotRunAsWritten)
{
    ASSERT_EQ(RunDatabaseUpdate(db, "CREATE TABLE t(a TEXT, b TEXT)"), 1);
    // A query runs only its first statement, so it refuses only the first four.
    struct Case {
        const char *sql;
        QStringList values;
    } cases[] = {
        {"INSERT INTO t VALUES(?, ?)", {"one"}},                 // a NULL would slip in
        {"INSERT INTO t VALUES(?, ?)", {"one", "two", "three"}}, // a value would be lost
        {"", {}},
        {"INSERT INTO nowhere VALUES(?)", {"a"}},
        {"INSERT INTO t VALUES(?, ?); INSERT INTO t VALUES('x', 'y')", {"a", "b"}}, // second would not run
        {"INSERT INTO t VALUES(?, ?); garbage", {"a", "b"}},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case &c = cases[i];
        SCOPED_TRACE(c.sql);
        EXPECT_EQ(RunDatabaseUpdateWithValues(db, c.sql, c.values), 0);
        EXPECT_FALSE(GetDatabaseError().isEmpty());
        if (i < 4) {
            EXPECT_EQ(RunDatabaseQueryWithValues(db, c.sql, c.values), 0);
            EXPECT_FALSE(GetDatabaseError().isEmpty());
        }
    }
    EXPECT_EQ(Rows("SELECT count(*) FROM t"), QStringList{"0"});
    // Trailing blanks and ";" are no second statement.
    EXPECT_EQ(RunDatabaseUpdateWithValues(db, "INSERT INTO t VALUES(?, ?);  \n", {"a", "b"}), 1);
}

TEST_F(DatabaseLayer, CachedStatementsStayCorrectAcrossManyTexts)
{
    ASSERT_EQ(RunDatabaseUpdate(db, "CREATE TABLE t(k TEXT, v TEXT)"), 1);
    ASSERT_EQ(RunDatabaseUpdate(db, "BEGIN"), 1);
    // More distinct texts than the cache keeps, cycled so entries are evicted
    // and prepared again.
    for (int round = 0; round < 3; ++round)
        for (int k = 0; k < 40; ++k)
            ASSERT_EQ(RunDatabaseUpdateWithValues(
                          db, QString("INSERT INTO t VALUES('%1', ?)").arg(k), {QString::number(round)}),
                      1);
    ASSERT_EQ(RunDatabaseUpdate(db, "COMMIT"), 1);
    EXPECT_EQ(Rows("SELECT count(*), count(DISTINCT k), sum(v) FROM t"), QStringList{"120|40|120"});
    // A cached statement on a dropped table fails cleanly, and works again
    // once the table is back.
    const QString insert = "INSERT INTO t VALUES(?, ?)";
    ASSERT_EQ(RunDatabaseUpdateWithValues(db, insert, {"a", "b"}), 1);
    ASSERT_EQ(RunDatabaseUpdate(db, "DROP TABLE t"), 1);
    EXPECT_EQ(RunDatabaseUpdateWithValues(db, insert, {"a", "b"}), 0);
    EXPECT_EQ(GetDatabaseError(), "no such table: t");
    ASSERT_EQ(RunDatabaseUpdate(db, "CREATE TABLE t(k TEXT, v TEXT)"), 1);
    EXPECT_EQ(RunDatabaseUpdateWithValues(db, insert, {"a", "b"}), 1);
}

TEST_F(DatabaseLayer, QueryRowsColumnsAndRewind)
{
    ASSERT_EQ(RunDatabaseUpdate(db, "CREATE TABLE t(Title TEXT, Serves TEXT);"
                                    "INSERT INTO t VALUES('Soup', '4');"
                                    "INSERT INTO t VALUES('Bread', NULL);"
                                    "INSERT INTO t VALUES('Pie', CAST(X'4372E870657320E0206C61206372E86D65' AS TEXT));"),
              1);
    ASSERT_EQ(RunDatabaseQuery(db, "SELECT Title, Serves AS People FROM t ORDER BY rowid; DROP TABLE t"), 1);
    EXPECT_EQ(CountResultColumns(db), 2);
    EXPECT_EQ(GetResultColumnName(db, 0), "Title");
    EXPECT_EQ(GetResultColumnName(db, 1), "People");
    EXPECT_EQ(GetResultColumnName(db, 2), "");
    EXPECT_EQ(GetColumnText(db, 0), ""); // no row yet
    ASSERT_EQ(FetchNextRow(db), 1);
    EXPECT_EQ(GetColumnText(db, 0), "Soup");
    ASSERT_EQ(FetchNextRow(db), 1);
    EXPECT_EQ(GetColumnText(db, 1), ""); // NULL
    ASSERT_EQ(FetchNextRow(db), 1);
    // Bytes that are not UTF-8 (written by older tools) read as Windows-1252.
    EXPECT_EQ(GetColumnText(db, 1), QString::fromUtf8("Crèpes à la crème"));
    EXPECT_EQ(FetchNextRow(db), 0);
    EXPECT_EQ(FetchNextRow(db), 0); // stays at the end, never starts over
    EXPECT_EQ(GetDatabaseError(), "");
    ASSERT_EQ(FetchFirstRow(db), 1);
    EXPECT_EQ(GetColumnText(db, 0), "Soup");
    ASSERT_EQ(FetchNextRow(db), 1);
    EXPECT_EQ(GetColumnText(db, 0), "Bread");
    EndDatabaseQuery(db);
    EXPECT_EQ(FetchNextRow(db), 0);
    EXPECT_EQ(CountResultColumns(db), 0);
    // Only the first statement of a query runs.
    EXPECT_EQ(Rows("SELECT count(*) FROM t"), QStringList{"3"});

    // A new query replaces the current one.
    ASSERT_EQ(RunDatabaseQuery(db, "SELECT Title FROM t ORDER BY rowid"), 1);
    ASSERT_EQ(RunDatabaseQuery(db, "SELECT Title FROM t ORDER BY rowid DESC"), 1);
    ASSERT_EQ(FetchNextRow(db), 1);
    EXPECT_EQ(GetColumnText(db, 0), "Pie");
    EndDatabaseQuery(db);
    // An empty result has no first row.
    ASSERT_EQ(RunDatabaseQuery(db, "SELECT Title FROM t WHERE 0"), 1);
    EXPECT_EQ(FetchFirstRow(db), 0);
    EndDatabaseQuery(db);
}

TEST_F(DatabaseLayer, AFailedFetchIsToldFromTheEndOfTheRows)
{
    ASSERT_EQ(RunDatabaseUpdate(db, "CREATE TABLE t(n INTEGER PRIMARY KEY, text TEXT);"
                                    "WITH RECURSIVE c(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM c WHERE n < 300) "
                                    "INSERT INTO t SELECT n, hex(randomblob(500)) FROM c"),
              1);
    const auto read = [&](int *rows) {
        *rows = 0;
        if (!RunDatabaseQuery(db, "SELECT n, text FROM t ORDER BY n"))
            return -1;
        while (FetchNextRow(db))
            ++*rows;
        return EndDatabaseQuery(db);
    };
    int rows = 0;
    ASSERT_EQ(read(&rows), 1);
    EXPECT_EQ(rows, 300);
    EXPECT_EQ(GetDatabaseError(), "");

    ASSERT_TRUE(TestSupport::DamagePages(path, 0.5, 2));
    EXPECT_EQ(read(&rows), 0);
    EXPECT_LT(rows, 300);
    EXPECT_EQ(GetDatabaseError(), "database disk image is malformed");
    EXPECT_NE(GetDatabaseErrorCode(), 0);
    // The failure is the query's: the next one starts clean, and a query
    // ended before its last row is no failure.
    ASSERT_EQ(RunDatabaseQuery(db, "SELECT 1 UNION ALL SELECT 2"), 1);
    ASSERT_EQ(FetchNextRow(db), 1);
    EXPECT_EQ(EndDatabaseQuery(db), 1);
}

TEST_F(DatabaseLayer, ColumnTextCutToALength)
{
    // Texts that are not UTF-8 (written by older tools) count one character a byte.
    ASSERT_EQ(RunDatabaseUpdate(db, "CREATE TABLE t(k TEXT, v TEXT);"
                                    "INSERT INTO t VALUES('ascii', 'abcdefghij');"
                                    "INSERT INTO t VALUES('accents', 'éèêëàâäîïô');"
                                    "INSERT INTO t VALUES('pairs', '😀😁😂😃😄😅😆😇😈😉');"
                                    "INSERT INTO t VALUES('cp1252', CAST(X'E9E8EAEBE0E2E4EEEFF4' AS TEXT));"
                                    "INSERT INTO t VALUES('null', NULL);"
                                    "INSERT INTO t VALUES('long', hex(zeroblob(1000000)))"),
              1);
    const struct {
        const char *key;
        qsizetype limit;
        QString text;
        bool cut;
    } cases[] = {
        {"ascii", 10, "abcdefghij", false},
        {"ascii", 3, "abc", true},
        {"ascii", 0, "", true},
        {"accents", 9, QString::fromUtf8("éèêëàâäîï"), true},
        {"accents", 1, QString::fromUtf8("é"), true},
        {"accents", 10, QString::fromUtf8("éèêëàâäîïô"), false},
        {"cp1252", 4, QString::fromUtf8("éèêë"), true},
        {"cp1252", 10, QString::fromUtf8("éèêëàâäîïô"), false},
        // A character outside the basic plane is never cut in half.
        {"pairs", 3, QString::fromUtf8("😀"), true},
        {"pairs", 4, QString::fromUtf8("😀😁"), true},
        {"pairs", 20, QString::fromUtf8("😀😁😂😃😄😅😆😇😈😉"), false},
        {"null", 5, "", false},
        {"long", 4, "0000", true},
        {"long", 2000000, QString(2000000, QLatin1Char('0')), false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.key) + " " + std::to_string(c.limit));
        ASSERT_EQ(RunDatabaseQueryWithValues(db, "SELECT v FROM t WHERE k = ?", {c.key}), 1);
        ASSERT_EQ(FetchNextRow(db), 1);
        bool cut = !c.cut;
        EXPECT_EQ(GetColumnText(db, 0, c.limit, &cut), c.text);
        EXPECT_EQ(cut, c.cut);
        EndDatabaseQuery(db);
    }
}

TEST_F(DatabaseLayer, HolderOfAQueryMayStillUpdate)
{
    ASSERT_EQ(RunDatabaseUpdate(db, "CREATE TABLE t(a); INSERT INTO t VALUES(1)"), 1);
    ASSERT_EQ(RunDatabaseQuery(db, "SELECT a FROM t"), 1);
    ASSERT_EQ(FetchNextRow(db), 1);
    EXPECT_EQ(RunDatabaseUpdate(db, "INSERT INTO t VALUES(2)"), 1); // same thread: no deadlock
    EXPECT_EQ(RunDatabaseUpdateWithValues(db, "INSERT INTO t VALUES(?)", {"3"}), 1);
    EndDatabaseQuery(db);
    EXPECT_EQ(Rows("SELECT count(*) FROM t"), QStringList{"3"});
}

// True while thread tid of this process sleeps in the kernel on a lock.
bool AsleepOnALock(pid_t tid)
{
    std::ifstream syscall("/proc/self/task/" + std::to_string(tid) + "/syscall");
    long number = -1;
    return syscall >> number && number == SYS_futex;
}

TEST_F(DatabaseLayer, UpdateOnAnotherThreadWaitsForTheOpenQuery)
{
    ASSERT_EQ(RunDatabaseUpdate(db, "CREATE TABLE t(a); INSERT INTO t VALUES(1); INSERT INTO t VALUES(2)"), 1);
    ASSERT_EQ(RunDatabaseQuery(db, "SELECT a FROM t ORDER BY a"), 1);
    ASSERT_EQ(FetchNextRow(db), 1);

    std::atomic<int> result{-1};
    std::atomic<pid_t> workerTid{0};
    QString error = "unset";
    std::thread worker([&] {
        workerTid = pid_t(::syscall(SYS_gettid));
        result = RunDatabaseUpdate(db, "DELETE FROM t; INSERT INTO t VALUES(9)");
        error = GetDatabaseError();
    });
    // Until the worker has gone to sleep on the connection's lock, or (the
    // fault) has finished its update. The bound only keeps a fault from
    // hanging the suite.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (result == -1 && !(workerTid != 0 && AsleepOnALock(workerTid)) &&
           std::chrono::steady_clock::now() < giveUp)
        std::this_thread::yield();
    EXPECT_EQ(result, -1) << "the update ran while the query was open";
    // The query sees the rows as they were when it began.
    EXPECT_EQ(GetColumnText(db, 0), "1");
    ASSERT_EQ(FetchNextRow(db), 1);
    EXPECT_EQ(GetColumnText(db, 0), "2");
    EXPECT_EQ(FetchNextRow(db), 0);
    EndDatabaseQuery(db);
    worker.join();
    EXPECT_EQ(result, 1);
    EXPECT_EQ(error, "");
    EXPECT_EQ(Rows("SELECT a FROM t"), QStringList{"9"});
}

TEST_F(DatabaseLayer, TwoThreadsQueryingAndUpdatingStayConsistent)
{
    ASSERT_EQ(RunDatabaseUpdate(db, "PRAGMA synchronous = OFF;"
                                    "CREATE TABLE t(n INTEGER PRIMARY KEY, pair INTEGER, v TEXT)"), 1);
    constexpr int Rounds = 400;
    std::atomic<int> failures{0};
    std::atomic<bool> writerDone{false};

    // The worker reads the table like the list loader; each update adds two
    // rows, so a consistent reader always sees an even count.
    std::thread reader([&] {
        int reads = 0;
        while (!writerDone || reads < 50) {
            ++reads;
            if (!RunDatabaseQuery(db, "SELECT pair, v FROM t ORDER BY n")) {
                ++failures;
                continue;
            }
            int rows = 0;
            while (FetchNextRow(db)) {
                if (GetColumnText(db, 1) != "v" + GetColumnText(db, 0))
                    ++failures;
                ++rows;
            }
            if (!GetDatabaseError().isEmpty() || rows % 2 != 0)
                ++failures;
            EndDatabaseQuery(db);
        }
    });
    for (int i = 0; i < Rounds; ++i) {
        const QString n = QString::number(i);
        if (!RunDatabaseUpdate(db, QString("INSERT INTO t(pair, v) VALUES(%1, 'v%1'); "
                                           "INSERT INTO t(pair, v) VALUES(%1, 'v%1')").arg(n)))
            ++failures;
        if (i % 10 == 0) {
            if (!RunDatabaseQuery(db, "SELECT count(*) FROM t"))
                ++failures;
            else if (!FetchFirstRow(db) || GetColumnText(db, 0) != QString::number(2 * (i + 1)))
                ++failures;
            EndDatabaseQuery(db);
        }
    }
    writerDone = true;
    reader.join();
    EXPECT_EQ(failures, 0);
    EXPECT_EQ(Rows("SELECT count(*), count(DISTINCT pair) FROM t"),
              QStringList{QString("%1|%2").arg(2 * Rounds).arg(Rounds)});
}

// The copy is the committed state, made beside the target and renamed over
// it; a failed copy leaves an older target as it was and nothing beside it.
TEST_F(DatabaseLayer, BackupCopiesTheCommittedStateAndReplacesTheTargetWhole)
{
    ASSERT_TRUE(RunDatabaseUpdate(db, "CREATE TABLE T(a TEXT); INSERT INTO T VALUES('kept')"));
    const QString target = scratch.File("copy.sqlite.Sun");
    ASSERT_TRUE(TestSupport::WriteBytes(target, "an older copy"));

    // A write in progress on the source is not in the copy.
    ASSERT_TRUE(RunDatabaseUpdate(db, "BEGIN; INSERT INTO T VALUES('pending')"));
    ASSERT_EQ(BackupDatabaseFile(path, target), 1) << GetDatabaseError().toStdString();
    ASSERT_TRUE(RunDatabaseUpdate(db, "COMMIT"));
    const ObjectNumber copy = OpenDatabaseFile(NewObjectNumber, target, "", "");
    ASSERT_NE(copy, 0);
    ASSERT_TRUE(RunDatabaseQuery(copy, "SELECT group_concat(a) FROM T"));
    ASSERT_TRUE(FetchNextRow(copy));
    EXPECT_EQ(GetColumnText(copy, 0), "kept");
    EndDatabaseQuery(copy);
    CloseDatabase(copy);
    EXPECT_FALSE(QFileInfo::exists(target + ".part"));

    ASSERT_TRUE(TestSupport::WriteBytes(target, "an older copy"));
    for (const QString &source : {scratch.File("missing.sqlite"), scratch.Path()}) {
        EXPECT_EQ(BackupDatabaseFile(source, target), 0);
        EXPECT_FALSE(GetDatabaseError().isEmpty());
    }
    TestSupport::WriteBytes(scratch.File("junk.sqlite"), "not a database at all, just some words");
    EXPECT_EQ(BackupDatabaseFile(scratch.File("junk.sqlite"), target), 0);
    EXPECT_EQ(GetDatabaseError(), "file is not a database");
    EXPECT_EQ(TestSupport::ReadBytes(target), "an older copy");
    EXPECT_FALSE(QFileInfo::exists(target + ".part"));
    EXPECT_EQ(BackupDatabaseFile(path, scratch.File("no folder/copy")), 0);
}

} // namespace
