#include "Toolkit/Database.h"
#include "Toolkit/DatabaseInternal.h"

#include "Toolkit/TextCodec.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QStringEncoder>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace {

// How long a statement waits for another process's lock on the file, and
// how often it looks again.
std::atomic<int> busyTimeoutMilliseconds{20000};
constexpr int BusyPollMilliseconds = 25;
// Set when the session ends: from then on no statement waits.
std::atomic<bool> waitsStopped{false};

std::mutex waitHandlerMutex;
DatabaseWaitHandler waitHandler;

thread_local QString lastError;
thread_local int lastErrorCode = 0;

// Code in the GUI libraries may leave the upper halves of the vector
// registers dirty. Until they are cleared, every SSE instruction of the C
// library and SQLite waits on them: a scan of every title (LIKE '%...')
// measured 46 ms instead of 18 ms. Clearing costs a cycle, so it is done
// before every statement runs.
void ClearVectorUpperHalves()
{
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
    static const bool avx = __builtin_cpu_supports("avx");
    if (avx)
        asm volatile("vzeroupper");
#endif
}

using Clock = std::chrono::steady_clock;

// Threads now in a wait for another program's lock. A wait ends with the
// operation that met the lock, which always reports success or failure.
std::atomic<int> waitingThreads{0};
thread_local bool waiting = false;

void WaitEnded()
{
    if (waiting) {
        waiting = false;
        --waitingThreads;
    }
}

void Succeeded()
{
    WaitEnded();
    lastError.clear();
    lastErrorCode = 0;
}

void Failed(const QString &message, int code)
{
    WaitEnded();
    lastError = message;
    lastErrorCode = code;
}

DatabaseWaitHandler CurrentWaitHandler()
{
    std::lock_guard<std::mutex> guard(waitHandlerMutex);
    return waitHandler;
}

// The waits of one piece of work (one event the program handles, one load
// of the list) share one wait time: a command that meets the lock in
// several statements one after the other (a new connection's settings,
// then its first query) stops waiting once, not once per statement. The
// clock starts at the first wait and is reset by StartDatabaseWaitBudget.
thread_local bool budgetRunning = false;
thread_local Clock::time_point budgetStarted;
// OneDatabaseWait objects alive on this thread.
thread_local int budgetHolds = 0;

// Milliseconds waited in this thread's budget; its first call starts it
// and gives 0.
qint64 WaitedInBudget()
{
    if (!budgetRunning) {
        budgetRunning = true;
        budgetStarted = Clock::now();
        return 0;
    }
    return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - budgetStarted).count();
}

// Waits for another program's lock begun in this process.
std::atomic<int> waitsBegun{0};

// SQLite's busy handler.
int WaitWhileBusy(void *, int)
{
    const qint64 waited = WaitedInBudget();
    if (waited >= busyTimeoutMilliseconds.load() || waitsStopped.load())
        return 0;
    if (waited == 0)
        ++waitsBegun;
    if (!waiting) {
        waiting = true;
        ++waitingThreads;
    }
    if (DatabaseWaitHandler handler = CurrentWaitHandler())
        handler(int(waited));
    std::this_thread::sleep_for(std::chrono::milliseconds(BusyPollMilliseconds));
    return 1;
}
// Prepared statements kept per connection for RunDatabaseUpdateWithValues.
constexpr std::size_t StatementCacheSize = 16;



// Must be called with the connection's lock held, before anything else
// runs on it, or another statement's message would be reported.
void FailedOn(sqlite3 *db)
{
    Failed(QString::fromUtf8(sqlite3_errmsg(db)), sqlite3_extended_errcode(db));
}

void NoConnection()
{
    Failed(QStringLiteral("No database connection."), SQLITE_MISUSE);
}

struct Connection {
    sqlite3 *db = nullptr;
    std::recursive_timed_mutex lock;

    // The current result. While queryHeld, the lock is held once more on
    // behalf of the query, by the thread that ran it.
    sqlite3_stmt *query = nullptr;
    bool queryHeld = false;
    bool hasRow = false;
    bool atEnd = false;
    // A fetch of the current query failed: its text and code, for
    // EndDatabaseQuery.
    bool fetchFailed = false;
    QString fetchError;
    int fetchErrorCode = 0;

    std::vector<std::pair<QString, sqlite3_stmt *>> cache;

