// Import benchmark: reads recipe files through the same readers and store
// as the Import command, headless, into a database, and compares the rate
// with plain SQLite inserts of the same rows.
//
//   import --generate N [--line-ends crlf|lf|cr] [--format mmf|mx2|fdx|recipeml|sbxml]
//          [--command [--counter]] [--db PATH] [--progress] [--keep PATH]
//   import --format mmf|mxp|nyc|mx2|fdx|recipeml|sbxml [--db PATH] [--progress] FILE...
//   import --long line [--megabytes M] [--format mmf|mxp|nyc] [--db PATH]
//   import --long field [--megabytes M] [--format mmf|mxp|nyc|mx2|fdx|recipeml|sbxml] [--db PATH]
//   import --long references|breaks|comments [--megabytes M] [--format mx2|fdx|recipeml|sbxml] [--db PATH]
//
// --long writes one recipe far longer than the store keeps, so the peak
// memory shows whether a reader holds the long line or field whole. With
// line, a recipe of the usual size comes first, then one whose direction is
// one line of M megabytes (300 by default) without a line end: it runs to
// the end of the file, and no recipe follows it. With field, the long
// direction is M megabytes of ordinary lines between two usual recipes; in
// the XML formats the first recipe's field is one element's text of M
// megabytes, and 1,000 usual recipes follow it. The XML formats also have
// references, breaks and comments, the markup a value cutter must pass in
// time linear in its length: after the first of 1,000 usual recipes, one
// recipe with an attribute value of M megabytes of references («&amp;» and
// a character reference with many leading zeros) or of short lines ("a",
// CR, LF); or M megabytes of empty comments, then one comment as long.
// Small sizes (--megabytes 4) are enough to tell a build that rescans.
//
// After the import it times the reader alone on the same files read from
// memory (no store), so a reader that is not linear in the file shows.
//
// --command runs the Import command itself instead: the program started in a
// scratch folder (offscreen), the file chosen in its dialog, each recipe
// appended to the recipe list, or shown in the progress window with
// --counter.
//
// --keep PATH writes the generated file there and leaves it, so that another
// build can import the same file (import --format F PATH).
//
// --progress writes "stored N" on standard output as each recipe row is
// inserted, so a test can kill the run at a known point of the import.
#include "LongTextGenerator.h"
#include "MealMasterGenerator.h"
#include "XmlGenerators.h"

#include "Modules/Database/Database.h"
#include "Modules/Import/Import.h"
#include "Modules/Setup/Setup.h"
#include "SkilletBinder.h"
#include "SkilletBinder_MyDeclarations.h"
#include "Toolkit/Dialogs.h"
#include "Toolkit/Gadgets.h"
#include "Toolkit/Text.h"
#include "SkilletBinder_Constants.h"
#include "Modules/Utility/Utility.h"
#include "Toolkit/Database.h"
#include "Toolkit/DatabaseInternal.h"
#include "Toolkit/Dates.h"
#include "Toolkit/Files.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>

#include <sqlite3.h>
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <limits>
#include <cstdio>

namespace {

int Usage()
{
    std::fprintf(stderr, "usage: import --generate N [--line-ends crlf|lf|cr] [--format mmf|mx2|fdx|recipeml|sbxml]\n"
                         "              [--command [--counter]] [--db PATH] [--progress] [--keep PATH]\n"
                         "       import --format mmf|mxp|nyc|mx2|fdx|recipeml|sbxml [--db PATH] [--progress] FILE...\n"
                         "       import --long line [--megabytes M] [--format mmf|mxp|nyc] [--db PATH]\n"
                         "       import --long field [--megabytes M] [--format mmf|mxp|nyc|mx2|fdx|recipeml|sbxml]\n"
                         "              [--db PATH]\n"
                         "       import --long references|breaks|comments [--megabytes M] [--format mx2|fdx|recipeml|sbxml]\n"
                         "              [--db PATH]\n"
                         "--long line: a usual recipe, then one whose direction is one line of M megabytes\n"
                         "(300 by default) without a line end, so no recipe follows it; --long field: the\n"
                         "long direction between two usual recipes (XML: 1,000 usual recipes follow it);\n"
                         "--long references|breaks: after a usual recipe, one whose attribute value is M megabytes\n"
                         "of references or of short lines; --long comments: M megabytes of empty comments, then\n"
                         "one comment as long (999 usual recipes follow either);\n"
                         "--keep PATH: the generated file (--generate, --long) is written there and kept\n");
    return 2;
}

// User and system time of the process, in seconds.
double CpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec)
           + double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

