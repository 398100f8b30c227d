// Importing an XML file whose first recipe has one field far longer than the
// store keeps (more than a reader holds of any element's text): that recipe
// is skipped as damaged with its warning, as any over-long field is, the one
// after it is stored, and the file is not taken as read cleanly.
#include "ProgramSupport.h"

#include "Modules/Database/Database.h"
#include "Modules/Import/Import.h"
#include "SkilletBinder_Constants.h"
#include "Toolkit/Text.h"

#include <gtest/gtest.h>

using TestSupport::ProgramRun;

namespace {

TEST(XmlLongFieldImport, TheRecipeIsSkippedAsDamagedAndTheNextStored)
{
    ProgramRun run;
    ASSERT_EQ(run.started, 1);
    run.Pump();
    const QByteArray huge = QByteArray("stir ").repeated(LongestImportedFieldText / 5 + 80000);
    const struct {
        const char *file;
        int pattern;
        QByteArray bytes;
    } files[] = {
        {"huge.mx2", MasterCook2Pattern,
         "<mx2><RcpE name=\"Huge Soup\"><DirS><DirT>" + huge + "</DirT></DirS></RcpE>"
         "<RcpE name=\"Pea Soup 1\"><DirS><DirT>Heat.</DirT></DirS></RcpE></mx2>"},
        {"huge.fdx", FoodDataExchangePattern,
         "<fdx><Recipes><Recipe Name=\"Huge Soup\"><RecipeProcedures><RecipeProcedure><ProcedureText>" + huge +
             "</ProcedureText></RecipeProcedure></RecipeProcedures></Recipe><Recipe Name=\"Pea Soup 2\">"
             "<RecipeProcedures><RecipeProcedure><ProcedureText>Heat.</ProcedureText></RecipeProcedure>"
             "</RecipeProcedures></Recipe></Recipes></fdx>"},
        {"huge.xml", RecipeMLPattern,
         "<recipeml><recipe><head><title>Huge Soup</title></head><directions><step>" + huge +
             "</step></directions></recipe><recipe><head><title>Pea Soup 3</title></head><directions>"
             "<step>Heat.</step></directions></recipe></recipeml>"},
        {"huge.sbxml", SkilletBinderPattern,
         "<SkilletBinder><RecipeItem><Title>Huge Soup</Title><Instructions>" + huge +
             "</Instructions></RecipeItem><RecipeItem><Title>Pea Soup 4</Title><Instructions>Heat."
             "</Instructions></RecipeItem></SkilletBinder>"},
    };
    for (const auto &f : files) {
        SCOPED_TRACE(f.file);
        ASSERT_TRUE(TestSupport::WriteBytes(run.folder.File(f.file), f.bytes));
        const ImportFileResult result = ImportRecipeFile(run.folder.File(f.file), f.pattern);
        EXPECT_EQ(result.stored, 1);
        EXPECT_EQ(result.skipped, 1);
        EXPECT_FALSE(ImportFileReadCleanly(result));
    }
    EXPECT_EQ(CountRecords("SELECT group_concat(Title) FROM Recipes"), "Pea Soup 1,Pea Soup 2,Pea Soup 3,Pea Soup 4");
    const QString log = QString::fromUtf8(TestSupport::ReadBytes(ErrorLogFile));
    EXPECT_EQ(log.count("The recipe \"Huge Soup\" was skipped as damaged: its Instructions is longer than " +
                        FormatInteger(MaximumFieldLength) + " characters."),
              4)
        << log.toStdString();
}

} // namespace
