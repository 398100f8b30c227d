// The recipe-list loader. A load is requested on the interface thread (the
// SQL is built from the quick search there), its query runs on the worker
// thread ListThread, which copies the rows into memory and touches no
// widget, and the main loop applies the rows to the list.
#include "Modules/Custom/Custom.h"
#include "Modules/Database/Database.h"
#include "Modules/Generic/Generic.h"
#include "Modules/Utility/Utility.h"
#include "SkilletBinder_Constants.h"
#include "SkilletBinder_MyDeclarations.h"
#include "Toolkit/Database.h"
#include "Toolkit/Events.h"
#include "Toolkit/Gadgets.h"
#include "Toolkit/Pictures.h"
#include "Toolkit/Text.h"
#include "Toolkit/Threads.h"

#include <QCoreApplication>
#include <QList>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <utility>

namespace {

constexpr int MaximumListRows = 500;
// The most of a title a list row shows.
constexpr qsizetype ListTitleLength = 1000;

// Columns of "SELECT *" on Recipes that the list shows.
constexpr int TitleColumn = 2;
constexpr int FavouriteColumn = 10;
constexpr int DeletedColumn = 11;
constexpr int RecordNumberColumn = 12;

struct LoadedRow {
    QString title;
    QString favourite;
    QString deleted;
    QString record;
};

struct LoadResult {
    quint64 generation = 0;
    LoadReport report = LoadReport::List;
    InfoBarReport outcome; // what the bar showed when the load was asked for
    QString sql;
    bool failed = false;
    QString error;
    QList<LoadedRow> rows;
    // Reading stopped on an error (a damaged file) after the rows kept.
    bool readFailed = false;
};

// Interface thread only.
bool loadRunning = false;
bool oneMoreLoad = false;
LoadReport oneMoreReport = LoadReport::List;
InfoBarReport oneMoreOutcome;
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
    if (!RunDatabaseQuery(database, sql)) {
        result.failed = true;
        result.error = GetDatabaseError();
        return result;
    }
    while (result.rows.size() < MaximumListRows && FetchNextRow(database)) {
        // A title is read cut: a damaged file may hold one of any length.
        result.rows.append({GetColumnText(database, TitleColumn, MaximumFieldLength, nullptr),
                            GetColumnText(database, FavouriteColumn),
                            GetColumnText(database, DeletedColumn), GetColumnText(database, RecordNumberColumn)});
    }
    if (!EndDatabaseQuery(database)) {
        result.readFailed = true;
        result.error = GetDatabaseError();
    }
    return result;
}

void ApplyLoadResult(const LoadResult &result)
{
    // A command that asked for the load keeps its outcome on the bar: the
    // statement is not shown over it, and the outcome comes back after the
    // recipe that the selection below shows.
    const bool keep = result.report == LoadReport::KeepOutcome;
    if (CountGadgetItems(RecipeList) > 0)
        ClearGadgetItems(RecipeList);
    if (!keep)
        SetInfoBarArea("Headings", "Info", result.sql, "");
    if (result.failed) {
        SetInfoBarArea("Headings", "Error", "The database query failed. " + result.error, "FindRecipes()");
        return;
    }

    // One repaint for the whole fill, not one per row.
    const bool repaint = PauseGadgetRepaint(RecipeList);
    for (const LoadedRow &row : result.rows)
        AddRecipeListRow(RecipeList, row.title, row.favourite, row.deleted, row.record);
    if (repaint)
        ResumeGadgetRepaint(RecipeList);

    const int n = int(result.rows.size());
    SetInfoBarArea("Recipes", "", QString::number(n), "");
    if (n != 0) {
        // Reported as a change: the main loop then shows the recipe.
        SetGadgetState(RecipeList, 0);
        SetGadgetItemState(RecipeList, 0, ItemStateSelected);
    } else {
        ClearMainFormRecipeData();
    }
    if (keep)
        PostInfoBarOutcome(result.outcome);
    if (result.readFailed) {
        // The rows before a damaged part are listed, never as all there is;
        // the error stays on the bar after the recipe the selection shows.
        const QString message =
            "The database query failed after " + QString::number(n) + " recipes. " + result.error;
        SetInfoBarArea("Headings", "Error", message, "FindRecipes()");
        PostInfoBarOutcome({"Error", message});
    }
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

ObjectNumber RecipeListIcon(const QString &favourite, const QString &deleted)
{
    if (deleted == QLatin1String("1") && (favourite == QLatin1String("0") || favourite == QLatin1String("1")))
        return DeletedRecipeIcon;
    if (deleted == QLatin1String("0") && favourite == QLatin1String("1"))
        return FavouriteRecipeIcon;
    return NormalRecipeIcon;
}

int NextRecipeRowColour()
{
    if (RowColourToggle == 1) {
        RowColourToggle = 0;
        return 0xD4D4D4;
    }
    RowColourToggle = 1;
    return 0xC1C1C1;
}

void AddRecipeListRow(int gadget, const QString &title, const QString &favourite, const QString &deleted,
                      const QString &record)
{
    // The title goes into its cell on its own: a title stored with a line
    // break (by an older version) must not push text into the hidden cells.
    AddGadgetImageItem(gadget, -1, "\n" + favourite + "\n" + deleted + "\n" + record,
                       GetImageHandle(RecipeListIcon(favourite, deleted)));
    const int row = CountGadgetItems(gadget) - 1;
    // A row shows one line of a title: a longer text never fits and would
    // slow every repaint of the list.
    QString shown = OneLineText(KillQuote(title));
    if (shown.size() > ListTitleLength)
        shown = shown.left(ListTitleLength) + QChar(0x2026);
    SetGadgetItemText(gadget, row, shown, 0);
    SetGadgetItemValue(gadget, row, ParseInteger(deleted));
    SetGadgetItemColour(gadget, row, ColourKindBackground, NextRecipeRowColour());
}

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

void StartLoad(LoadReport report, const InfoBarReport &outcome)
{
    if (loadRunning) {
        oneMoreLoad = true;
        oneMoreReport = report; // the latest request has the last word
        oneMoreOutcome = outcome;
        return;
    }
    const QString sql = TakeRecipeListQuery();
    const quint64 generation = ++lastGeneration;
    const ObjectNumber database = RecipeDatabase;
    loadRunning = true;
    const auto load = [sql, generation, database, report, outcome](qintptr) {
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
    // A command reports its outcome before it asks for the load.
    StartLoad(report, ShownInfoBarReport());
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
        StartLoad(oneMoreReport, oneMoreOutcome);
    }
}

void WaitForRecipeListLoad()
{
    while (loadRunning) {
        // Keep the windows painting while the query runs.
        if (QCoreApplication::instance())
            QCoreApplication::processEvents();
        {
            std::unique_lock<std::mutex> lock(slotMutex);
            slotFilled.wait_for(lock, std::chrono::milliseconds(10), [] { return slot.has_value(); });
        }
        ApplyRecipeListLoad();
    }
}