double PeakRssMb()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0;
}

// Inserts every stored recipe again, one bound row at a time in one
// transaction, into a fresh table of the same schema in a database with the
// program's settings; returns rows per
// second counting only the insert calls.
double PlainInsertRate(const QString &sourceFile, const QString &targetFile, qint64 *rows)
{
    sqlite3 *source = nullptr;
    sqlite3 *target = nullptr;
    *rows = 0;
    if (sqlite3_open_v2(sourceFile.toUtf8().constData(), &source, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK
        || sqlite3_open_v2(targetFile.toUtf8().constData(), &target, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                           nullptr) != SQLITE_OK) {
        sqlite3_close(source);
        sqlite3_close(target);
        return 0;
    }
    // The same database settings as the program's own file.
    ApplyConnectionSettings(target);
    sqlite3_exec(target, "PRAGMA auto_vacuum = FULL", nullptr, nullptr, nullptr);
    sqlite3_exec(target,
                 "CREATE TABLE Recipes(Version TEXT, Owner TEXT, Title TEXT, Categories TEXT, Serves TEXT, "
                 "Source TEXT, Ingredients TEXT, Instructions TEXT, PictureName TEXT, LastUpdate TEXT, Favourite TEXT, "
                 "Deleted TEXT, Record INTEGER PRIMARY KEY AUTOINCREMENT, "
                 "UNIQUE(Title,Categories,Ingredients,Instructions) ON CONFLICT FAIL)",
                 nullptr, nullptr, nullptr);
    sqlite3_exec(target, "CREATE INDEX RecipesTitle ON Recipes(Title)", nullptr, nullptr, nullptr);
    sqlite3_stmt *read = nullptr;
    sqlite3_stmt *insert = nullptr;
    sqlite3_prepare_v2(source,
                       "SELECT Version, Owner, Title, Categories, Serves, Source, Ingredients, Instructions, "
                       "PictureName, LastUpdate, Favourite, Deleted FROM Recipes ORDER BY Record",
                       -1, &read, nullptr);
    sqlite3_prepare_v2(target,
                       "INSERT INTO Recipes(Version, Owner, Title, Categories, Serves, Source, Ingredients, "
                       "Instructions, PictureName, LastUpdate, Favourite, Deleted) VALUES(?,?,?,?,?,?,?,?,?,?,?,?)",
                       -1, &insert, nullptr);
    using Clock = std::chrono::steady_clock;
    Clock::duration spent{};
    auto t0 = Clock::now();
    sqlite3_exec(target, "BEGIN", nullptr, nullptr, nullptr);
    spent += Clock::now() - t0;
    while (read && insert && sqlite3_step(read) == SQLITE_ROW) {
        t0 = Clock::now();
        for (int i = 0; i < 12; ++i)
            sqlite3_bind_text(insert, i + 1, reinterpret_cast<const char *>(sqlite3_column_text(read, i)),
                              sqlite3_column_bytes(read, i), SQLITE_TRANSIENT);
        sqlite3_step(insert);
        sqlite3_reset(insert);
        spent += Clock::now() - t0;
        ++*rows;
    }
    t0 = Clock::now();
    sqlite3_exec(target, "COMMIT", nullptr, nullptr, nullptr);
    spent += Clock::now() - t0;
    sqlite3_finalize(read);
    sqlite3_finalize(insert);
    sqlite3_close(source);
    sqlite3_close(target);
    const double seconds = std::chrono::duration<double>(spent).count();
    return seconds > 0 ? double(*rows) / seconds : 0;
}

// The Import command as the user runs it, on the generated file.
int RunCommand(const QString &file, int pattern, bool counter)
{
    QTemporaryDir base;
    const QString previous = QDir::currentPath();
    QDir::setCurrent(base.path());
    ScriptedDialogs dialogs;
    if (!StartUp())
        return 1;
    WaitForRecipeListLoad();
    ShowImportCounter = counter ? 1 : 0;
    dialogs.files.append({{file}, pattern});

    ::sync();
    const double cpu0 = CpuSeconds();
    QElapsedTimer timer;
    timer.start();
    ImportRecipes();
    const double seconds = double(timer.nsecsElapsed()) / 1e9;
    const double cpu = CpuSeconds() - cpu0;
    const qint64 stored = ParseInteger(CountRecords("SELECT COUNT(Record) AS totalrecs FROM recipes"));
    std::printf("command=%s recipes=%lld seconds=%.3f cpu_seconds=%.3f recipes_per_s=%.0f peak_rss_mb=%.1f\n",
                counter ? "counter" : "list", static_cast<long long>(stored), seconds, cpu,
                seconds > 0 ? double(stored) / seconds : 0, PeakRssMb());
    ShutDown();
    EndProgram();
    QDir::setCurrent(previous);
    return 0;
}

// Counts the rows inserted into Recipes on every connection the program
// opens, written out unbuffered as they happen.
void ReportInsert(void *, int operation, const char *, const char *table, sqlite3_int64)
{
    static long long inserted = 0;
    if (operation != SQLITE_INSERT || sqlite3_stricmp(table, "Recipes") != 0)
        return;
    char line[32];
    const int n = std::snprintf(line, sizeof line, "stored %lld\n", ++inserted);
    [[maybe_unused]] const ssize_t written = ::write(STDOUT_FILENO, line, size_t(n));
}

int WatchInserts(sqlite3 *db, char **, const sqlite3_api_routines *)
{
    sqlite3_update_hook(db, ReportInsert, nullptr);
    return SQLITE_OK;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);

    int generate = 0;
    QString format;
    QString dbPath;
    QString keep; // where a generated file stays, to be read by another build
    QString lineEnds = "crlf";
    bool progress = false;
    QStringList files;
    bool command = false, counter = false;
    QString longKind;
    qint64 megabytes = 300;
    while (!args.isEmpty()) {
        const QString a = args.takeFirst();
        if (a == "--generate" && !args.isEmpty())
            generate = args.takeFirst().toInt();
        else if (a == "--format" && !args.isEmpty())
            format = args.takeFirst();
        else if (a == "--db" && !args.isEmpty())
            dbPath = args.takeFirst();
        else if (a == "--keep" && !args.isEmpty())
            keep = args.takeFirst();
        else if (a == "--line-ends" && !args.isEmpty())
            lineEnds = args.takeFirst();
        else if (a == "--long" && !args.isEmpty())
            longKind = args.takeFirst();
        else if (a == "--megabytes" && !args.isEmpty())
            megabytes = args.takeFirst().toLongLong();
        else if (a == "--command")
            command = true;
        else if (a == "--counter")
            counter = true;
        else if (a == "--progress")
            progress = true;
        else if (a.startsWith("--"))
            return Usage();
        else
            files << a;
    }
    const QMap<QString, int> patterns = {{"fdx", 0},   {"mxp", 1},   {"mx2", 2},     {"mmf", 3},
                                         {"nyc", 4},   {"sbxml", 5}, {"recipeml", 6}};
    const QMap<QString, QByteArray> lineEndBytes = {{"crlf", "\r\n"}, {"lf", "\n"}, {"cr", "\r"}};
    if (!lineEndBytes.contains(lineEnds))
        return Usage();
    if (!longKind.isEmpty()) {
        if (format.isEmpty())
            format = "mmf";
        if (generate > 0 || command || !files.isEmpty())
            return Usage();
    } else if (generate > 0) {
        if (format.isEmpty())
            format = "mmf";
        if (format != "mmf" && format != "mx2" && format != "fdx" && format != "recipeml" && format != "sbxml")
            return Usage();
        files.clear();
    } else if (!patterns.contains(format) || files.isEmpty()) {
        return Usage();
    }

    QTemporaryDir scratch;
    if (!longKind.isEmpty()) {
        const QString generated = keep.isEmpty() ? scratch.filePath("long-" + longKind + "." + format) : keep;
        const bool xml = format == "mx2" || format == "fdx" || format == "recipeml" || format == "sbxml";
        if (!(xml ? WriteXmlRecipes(generated, format, 1000, megabytes << 20, longKind)
                  : WriteLongTextFile(generated, format, longKind, megabytes)))
            return Usage();
        files << generated;
    } else if (generate > 0) {
        const QString generated = keep.isEmpty() ? scratch.filePath("generated." + format) : keep;
        const bool written = format == "mmf" ? WriteMealMasterRecipes(generated, generate, lineEndBytes.value(lineEnds))
                                             : WriteXmlRecipes(generated, format, generate);
        if (!written) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(generated));
            return 1;
        }
        files << generated;
    }
    if (command) {
        if (generate <= 0)
            return Usage();
        return RunCommand(files.first(), patterns.value(format), counter);
    }

    // The program's own start-up for what the store needs.
    DatabaseFile = dbPath.isEmpty() ? scratch.filePath("bench.sqlite") : QFileInfo(dbPath).absoluteFilePath();
    TodayDate = FormatDateText("%dd/%mm/%yyyy", GetCurrentDate());
    RegisterSqliteDriver();
    if (progress)
        sqlite3_auto_extension(reinterpret_cast<void (*)()>(WatchInserts));
    OpenSystemDatabase();
    sqlite3_reset_auto_extension(); // the plain inserts are not counted
    if (!RecipeDatabase)
        return 1;
    ReadProgramOptions();
    // Pictures carried by the files go into a folder of the run's own.
    PicturesDirectory = scratch.filePath("Pictures") + "/";
    QDir().mkpath(PicturesDirectory);

    // Both timed runs start with nothing waiting to be written back, so the
    // writes of one do not slow the other.
    ::sync();
    qint64 stored = 0;
    const double cpu0 = CpuSeconds();
    QElapsedTimer timer;
    timer.start();
    for (const QString &file : files) {
        const ImportFileResult r = ImportRecipeFile(file, patterns.value(format));
        stored += r.stored;
        // Why a file was not read: a pipe, a device or a folder is refused.
        const QString why = r.opened ? QString() : WhyFileCannotBeRead(file);
        std::printf("%s: bytes=%lld stored=%d duplicates=%d failed=%d skipped=%d%s%s\n",
                    qPrintable(QFileInfo(file).fileName()), static_cast<long long>(QFileInfo(file).size()), r.stored,
                    r.duplicates, r.failed, r.skipped, r.damaged ? " damaged" : "",
                    r.opened ? "" : qPrintable(" (not opened" + (why.isEmpty() ? QString() : ": " + why) + ")"));
    }
    const double seconds = double(timer.nsecsElapsed()) / 1e9;
    const double cpu = CpuSeconds() - cpu0;
    const double importPeak = PeakRssMb();
    CloseAllDatabases();

    ::sync();
    qint64 plainRows = 0;
    const double plain = PlainInsertRate(DatabaseFile, scratch.filePath("plain.sqlite"), &plainRows);
    const double rate = seconds > 0 ? double(stored) / seconds : 0;
    std::printf("recipes=%lld seconds=%.3f cpu_seconds=%.3f recipes_per_s=%.0f plain_insert_per_s=%.0f ratio=%.2f "
                "peak_rss_mb=%.1f\n",
                static_cast<long long>(stored), seconds, cpu, rate, plain, plain > 0 ? rate / plain : 0, importPeak);

    // The reader alone from memory, after the figures above so that holding
    // the whole file does not count in their peak memory.
    qint64 read = 0;
    QElapsedTimer readTimer;
    double readSeconds = 0;
    for (const QString &file : files) {
        // Read as the import reads: a plain file only, or nothing.
        QByteArray bytes;
        if (!ReadWholeFile(file, std::numeric_limits<qint64>::max(), bytes))
            continue;
        ImportReadReport report;
        readTimer.start();
        ReadImportBytes(ImportPatterns[patterns.value(format)], bytes, [&](RecipeRecordType &) { ++read; }, report);
        readSeconds += double(readTimer.nsecsElapsed()) / 1e9;
    }
    std::printf("reader_from_memory: recipes=%lld seconds=%.3f\n", static_cast<long long>(read), readSeconds);
    return 0;
}
