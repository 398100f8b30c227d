#pragma once
// A connection of "another program" to a database file, outside the
// program's own database layer: to lock the file, read what the program
// wrote, or make files for it to open.
#include "Toolkit/Database.h"

#include <QFile>
#include <QString>

#include <sqlite3.h>

namespace TestSupport {

class OutsideConnection {
public:
    explicit OutsideConnection(const QString &path, bool create = false)
    {
        const QByteArray name = QFile::encodeName(path);
        sqlite3_open_v2(name.constData(), &db, SQLITE_OPEN_READWRITE | (create ? SQLITE_OPEN_CREATE : 0), nullptr);
    }
    ~OutsideConnection() { sqlite3_close_v2(db); }
    OutsideConnection(const OutsideConnection &) = delete;
    OutsideConnection &operator=(const OutsideConnection &) = delete;

    bool Run(const QString &sql) { return sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, nullptr) == SQLITE_OK; }

    // Column 0 of the first row; "" when there is none, "(error)" on failure.
    QString Value(const QString &sql)
    {
        sqlite3_stmt *statement = nullptr;
        if (sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &statement, nullptr) != SQLITE_OK)
            return "(error)";
        QString value;
        const int rc = sqlite3_step(statement);
        if (rc == SQLITE_ROW)
            value = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(statement, 0)));
        else if (rc != SQLITE_DONE)
            value = "(error)";
        sqlite3_finalize(statement);
        return value;
    }

private:
    sqlite3 *db = nullptr;
};

// While it lives, a wait for another program's lock is cut to a few
// milliseconds, since what a test asks is how many waits there are (on any
// thread), whatever wait handler the program installs meanwhile (start-up
// installs its own).
class CountedLockWaits {
public:
    CountedLockWaits() : waitTime(SetDatabaseWaitTime(50)), before(DatabaseWaitsBegun()) {}
    ~CountedLockWaits() { SetDatabaseWaitTime(waitTime); }
    CountedLockWaits(const CountedLockWaits &) = delete;
    CountedLockWaits &operator=(const CountedLockWaits &) = delete;

    int Count() const { return DatabaseWaitsBegun() - before; }

private:
    const int waitTime;
    const int before;
};

} // namespace TestSupport