    ~Connection()
    {
        std::lock_guard<std::recursive_timed_mutex> guard(lock);
        DropQuery();
        for (auto &entry : cache)
            sqlite3_finalize(entry.second);
        sqlite3_close_v2(db);
    }

    // Finalizes the current result and gives back the lock held for it.
    // Call with the lock held (so any held query is the caller's).
    void DropQuery()
    {
        if (query) {
            sqlite3_finalize(query);
            query = nullptr;
        }
        hasRow = atEnd = fetchFailed = false;
        fetchError.clear();
        fetchErrorCode = 0;
        if (queryHeld) {
            queryHeld = false;
            lock.unlock();
        }
    }

    bool Step()
    {
        if (!query || atEnd) {
            hasRow = false;
            return false;
        }
        ClearVectorUpperHalves();
        int rc = sqlite3_step(query);
        if (rc == SQLITE_ROW) {
            hasRow = true;
            Succeeded();
            return true;
        }
        hasRow = false;
        atEnd = true; // a further step would start the statement again
        if (rc == SQLITE_DONE) {
            Succeeded();
        } else {
            FailedOn(db);
            fetchFailed = true;
            fetchError = lastError;
            fetchErrorCode = lastErrorCode;
        }
        return false;
    }
};

Toolkit::ObjectTable<Connection> connections;

// Takes the connection's lock. While another thread holds it because it is
// itself waiting for another program's lock on the file, this thread waits
// the same way, through the wait handler, rather than block without a word.
void Acquire(Connection &c)
{
    while (!c.lock.try_lock_for(std::chrono::milliseconds(BusyPollMilliseconds))) {
        if (DatabaseWaitGoingOn()) {
            // Counts against this thread's wait time: the statement that
            // follows waits only for what is left of it.
            const qint64 waited = WaitedInBudget();
            if (waited == 0)
                ++waitsBegun;
            if (DatabaseWaitHandler handler = CurrentWaitHandler())
                handler(int(waited));
        }
    }
}

// Acquire as a scope guard.
class Held {
public:
    explicit Held(Connection &c) : connection(c) { Acquire(c); }
    ~Held() { connection.lock.unlock(); }
    Held(const Held &) = delete;
    Held &operator=(const Held &) = delete;

private:
    Connection &connection;
};

// At most maximumLength characters of the column's text, converting only
// those; cut tells whether there was more.
QString ColumnTextPrefix(sqlite3_stmt *statement, int index, qsizetype maximumLength, bool &cut)
{
    const char *text = reinterpret_cast<const char *>(sqlite3_column_text(statement, index));
    cut = false;
    if (!text || maximumLength <= 0) {
        cut = text && sqlite3_column_bytes(statement, index) > 0;
        return {};
    }
    const qsizetype bytes = sqlite3_column_bytes(statement, index);
    // A character takes one to four bytes of UTF-8 (one byte of 8-bit text):
    // more than four bytes for each character kept are never needed.
    qsizetype take = bytes;
    if (maximumLength < bytes / 4) {
        take = maximumLength * 4 + 4;
        // Not inside a character's bytes (the text ends in a NUL).
        while (take > 0 && (static_cast<unsigned char>(text[take]) & 0xC0) == 0x80)
            --take;
    }
    const QByteArrayView part(text, take);
    QString result;
    if (IsValidUtf8(part)) {
        result = QString::fromUtf8(part);
        cut = take < bytes;
    } else {
        const qsizetype kept = qMin(bytes, maximumLength);
        result = DecodeWindows1252(QByteArrayView(text, kept));
        cut = kept < bytes;
    }
    if (result.size() > maximumLength) {
        qsizetype keep = maximumLength;
        if (result.at(keep - 1).isHighSurrogate())
            --keep;
        result.truncate(keep);
        cut = true;
    }
    return result;
}

QString ColumnText(sqlite3_stmt *statement, int index)
{
    const char *text = reinterpret_cast<const char *>(sqlite3_column_text(statement, index));
    if (!text)
        return {};
    QByteArrayView bytes(text, sqlite3_column_bytes(statement, index));
    // Files written by older tools may hold 8-bit text; never lose it.
    return IsValidUtf8(bytes) ? QString::fromUtf8(bytes) : DecodeWindows1252(bytes);
}

