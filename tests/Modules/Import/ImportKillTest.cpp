// An import killed at any moment leaves the database sound, with none or
// all of the file's recipes. The import benchmark does the import in its
// own process and says as each row is inserted; it is killed with SIGKILL
// once a randomly chosen number of rows is in.
#include "TestSupport.h"

#include <QProcess>
#include <QRandomGenerator>

#include <sqlite3.h>

#include <gtest/gtest.h>

namespace {

#ifdef SB_BENCH_IMPORT

QString Scalar(sqlite3 *db, const char *sql)
{
    QString value;
    sqlite3_stmt *statement = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) == SQLITE_OK && sqlite3_step(statement) == SQLITE_ROW)
        value = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(statement, 0)));
    sqlite3_finalize(statement);
    return value;
}

// Not under ThreadSanitizer: ImportKill.KilledImportLeavesNoneOrAllOfTheFile (its runtime aborts when QProcess starts a child)
TEST(ImportKill, KilledImportLeavesNoneOrAllOfTheFile)
{
    constexpr int Recipes = 20000;
    const int killAt = int(QRandomGenerator::global()->bounded(1, Recipes + 1));
    SCOPED_TRACE("killed once " + std::to_string(killAt) + " rows were inserted");
    TestSupport::ScratchFolder folder;
    const QString database = folder.File("killed.sqlite");

    QProcess run;
    run.setProgram(SB_BENCH_IMPORT);
    run.setArguments({"--generate", QString::number(Recipes), "--db", database, "--progress"});
    run.setProcessChannelMode(QProcess::SeparateChannels);
    run.setStandardErrorFile(QProcess::nullDevice());
    run.start();
    ASSERT_TRUE(run.waitForStarted(-1));

    // Each line is "stored N"; only the last whole line counts.
    QByteArray pending;
    int inserted = 0;
    while (inserted < killAt && run.waitForReadyRead(-1)) {
        pending += run.readAllStandardOutput();
        const qsizetype end = pending.lastIndexOf('\n');
        if (end < 0)
            continue;
        const qsizetype start = pending.lastIndexOf('\n', end - 1) + 1;
        const QByteArray line = pending.mid(start, end - start);
        if (line.startsWith("stored "))
            inserted = line.mid(7).toInt();
        pending.remove(0, end + 1);
    }
    run.kill(); // SIGKILL; the import may also have finished by now
    ASSERT_TRUE(run.waitForFinished(-1));

    sqlite3 *db = nullptr;
    ASSERT_EQ(sqlite3_open_v2(database.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    EXPECT_EQ(Scalar(db, "PRAGMA integrity_check"), "ok");
    const int stored = Scalar(db, "SELECT COUNT(*) FROM Recipes").toInt();
    EXPECT_TRUE(stored == 0 || stored == Recipes) << stored << " recipes stored";
    sqlite3_close(db);
}

#endif

} // namespace
