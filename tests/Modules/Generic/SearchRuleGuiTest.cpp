// Every search of the program treats its text alike: "%" and "_" are LIKE
// wildcards, and quotes or SQL in the text never leave the value.
#include "RecipeListSupport.h"

#include "Modules/Database/Database.h"
#include "Modules/Export/Export.h"
#include "Modules/Generic/Generic.h"
#include "Modules/Transfer/Transfer.h"
#include "Modules/Utility/AdvancedFind.h"
#include "Modules/Utility/Utility.h"

#include <gtest/gtest.h>

using namespace TestSupport;

namespace {

constexpr int TitleField = 3; // row of FieldNameTable

QStringList TitlesOf(const QString &sql, const QStringList &values = {})
{
    QStringList titles;
    if (!RunDatabaseQueryWithValues(RecipeDatabase, sql, values))
        return {"<failed: " + GetDatabaseError() + ">"};
    while (FetchNextRow(RecipeDatabase))
        titles << GetColumnText(RecipeDatabase, 2);
    EndDatabaseQuery(RecipeDatabase);
    titles.sort();
    return titles;
}

QStringList QuickSearch(ProgramRun &run, const QString &type, const QString &text)
{
    SetGadgetState(QuickSearchType, TableRows(SearchTypeTable).indexOf(type));
    SetGadgetText(QuickSearchText, text);
    run.Send(MenuEvent, MainWindow, 0, QuickSearchShortcut);
    Settle(run);
    QStringList titles = ListTitles();
    titles.sort();
    return titles;
}

QStringList AdvancedFind(const QString &type, const QString &text)
{
    AdvancedFindChoices choices;
    choices.searchType = type;
    choices.field = TitleField;
    choices.text = text;
    choices.ascending = true;
    const AdvancedFindQuery q = BuildAdvancedFindQuery(choices);
    return TitlesOf(q.sql, q.values);
}

TEST(SearchRule, EverySearchTakesWildcardsAndKeepsItsTextAValue)
{
    ProgramRun run;
    ASSERT_EQ(run.started, 1);
    for (const char *t : {"Mom's pie", "50% rye", "50 rye", "a_b cake", "axb cake", "semi;colon", "back\\slash"})
        InsertRecipe({t});
    // The transfer searches an attached file: here the program's own.
    ASSERT_TRUE(RunDatabaseUpdateWithValues(RecipeDatabase, "ATTACH DATABASE ? AS RemoteDatabase",
                                            {run.folder.File("Database/Skillet_Binder_v1.40b.sqlite")}));

    const struct {
        const char *type;
        QString text;
        QStringList titles;
    } cases[] = {
        {"Sounds like", "%", {"50 rye", "50% rye", "Mom's pie", "a_b cake", "axb cake", "back\\slash", "semi;colon"}},
        {"Starts with", "50%", {"50 rye", "50% rye"}},
        {"Sounds like", "_b", {"a_b cake", "axb cake"}},
        {"Ends with", "_", {"50 rye", "50% rye", "Mom's pie", "a_b cake", "axb cake", "back\\slash", "semi;colon"}},
        {"Sounds like", "'s", {"Mom's pie"}},
        {"Sounds like", "\\", {"back\\slash"}},
        {"Equal to", "semi;colon", {"semi;colon"}},
        {"Equal to", "50% rye", {"50% rye"}},
        {"Equal to", "x' OR '1'='1", {}},
        {"Sounds like", "x%' OR Title LIKE '%", {}},
        {"Equal to", "x'); DROP TABLE Recipes; --", {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(QString(c.type + QString(" ") + c.text).toStdString());
        EXPECT_EQ(QuickSearch(run, c.type, c.text), c.titles) << "quick search";
        EXPECT_EQ(AdvancedFind(c.type, c.text), c.titles) << "advanced find";
        EXPECT_EQ(TitlesOf(TransferListQuery(c.type, c.text, 0, 0, 500)), c.titles) << "transfer";
        EXPECT_EQ(TitlesOf(ExportRecipesQuery(c.type, "Title", c.text, 0)), c.titles) << "export";
    }
    EXPECT_EQ(CountRecords("SELECT COUNT(*) FROM Recipes"), "7");
}

} // namespace