// The UTF-8 form of a text, written into a buffer that keeps its memory
// from one recipe to the next (the import binds twelve values per recipe).
void Utf8Into(QByteArray &out, const QString &text)
{
    thread_local QStringEncoder encoder(QStringEncoder::Utf8, QStringConverter::Flag::Stateless);
    out.resize(encoder.requiredSpace(text.size()));
    char *end = encoder.appendToBuffer(out.data(), text);
    out.resize(end - out.data());
}

// Binds the values as text to the statement's placeholders, 1 to n.
bool BindValues(sqlite3 *db, sqlite3_stmt *statement, const QStringList &values, bool copy)
{
    if (sqlite3_bind_parameter_count(statement) != values.size()) {
        Failed(QStringLiteral("The statement needs %1 values, %2 were given.")
                   .arg(sqlite3_bind_parameter_count(statement))
                   .arg(values.size()),
               SQLITE_RANGE);
        return false;
    }
    for (int i = 0; i < values.size(); ++i) {
        // An update binds from buffers kept for the thread, which outlive
        // its step (the statement is reset before they are reused); a
        // query's values are copied, as its rows are fetched later. An
        // empty value binds as an empty text, never as NULL.
        thread_local std::vector<QByteArray> buffers;
        if (buffers.size() < std::size_t(values.size()))
            buffers.resize(std::size_t(values.size()));
        QByteArray &utf8 = buffers[std::size_t(i)];
        Utf8Into(utf8, values[i]);
        if (sqlite3_bind_text(statement, i + 1, utf8.constData(), int(utf8.size()),
                              copy ? SQLITE_TRANSIENT : SQLITE_STATIC) != SQLITE_OK) {
            FailedOn(db);
            return false;
        }
    }
    return true;
}

// Prepares exactly one statement; a text with none or with more fails.
sqlite3_stmt *PrepareSingle(sqlite3 *db, const QString &sql, unsigned flags)
{
    const QByteArray text = sql.toUtf8();
    const char *end = text.constData() + text.size();
    sqlite3_stmt *statement = nullptr;
    const char *tail = nullptr;
    if (sqlite3_prepare_v3(db, text.constData(), int(text.size()), flags, &statement, &tail) != SQLITE_OK) {
        FailedOn(db);
        return nullptr;
    }
    if (!statement) {
        Failed(QStringLiteral("No SQL statement to run."), SQLITE_MISUSE);
        return nullptr;
    }
    // Whatever follows must be blanks, comments or ";", never a second
    // statement that would silently not run.
    if (tail && tail < end) {
        sqlite3_stmt *more = nullptr;
        const int rc = sqlite3_prepare_v2(db, tail, int(end - tail), &more, nullptr);
        if (rc != SQLITE_OK || more) {
            if (more)
                Failed(QStringLiteral("Only one SQL statement may be run with values."), SQLITE_MISUSE);
            else
                FailedOn(db);
            sqlite3_finalize(more);
            sqlite3_finalize(statement);
            return nullptr;
        }
    }
    return statement;
}

sqlite3_stmt *CachedStatement(Connection &c, const QString &sql)
{
    for (auto &entry : c.cache)
        if (entry.first == sql)
            return entry.second;
    sqlite3_stmt *statement = PrepareSingle(c.db, sql, SQLITE_PREPARE_PERSISTENT);
    if (!statement)
        return nullptr;
    if (c.cache.size() >= StatementCacheSize) {
        sqlite3_finalize(c.cache.front().second);
        c.cache.erase(c.cache.begin());
    }
    c.cache.emplace_back(sql, statement);
    return statement;
}

int StartQuery(ObjectNumber connection, const QString &sql, const QStringList *values)
{
    Connection *c = connections.Get(connection);
    if (!c) {
        NoConnection();
        return 0;
    }
    Acquire(*c); // held for the query until EndDatabaseQuery
    c->DropQuery();  // an earlier query of this thread gives its hold back

    const QByteArray text = sql.toUtf8();
    sqlite3_stmt *statement = nullptr;
    if (sqlite3_prepare_v2(c->db, text.constData(), int(text.size()), &statement, nullptr) != SQLITE_OK) {
        FailedOn(c->db);
    } else if (!statement) {
        Failed(QStringLiteral("No SQL statement to run."), SQLITE_MISUSE);
    } else if (values && !BindValues(c->db, statement, *values, true)) {
        sqlite3_finalize(statement);
        statement = nullptr;
    }
    if (!statement) {
        c->lock.unlock();
        return 0;
    }
    c->query = statement;
    c->queryHeld = true;
    Succeeded();
    return 1;
}

} // namespace

