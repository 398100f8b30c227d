#pragma once
// SQLite connections as numbered objects. Each connection has a lock, held
// from RunDatabaseQuery to EndDatabaseQuery and for each update, so the
// interface thread and the list loader can share one connection. The lock
// is recursive: the thread holding a query open may still run updates. A
// thread kept from the lock by one that waits for another program's lock on
// the file waits through the wait handler too (see SetDatabaseWaitHandler).
// Error texts and codes belong to the calling thread.
#include "Toolkit/Objects.h"

#include <QDeadlineTimer>
#include <QString>
#include <QStringList>

#include <functional>

void RegisterSqliteDriver();

// Opens an existing database file for reading and writing; never creates
// one (0 when the file is missing). User and password are ignored.
ObjectNumber OpenDatabaseFile(ObjectNumber number, const QString &fileName,
                              const QString &user, const QString &password);
void CloseDatabase(ObjectNumber connection);
void CloseAllDatabases();

// A statement that finds the file locked by another program waits for it,
// up to the wait time (20000 ms), polling. While it waits, the waiting
// handler is called on the waiting thread at each poll with the time waited
// so far, so the program can say why nothing happens and keep its windows
// painting. Both return the previous value.
using DatabaseWaitHandler = std::function<void(int waitedMilliseconds)>;
DatabaseWaitHandler SetDatabaseWaitHandler(DatabaseWaitHandler handler);
int SetDatabaseWaitTime(int milliseconds);
// The waits of a thread share one wait time until this is called again:
// the waits of one piece of work add up to at most the wait time. Looking
// for the next event (WaitForEvent, PollEvent) starts a new one, and so
// does each new thread.
void StartDatabaseWaitBudget();
// While one lives, this thread's waits share one wait time even across the
// looks for the next event inside it (the drains that keep the windows
// painting): what it covers is one command, however many statements,
// files and drains it takes. Its first wait starts the wait time.
class OneDatabaseWait {
public:
    OneDatabaseWait();
    ~OneDatabaseWait();
    OneDatabaseWait(const OneDatabaseWait &) = delete;
    OneDatabaseWait &operator=(const OneDatabaseWait &) = delete;
};
// When this thread's wait time runs out: Forever before its first wait.
// Work handed to another thread starts that thread's wait time with it
// (StartDatabaseWaitBudget(deadline)), so a command and the work it asks
// for wait no longer together than the wait time.
QDeadlineTimer DatabaseWaitDeadline();
void StartDatabaseWaitBudget(QDeadlineTimer deadline);
// Counts this thread's wait for other work that waits for another
// program's lock (a list load it must see end) against its wait time, as a
// wait of its own would count.
void CountDatabaseWait();
// How many waits for another program's lock have begun in this process, on
// any thread; a wait counts once however long it lasts. Tests count them.
int DatabaseWaitsBegun();
// Nonzero while some thread is waiting for another program's lock.
int DatabaseWaitGoingOn();
// Nonzero while the calling thread is inside such a wait (its wait handler
// is running): no statement may run on the waiting connection then.
int DatabaseWaitInThisThread();
// The end of the session: a wait going on gives up at its next poll and no
// statement waits from then on (false again for tests).
void StopDatabaseWaits(bool stop);

// Copies a database file as one consistent state, through SQLite's backup
// API, into a temporary file beside the target that is then renamed over
// it; an existing target stays as it was when the copy fails. Waits for a
// lock like any statement. 1 on success; 0 with GetDatabaseError's text.
int BackupDatabaseFile(const QString &source, const QString &target);

// Runs every statement of the text in turn, stopping at the first failure.
// A text without any statement fails. 1 when all succeeded, else 0.
int RunDatabaseUpdate(ObjectNumber connection, const QString &sql);

// Runs one statement with "?" placeholders; the values are bound as text
// ("" stays "", never NULL). Prepared statements are kept per connection.
int RunDatabaseUpdateWithValues(ObjectNumber connection, const QString &sql, const QStringList &values);

// The record number the connection's last successful INSERT received, as
// text ("0" before any); "" without a connection.
QString GetLastInsertRowId(ObjectNumber connection);

// 1 while the connection has a transaction open (SQLite may end one by
// itself on a failure such as a full disk); 0 otherwise or without one.
int IsDatabaseInTransaction(ObjectNumber connection);

// Prepares the first statement as the connection's one current result,
// replacing an earlier one. 1 on success; on failure no query is held.
int RunDatabaseQuery(ObjectNumber connection, const QString &sql);
int RunDatabaseQueryWithValues(ObjectNumber connection, const QString &sql, const QStringList &values);

// The first call after the query gives the first row; 0 when there is no
// row to give: at the end, or when reading failed (a damaged file). Which of
// the two, EndDatabaseQuery tells: a loop over rows never takes a failure
// for the end of the rows.
int FetchNextRow(ObjectNumber connection);
// Back to the first row; 0 when there is none.
int FetchFirstRow(ObjectNumber connection);
int CountResultColumns(ObjectNumber connection);
QString GetResultColumnName(ObjectNumber connection, int index);
// The value of the column in the current row as text; NULL gives "".
QString GetColumnText(ObjectNumber connection, int index);
// The same, at most maximumLength characters of it (a damaged or hostile
// file may hold a text of hundreds of millions); *cut, when given, tells
// whether the text was longer. Only the part kept is converted.
QString GetColumnText(ObjectNumber connection, int index, qsizetype maximumLength, bool *cut);
// Ends the current query. 1 when no fetch of it failed; 0 when one did (the
// rows stopped early), with that failure's text and code again in
// GetDatabaseError and GetDatabaseErrorCode.
int EndDatabaseQuery(ObjectNumber connection);

// The message of the calling thread's last failed operation; "" after success.
QString GetDatabaseError();
// SQLite's extended result code of that failure; 0 after success.
int GetDatabaseErrorCode();
// Whether that failure broke a uniqueness rule (a duplicate row).
bool IsDuplicateError();
// Whether that failure was a rule of the table refusing the row (uniqueness,
// a check, a trigger), as against the database being locked, busy, full or
// failing, which refuses the next row as well.
bool IsConstraintError();
