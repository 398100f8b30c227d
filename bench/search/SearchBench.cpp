// Search benchmark: fills a database with generated recipes, then times the
// start-up database work (open, count, first list) with the file evicted
// from the operating system's cache and again warm, and every quick-search
// type with a matching and a non-matching text: the query alone, and query
// and apply (the recipe list filled and painted) as the program does them.
//
//   search [--recipes N] [--db PATH]
//
// With --db the database is kept, and used again when it already holds N
// recipes.
#include "Modules/Database/Database.h"
#include "Modules/Setup/Setup.h"
#include "Modules/Utility/Utility.h"
#include "SkilletBinder.h"
#include "SkilletBinder_Constants.h"
#include "SkilletBinder_MyDeclarations.h"
#include "Toolkit/Database.h"
#include "Toolkit/DatabaseInternal.h"
#include "Toolkit/Dialogs.h"
#include "Toolkit/Events.h"
#include "Toolkit/Gadgets.h"
#include "Toolkit/Text.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <fcntl.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <random>
#include <vector>

namespace {

const char *const DatabaseName = "Skillet_Binder_v1.40b.sqlite";

const char *const Adjectives[] = {"Spicy", "Creamy", "Grandma's", "Quick", "Easy", "Rustic", "Golden", "Smoky",
                                  "Tangy", "Hearty", "Crispy", "Sweet", "Savory", "Baked", "Grilled", "Roasted",
                                  "Slow Cooked", "Classic", "Country", "Summer", "Winter", "Holiday", "Lemon",
                                  "Garlic", "Honey", "Herbed", "Zesty", "Buttery", "Mom's", "Old Fashioned"};
const char *const Mains[] = {"Chicken", "Beef", "Pork", "Lamb", "Salmon", "Shrimp", "Tofu", "Mushroom", "Potato",
                             "Tomato", "Spinach", "Pumpkin", "Apple", "Cherry", "Chocolate", "Banana", "Carrot",
                             "Lentil", "Bean", "Rice", "Noodle", "Cabbage", "Corn", "Zucchini", "Eggplant",
                             "Onion", "Pepper", "Ginger", "Coconut", "Almond", "Walnut", "Oat", "Cheese", "Egg",
                             "Turkey", "Duck", "Cod", "Tuna", "Crab", "Peach"};
const char *const Dishes[] = {"Soup", "Stew", "Casserole", "Pie", "Cake", "Salad", "Curry", "Bread", "Muffins",
                              "Tart", "Chili", "Roast", "Pasta", "Risotto", "Stir Fry", "Skillet", "Bake",
                              "Pudding", "Cookies", "Sandwich"};
const char *const Categories[] = {"Main dish", "Side dish", "Desserts", "Soups", "Breads", "Rice", "Poultry",
                                  "Vegetables", "Fish", "Beef", "Cakes", "Salads"};
const char *const Items[] = {"long-grain rice", "water", "butter", "all-purpose flour", "sugar", "salt",
                             "onion, finely chopped", "garlic cloves, minced", "chicken stock", "fresh parsley",
                             "lemon juice", "ground black pepper", "eggs, beaten", "milk", "baking powder"};
const char *const Sentences[] = {"Preheat the oven to 350 degrees and grease a large pan.",
                                 "Combine the dry ingredients in a bowl and mix well.",
                                 "Add the liquids slowly, stirring all the time until smooth.",
                                 "Simmer gently for twenty minutes, then season to taste.",
                                 "Serve hot with a green salad and fresh bread."};

template <typename T, std::size_t N>
const T &Pick(const T (&table)[N], std::mt19937 &rng)
{
    return table[rng() % N];
}

// Recipes of realistic sizes (a title of three or four words, eight to
// sixteen ingredient lines, eight to sixteen sentences of instructions),
// stored as the import stores them.
bool Fill(const QString &file, int n)
{
    sqlite3 *db = nullptr;
    if (sqlite3_open_v2(file.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
        return false;
    ApplyConnectionSettings(db);
    sqlite3_stmt *insert = nullptr;
    sqlite3_prepare_v2(db,
                       "INSERT INTO Recipes(Version, Owner, Title, Categories, Serves, Source, Ingredients, "
                       "Instructions, PictureName, LastUpdate, Favourite, Deleted) "
                       "VALUES('v1.40b', 'Tova Quillan', ?, ?, ?, 'MealMaster', ?, ?, '', '2013-02-24', ?, ?)",
                       -1, &insert, nullptr);
    std::mt19937 rng(4711);
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    for (int i = 0; i < n; ++i) {
        QByteArray title = QByteArray(Pick(Adjectives, rng)) + ' ' + Pick(Mains, rng) + ' ' + Pick(Dishes, rng);
        if (rng() % 4 == 0)
            title += " " + QByteArray::number(int(rng() % 200) + 1);
        const QByteArray categories = QByteArray(Pick(Categories, rng)) + ',' + Pick(Categories, rng);
        QByteArray ingredients;
        for (int k = 8 + int(rng() % 9); k > 0; --k)
            ingredients += QByteArray::number(int(rng() % 4) + 1) + "~c~" + Pick(Items, rng) + ", " + Pick(Items, rng)
                           + "|";
        QByteArray instructions;
        for (int k = 8 + int(rng() % 9); k > 0; --k)
            instructions += QByteArray(Pick(Sentences, rng)) + ' ';
        instructions += QByteArray::number(i);
        const QByteArray serves = QByteArray::number(int(rng() % 8) + 1);
        const char *favourite = rng() % 20 == 0 ? "1" : "0";
        const char *deleted = rng() % 50 == 0 ? "1" : "0";
        sqlite3_bind_text(insert, 1, title.constData(), int(title.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(insert, 2, categories.constData(), int(categories.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(insert, 3, serves.constData(), int(serves.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(insert, 4, ingredients.constData(), int(ingredients.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(insert, 5, instructions.constData(), int(instructions.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(insert, 6, favourite, 1, SQLITE_STATIC);
        sqlite3_bind_text(insert, 7, deleted, 1, SQLITE_STATIC);
        sqlite3_step(insert);
        sqlite3_reset(insert);
    }
    const bool ok = sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_finalize(insert);
    sqlite3_close(db);
    return ok;
}

// Drops the file's pages from the operating system's cache, as after a boot.
bool Evict(const QString &file)
{
    const int fd = ::open(QFile::encodeName(file).constData(), O_RDONLY);
    if (fd < 0)
        return false;
    ::fdatasync(fd);
    const bool ok = ::posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED) == 0;
    ::close(fd);
    return ok;
}

double Ms(const QElapsedTimer &timer)
{
    return double(timer.nsecsElapsed()) / 1e6;
}

// What start-up asks of the database: open it (with the table and index
// statements), read the options, count the recipes, read the first list.
double StartUpDatabaseWork(int *listed)
{
    QElapsedTimer timer;
    timer.start();
    OpenSystemDatabase();
    ReadProgramOptions();
    CountRecords("SELECT COUNT(Record) AS totalrecs FROM recipes");
    const QString sql = RecipeListQuery("Sounds like", "", 0, QueryReturnLimit, QueryReturnSize, 0);
    *listed = 0;
    if (RunDatabaseQuery(RecipeDatabase, sql)) {
        while (*listed < 500 && FetchNextRow(RecipeDatabase)) {
            for (int column : {2, 10, 11, 12})
                GetColumnText(RecipeDatabase, column);
            ++*listed;
        }
        EndDatabaseQuery(RecipeDatabase);
    }
    return Ms(timer);
}

double ThreadCpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

// The loader's query as its worker runs it: at most 500 rows copied.
double QueryOnly(const QString &sql, int *rows, double *cpu = nullptr)
{
    const double cpu0 = ThreadCpuMs();
    QElapsedTimer timer;
    timer.start();
    *rows = 0;
    if (RunDatabaseQuery(RecipeDatabase, sql)) {
        while (*rows < 500 && FetchNextRow(RecipeDatabase)) {
            for (int column : {2, 10, 11, 12})
                GetColumnText(RecipeDatabase, column);
            ++*rows;
        }
        EndDatabaseQuery(RecipeDatabase);
    }
    if (cpu)
        *cpu = ThreadCpuMs() - cpu0;
    return Ms(timer);
}

// The quick search as the user starts it: the controls set, the list
// loaded and applied, and the windows painted.
double QueryAndApply(const QString &type, const QString &text)
{
    SetGadgetText(QuickSearchType, type);
    SetGadgetText(QuickSearchText, text);
    QElapsedTimer timer;
    timer.start();
    FindRecipes(0);
    QApplication::processEvents();
    const double ms = Ms(timer);
    ClearEvents();
    return ms;
}

double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

int Usage()
{
    std::fprintf(stderr, "usage: search [--recipes N] [--db PATH]\n");
    return 2;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    int recipes = 250000;
    QString keep;
    while (!args.isEmpty()) {
        const QString a = args.takeFirst();
        if (a == "--recipes" && !args.isEmpty())
            recipes = args.takeFirst().toInt();
        else if (a == "--db" && !args.isEmpty())
            keep = QFileInfo(args.takeFirst()).absoluteFilePath();
        else
            return Usage();
    }
    if (recipes <= 0)
        return Usage();

    // The program's folder layout in a scratch folder.
    QTemporaryDir base;
    const QString previous = QDir::currentPath();
    QDir::setCurrent(base.path());
    QDir().mkpath("Database");
    const QString file = QDir(base.path()).absoluteFilePath(QString("Database/") + DatabaseName);
    ScriptedDialogs dialogs;
    RegisterSqliteDriver();

    // Fill, or use the kept database again.
    bool filled = false;
    if (!keep.isEmpty() && QFileInfo::exists(keep)) {
        DatabaseFile = keep;
        OpenSystemDatabase();
        filled = RecipeDatabase
                 && ParseInteger(CountRecords("SELECT COUNT(Record) AS totalrecs FROM recipes")) == recipes;
        CloseAllDatabases();
        RecipeDatabase = 0;
        if (!filled)
            QFile::remove(keep);
    }
    if (!filled) {
        DatabaseFile = keep.isEmpty() ? file : keep;
        OpenSystemDatabase();
        CloseAllDatabases();
        RecipeDatabase = 0;
        QElapsedTimer timer;
        timer.start();
        if (!Fill(DatabaseFile, recipes)) {
            std::fprintf(stderr, "cannot fill %s\n", qPrintable(DatabaseFile));
            return 1;
        }
        std::printf("filled %d recipes in %.1f s\n", recipes, Ms(timer) / 1000);
    }
    if (!keep.isEmpty() && keep != file) {
        QFile::remove(file);
        if (!QFile::link(keep, file) && !QFile::copy(keep, file))
            return 1;
    }
    DatabaseFile = file;
    const QString real = QFileInfo(file).canonicalFilePath();
    std::printf("database %.0f MB\n", double(QFileInfo(real).size()) / 1e6);

    // Start-up, cold and warm.
    int listed = 0;
    if (!Evict(real))
        std::fprintf(stderr, "could not evict the database from the cache\n");
    const double cold = StartUpDatabaseWork(&listed);
    CloseAllDatabases();
    RecipeDatabase = 0;
    std::vector<double> warmRuns;
    for (int i = 0; i < 3; ++i) {
        warmRuns.push_back(StartUpDatabaseWork(&listed));
        CloseAllDatabases();
        RecipeDatabase = 0;
    }
    const double warm = Median(warmRuns);
    std::printf("start-up: cold_ms=%.1f warm_ms=%.1f listed=%d\n", cold, warm, listed);

    // The quick searches, in the running program.
    if (!StartUp())
        return 1;
    WaitForRecipeListLoad();
    struct Search {
        const char *type, *matching, *nonMatching;
    };
    const Search searches[] = {
        {"Sounds like", "Lemon", "Qzxv"},
        {"Equal to", "Spicy Chicken Soup", "Qzxv"},
        {"Does not equal", "Qzxv", "Spicy Chicken Soup"},
        {"Greater than", "M", "zzzz"},
        {"Greater than or equal to", "M", "zzzz"},
        {"Less than", "M", "A"},
        {"Less than or equal to", "M", "A"},
        {"Starts with", "Spicy", "Qzxv"},
        {"Ends with", "Soup", "Qzxv"},
    };
    double worst = 0;
    QString worstType;
    for (const Search &s : searches) {
        for (const char *text : {s.matching, s.nonMatching}) {
            const QString sql = RecipeListQuery(s.type, text, 0, QueryReturnLimit, QueryReturnSize, 1);
            int rows = 0;
            QueryOnly(sql, &rows); // warms the pages it reads
            std::vector<double> query, total, cpu;
            for (int i = 0; i < 3; ++i) {
                double c = 0;
                query.push_back(QueryOnly(sql, &rows, &c));
                cpu.push_back(c);
                total.push_back(QueryAndApply(s.type, text));
            }
            const double q = Median(query), t = Median(total);
            std::printf("type=\"%s\" text=\"%s\" rows=%d query_ms=%.1f query_cpu_ms=%.1f query_and_apply_ms=%.1f\n",
                        s.type, text, rows, q, Median(cpu), t);
            if (t > worst) {
                worst = t;
                worstType = s.type;
            }
        }
    }
    ShutDown();
    EndProgram();
    QDir::setCurrent(previous);
    std::printf("recipes=%d cold_start_ms=%.0f warm_start_ms=%.0f worst_search_ms=%.0f worst_type=%s\n", recipes,
                cold, warm, worst, qPrintable(QString(worstType).replace(' ', '_')));
    return 0;
}