void RegisterSqliteDriver()
{
    // Allocation statistics are never read; keeping them takes a lock
    // shared by every connection for each of SQLite's allocations.
    sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);
    sqlite3_initialize();
}

void ApplyConnectionSettings(sqlite3 *db)
{
    // Only a new file (or one being vacuumed) takes the page size; it comes
    // first, as the cache's page count follows from it.
    const QByteArray pageSize = "PRAGMA page_size = " + QByteArray::number(DatabasePageSize);
    sqlite3_exec(db, pageSize.constData(), nullptr, nullptr, nullptr);
    const QByteArray cacheSize = "PRAGMA cache_size = -" + QByteArray::number(DatabaseCacheKiB);
    sqlite3_exec(db, cacheSize.constData(), nullptr, nullptr, nullptr);
}

ObjectNumber OpenDatabaseFile(ObjectNumber number, const QString &fileName,
                              const QString &, const QString &)
{
    // SQLite would make a temporary database of an empty name; an absolute
    // path keeps a name like ":memory:" a file name.
    QFileInfo info(fileName);
    if (fileName.isEmpty() || !info.exists() || info.isDir()) {
        Failed(QStringLiteral("unable to open database file"), SQLITE_CANTOPEN);
        return 0;
    }
    const QByteArray path = QFile::encodeName(info.absoluteFilePath());
    sqlite3 *db = nullptr;
    if (sqlite3_open_v2(path.constData(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        if (db) {
            FailedOn(db);
            sqlite3_close_v2(db);
        } else {
            Failed(QStringLiteral("out of memory"), SQLITE_NOMEM);
        }
        return 0;
    }
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_handler(db, WaitWhileBusy, nullptr);
    ApplyConnectionSettings(db);
    auto c = std::make_unique<Connection>();
    c->db = db;
    ObjectNumber result = connections.Put(number, std::move(c));
    if (result)
        Succeeded();
    else
        Failed(QStringLiteral("Invalid connection number."), SQLITE_MISUSE);
    return result;
}

void CloseDatabase(ObjectNumber connection)
{
    if (!connections.Free(connection))
        NoConnection();
}

void CloseAllDatabases()
{
    connections.FreeAll();
}

DatabaseWaitHandler SetDatabaseWaitHandler(DatabaseWaitHandler handler)
{
    std::lock_guard<std::mutex> guard(waitHandlerMutex);
    std::swap(waitHandler, handler);
    return handler;
}

int DatabaseWaitGoingOn()
{
    return waitingThreads.load() > 0 ? 1 : 0;
}

int DatabaseWaitsBegun()
{
    return waitsBegun.load();
}

int SetDatabaseWaitTime(int milliseconds)
{
    return busyTimeoutMilliseconds.exchange(milliseconds);
}

void StopDatabaseWaits(bool stop)
{
    waitsStopped = stop;
}

int DatabaseWaitInThisThread()
{
    return waiting ? 1 : 0;
}

void StartDatabaseWaitBudget()
{
    if (budgetHolds == 0)
        budgetRunning = false;
}

OneDatabaseWait::OneDatabaseWait()
{
    if (budgetHolds++ == 0)
        budgetRunning = false;
}

OneDatabaseWait::~OneDatabaseWait()
{
    --budgetHolds;
}

QDeadlineTimer DatabaseWaitDeadline()
{
    if (!budgetRunning)
        return QDeadlineTimer(QDeadlineTimer::Forever);
    return QDeadlineTimer(budgetStarted + std::chrono::milliseconds(busyTimeoutMilliseconds.load()), Qt::PreciseTimer);
}

void CountDatabaseWait()
{
    WaitedInBudget();
}

void StartDatabaseWaitBudget(QDeadlineTimer deadline)
{
    if (deadline.isForever()) {
        budgetRunning = false;
        return;
    }
    budgetRunning = true;
    budgetStarted = deadline.deadline<Clock>() - std::chrono::milliseconds(busyTimeoutMilliseconds.load());
}

int BackupDatabaseFile(const QString &source, const QString &target)
{
    const QFileInfo sourceInfo(source);
    if (source.isEmpty() || !sourceInfo.exists() || sourceInfo.isDir()) {
        Failed(QStringLiteral("unable to open database file"), SQLITE_CANTOPEN);
        return 0;
    }
    const QString temporary = target + QStringLiteral(".part");
    const QByteArray sourcePath = QFile::encodeName(sourceInfo.absoluteFilePath());
    const QByteArray temporaryPath = QFile::encodeName(QFileInfo(temporary).absoluteFilePath());
    const QByteArray targetPath = QFile::encodeName(QFileInfo(target).absoluteFilePath());
    QFile::remove(temporary);

    sqlite3 *from = nullptr;
    sqlite3 *to = nullptr;
    bool ok = false;
    if (sqlite3_open_v2(sourcePath.constData(), &from, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        from ? FailedOn(from) : Failed(QStringLiteral("out of memory"), SQLITE_NOMEM);
    } else if (sqlite3_open_v2(temporaryPath.constData(), &to, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                               nullptr) != SQLITE_OK) {
        to ? FailedOn(to) : Failed(QStringLiteral("out of memory"), SQLITE_NOMEM);
    } else {
        sqlite3_extended_result_codes(from, 1);
        sqlite3_busy_handler(from, WaitWhileBusy, nullptr);
        // One step copies every page under one read transaction of the
        // source: the committed state, whatever another connection writes.
        sqlite3_backup *backup = sqlite3_backup_init(to, "main", from, "main");
        if (!backup) {
            FailedOn(to);
        } else {
            const int stepped = sqlite3_backup_step(backup, -1);
            const int finished = sqlite3_backup_finish(backup);
            if (stepped == SQLITE_DONE && finished == SQLITE_OK)
                ok = true;
            else if (stepped != SQLITE_DONE && stepped != SQLITE_OK)
                Failed(QString::fromUtf8(sqlite3_errstr(stepped)), stepped);
            else
                FailedOn(to);
        }
    }
    if (to)
        sqlite3_close_v2(to);
    if (from)
        sqlite3_close_v2(from);
    if (ok && std::rename(temporaryPath.constData(), targetPath.constData()) != 0) {
        Failed(QStringLiteral("The copy could not replace %1.").arg(target), SQLITE_IOERR);
        ok = false;
    }
    if (!ok) {
        QFile::remove(temporary);
        return 0;
    }
    Succeeded();
    return 1;
}

int RunDatabaseUpdate(ObjectNumber connection, const QString &sql)
{
    Connection *c = connections.Get(connection);
    if (!c) {
        NoConnection();
        return 0;
    }
    Held guard(*c);
    // Walk the statements with SQLite's own parser: quoted texts may hold ";".
    const QByteArray text = sql.toUtf8();
    const char *next = text.constData();
    const char *end = next + text.size();
    bool ranAny = false;
    while (next < end) {
        sqlite3_stmt *statement = nullptr;
        const char *tail = nullptr;
        if (sqlite3_prepare_v2(c->db, next, int(end - next), &statement, &tail) != SQLITE_OK) {
            FailedOn(c->db);
            return 0;
        }
        if (!statement) { // blanks, a comment or a lone ";"
            if (!tail || tail <= next)
                break;
            next = tail;
            continue;
        }
        next = tail;
        ranAny = true;
        int rc;
        ClearVectorUpperHalves();
        while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
        }
        if (rc != SQLITE_DONE) {
            FailedOn(c->db);
            sqlite3_finalize(statement);
            return 0;
        }
        sqlite3_finalize(statement);
    }
    if (!ranAny) {
        Failed(QStringLiteral("No SQL statement to run."), SQLITE_MISUSE);
        return 0;
    }
    Succeeded();
    return 1;
}

int RunDatabaseUpdateWithValues(ObjectNumber connection, const QString &sql, const QStringList &values)
{
    Connection *c = connections.Get(connection);
    if (!c) {
        NoConnection();
        return 0;
    }
    Held guard(*c);
    sqlite3_stmt *statement = CachedStatement(*c, sql);
    if (!statement)
        return 0;
    int ok = 0;
    if (BindValues(c->db, statement, values, false)) {
        int rc;
        ClearVectorUpperHalves();
        while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
        }
        if (rc == SQLITE_DONE) {
            Succeeded();
            ok = 1;
        } else {
            FailedOn(c->db);
        }
    }
    // A reset statement holds no read lock and no copies of the values.
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    return ok;
}

QString GetLastInsertRowId(ObjectNumber connection)
{
    Connection *c = connections.Get(connection);
    if (!c) {
        NoConnection();
        return {};
    }
    Held guard(*c);
    Succeeded();
    return QString::number(sqlite3_last_insert_rowid(c->db));
}

int IsDatabaseInTransaction(ObjectNumber connection)
{
    Connection *c = connections.Get(connection);
    if (!c)
        return 0;
    std::lock_guard<std::recursive_timed_mutex> guard(c->lock);
    return sqlite3_get_autocommit(c->db) ? 0 : 1;
}

int RunDatabaseQuery(ObjectNumber connection, const QString &sql)
{
    return StartQuery(connection, sql, nullptr);
}

int RunDatabaseQueryWithValues(ObjectNumber connection, const QString &sql, const QStringList &values)
{
    return StartQuery(connection, sql, &values);
}

int FetchNextRow(ObjectNumber connection)
{
    Connection *c = connections.Get(connection);
    if (!c) {
        NoConnection();
        return 0;
    }
    std::lock_guard<std::recursive_timed_mutex> guard(c->lock);
    if (!c->query) {
        Failed(QStringLiteral("No query is running."), SQLITE_MISUSE);
        return 0;
    }
    return c->Step() ? 1 : 0;
}

int FetchFirstRow(ObjectNumber connection)
{
    Connection *c = connections.Get(connection);
    if (!c) {
        NoConnection();
        return 0;
    }
    std::lock_guard<std::recursive_timed_mutex> guard(c->lock);
    if (!c->query) {
        Failed(QStringLiteral("No query is running."), SQLITE_MISUSE);
        return 0;
    }
    sqlite3_reset(c->query);
    c->hasRow = c->atEnd = false;
    return c->Step() ? 1 : 0;
}

int CountResultColumns(ObjectNumber connection)
{
    Connection *c = connections.Get(connection);
    if (!c) {
        NoConnection();
        return 0;
    }
    std::lock_guard<std::recursive_timed_mutex> guard(c->lock);
    return c->query ? sqlite3_column_count(c->query) : 0;
}

QString GetResultColumnName(ObjectNumber connection, int index)
{
    Connection *c = connections.Get(connection);
    if (!c) {
        NoConnection();
        return {};
    }
    std::lock_guard<std::recursive_timed_mutex> guard(c->lock);
    if (!c->query || index < 0 || index >= sqlite3_column_count(c->query))
        return {};
    const char *name = sqlite3_column_name(c->query, index);
    return name ? QString::fromUtf8(name) : QString();
}

QString GetColumnText(ObjectNumber connection, int index)
{
    Connection *c = connections.Get(connection);
    if (!c) {
        NoConnection();
        return {};
    }
    std::lock_guard<std::recursive_timed_mutex> guard(c->lock);
    if (!c->query || !c->hasRow || index < 0 || index >= sqlite3_column_count(c->query))
        return {};
    return ColumnText(c->query, index);
}

QString GetColumnText(ObjectNumber connection, int index, qsizetype maximumLength, bool *cut)
{
    bool wasCut = false;
    QString result;
    Connection *c = connections.Get(connection);
    if (!c) {
        NoConnection();
    } else {
        std::lock_guard<std::recursive_timed_mutex> guard(c->lock);
        if (c->query && c->hasRow && index >= 0 && index < sqlite3_column_count(c->query))
            result = ColumnTextPrefix(c->query, index, maximumLength, wasCut);
    }
    if (cut)
        *cut = wasCut;
    return result;
}

int EndDatabaseQuery(ObjectNumber connection)
{
    Connection *c = connections.Get(connection);
    if (!c) {
        NoConnection();
        return 0;
    }
    std::lock_guard<std::recursive_timed_mutex> guard(c->lock);
    const bool failed = c->fetchFailed;
    if (failed)
        Failed(c->fetchError, c->fetchErrorCode);
    c->DropQuery();
    return failed ? 0 : 1;
}

QString GetDatabaseError()
{
    return lastError;
}

int GetDatabaseErrorCode()
{
    return lastErrorCode;
}

bool IsDuplicateError()
{
    return lastErrorCode == SQLITE_CONSTRAINT_UNIQUE;
}

bool IsConstraintError()
{
    return (lastErrorCode & 0xff) == SQLITE_CONSTRAINT;
}
