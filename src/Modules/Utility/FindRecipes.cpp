// The recipe-list loader. A load is requested on the interface thread (the
// SQL is built from the quick search there), its query runs on the worker
// thread ListThread, which copies the rows into memory and touches no
// widget, and the main loop applies the rows to the list.
#include "Modules/Custom/Custom.h"
#include "Modules/Utility/Utility.h"
#include "SkilletBinder_Constants.h"
#include "SkilletBinder_MyDeclarations.h"
#include "Toolkit/Database.h"
#include "Toolkit/Events.h"
#include "Toolkit/Gadgets.h"
#include "Toolkit/Threads.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QList>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <utility>

namespace {

struct LoadResult {
    quint64 generation = 0;
    LoadReport report = LoadReport::List;
    InfoBarReport outcome; // what the bar showed when the load was asked for
    QString sql;
    RecipeListRows read;
};

const RecipeListFill MainRecipeList = {RecipeList, "FindRecipes()", ClearMainFormRecipeData, nullptr};

// Interface thread only.
bool loadRunning = false;
bool oneMoreLoad = false;
LoadReport oneMoreReport = LoadReport::List;
InfoBarReport oneMoreOutcome;
QDeadlineTimer oneMoreDeadline;
quint64 lastGeneration = 0;
quint64 appliedGeneration = 0;

// The hand-over from the worker to the interface thread.
std::mutex slotMutex;
std::condition_variable slotFilled;
std::optional<LoadResult> slot;

// The statement for the controls and options as they are now; the first
// load after start-up is used up by it.
QString TakeRecipeListQuery()
{
    const QString sql = RecipeListQuery(GetGadgetText(QuickSearchType), GetGadgetText(QuickSearchText),
                                        LastDisplayMode, QueryReturnLimit, QueryReturnSize, FirstFillDone);
    FirstFillDone = 1;
    return sql;
}

// Runs the query and copies the rows. Safe on any thread: it touches no
// widget and no global, and the connection is locked while the query is open.
LoadResult RunLoad(ObjectNumber database, const QString &sql, quint64 generation)
{
    LoadResult result;
    result.generation = generation;
    result.sql = sql;
    result.read = ReadRecipeListRows(database, sql);
    return result;
}

void ApplyLoadResult(const LoadResult &result)
{
    // A command that asked for the load keeps its outcome on the bar: the
    // statement is not shown over it, and the outcome comes back after the
    // recipe that the selection shows.
    const bool keep = result.report == LoadReport::KeepOutcome;
    if (!keep)
        SetInfoBarArea("Headings", "Info", result.sql, "");
    FillRecipeList(MainRecipeList, result.read, keep ? &result.outcome : nullptr);
}

void HandOver(LoadResult result)
{
    {
        std::lock_guard<std::mutex> lock(slotMutex);
        slot = std::move(result);
    }
    slotFilled.notify_all();
    PostEvent(RecipeListLoadedEvent, 0);
}

} // namespace

void FindRecipes(qintptr)
{
    const QString sql = TakeRecipeListQuery();
    const quint64 generation = ++lastGeneration;
    const LoadResult result = RunLoad(RecipeDatabase, sql, generation);
    // A worker's result of an earlier request is older than this one.
    appliedGeneration = generation;
    ApplyLoadResult(result);
}

namespace {

// deadline: when the wait time of the work that asked for the load runs
// out; the load waits for another program's lock no longer than that.
void StartLoad(LoadReport report, const InfoBarReport &outcome, QDeadlineTimer deadline)
{
    if (loadRunning) {
        oneMoreLoad = true;
        oneMoreReport = report; // the latest request has the last word
        oneMoreOutcome = outcome;
        oneMoreDeadline = deadline;
        return;
    }
    const QString sql = TakeRecipeListQuery();
    const quint64 generation = ++lastGeneration;
    const ObjectNumber database = RecipeDatabase;
    loadRunning = true;
    const auto load = [sql, generation, database, report, outcome, deadline](qintptr) {
        StartDatabaseWaitBudget(deadline);
        LoadResult result = RunLoad(database, sql, generation);
        result.report = report;
        result.outcome = outcome;
        HandOver(std::move(result));
    };
    ListThread = StartThread(load, 0);
    if (!ListThread)
        load(0); // no thread to be had: load here
}

} // namespace

void StartRecipeListLoad(LoadReport report)
{
    // A command reports its outcome before it asks for the load. A command
    // that waited for another program's lock has used up its wait: the
    // load waits only for what is left of it, so the two together end
    // within one wait time.
    StartLoad(report, ShownInfoBarReport(), DatabaseWaitDeadline());
}

bool RecipeListLoadRunning()
{
    return loadRunning;
}

void ApplyRecipeListLoad()
{
    if (!loadRunning)
        return;
    std::optional<LoadResult> result;
    {
        std::lock_guard<std::mutex> lock(slotMutex);
        result.swap(slot);
    }
    if (!result)
        return;
    WaitForThread(ListThread); // it has handed over and is ending
    ListThread = 0;
    loadRunning = false;
    if (result->generation > appliedGeneration) {
        appliedGeneration = result->generation;
        ApplyLoadResult(*result);
    }
    if (oneMoreLoad) {
        oneMoreLoad = false;
        StartLoad(oneMoreReport, oneMoreOutcome, oneMoreDeadline);
    }
}

void WaitForRecipeListLoad()
{
    while (loadRunning) {
        // Waiting for a load that waits for another program's lock is
        // waiting for that lock: it uses up this thread's wait time too, so
        // the command that waits here does not wait for the lock again.
        // What the user gives meanwhile is dropped, as in a wait of its own.
        const bool lockWait = DatabaseWaitGoingOn();
        if (lockWait)
            CountDatabaseWait();
        // Keep the windows painting while the query runs.
        if (lockWait)
            RepaintDroppingInput();
        else if (QCoreApplication::instance())
            QCoreApplication::processEvents();
        {
            std::unique_lock<std::mutex> lock(slotMutex);
            slotFilled.wait_for(lock, std::chrono::milliseconds(10), [] { return slot.has_value(); });
        }
        ApplyRecipeListLoad();
    }
}
