// A Meal-Master file whose ingredient lines leave the standard columns: its
// recipes are stored whole, the error log names them, and the file is not
// taken for one read cleanly, so neither import deletes it.
#include "ProgramSupport.h"

#include "Modules/Database/Database.h"
#include "Modules/Import/Import.h"

#include <gtest/gtest.h>

using TestSupport::ProgramRun;

namespace {

TEST(MealMasterColumns, LinesReadOutsideTheColumnsAreLoggedAndKeepTheFile)
{
    ProgramRun run;
    ASSERT_EQ(run.started, 1);
    run.Pump();
    const QString path = run.folder.File("own-columns.mmf");
    ASSERT_TRUE(TestSupport::WriteBytes(path, TestSupport::ReadFixture("import/mealmaster/own-columns.mmf")));

    const ImportFileResult r = ImportRecipeFile(path, MealMasterPattern);
    EXPECT_EQ(r.stored, 2);
    EXPECT_EQ(r.readerWarnings, 2);
    EXPECT_FALSE(ImportFileReadCleanly(r));
    EXPECT_EQ(CountRecords("SELECT Ingredients FROM Recipes WHERE Title = 'Butter Cake'"),
              "2~tbsp~butter|3~large~eggs|1~pkg.~vanilla sugar|1~c~flour|");
    const QString log = QString::fromUtf8(TestSupport::ReadBytes(ErrorLogFile));
    EXPECT_TRUE(log.contains("own-columns.mmf: Line 7: recipe \"Pancakes\" has 4 ingredient lines outside the "
                             "standard columns"));
    EXPECT_TRUE(log.contains("own-columns.mmf: Line 24: recipe \"Butter Cake\" has 3 ingredient lines outside the "
                             "standard columns"));

    // The same recipes in the standard columns read cleanly.
    const QString standard = run.folder.File("standard.mmf");
    ASSERT_TRUE(TestSupport::WriteBytes(
        standard, "MMMMM----- Recipe via Meal-Master (tm) v8.05\n      Title: Plain Cake\n Categories: Cakes\n"
                  "      Yield: 1 cake\n\n      2 tb butter\n      3 lg eggs\n      1 c  flour\n\n  Bake.\nMMMMM\n"));
    const ImportFileResult clean = ImportRecipeFile(standard, MealMasterPattern);
    EXPECT_EQ(clean.stored, 1);
    EXPECT_EQ(clean.readerWarnings, 0);
    EXPECT_TRUE(ImportFileReadCleanly(clean));
}

} // namespace
