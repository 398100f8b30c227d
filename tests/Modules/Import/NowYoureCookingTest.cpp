#include "Modules/Import/Import.h"

#include "ReaderTestSupport.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <random>

namespace {

using namespace ReaderTestSupport;

ReadResult Read(QByteArrayView bytes)
{
    return ReadWith(NowYoureCookingPattern, bytes);
}

const char *Start = "@@@@@ Now You're Cooking! Export Format";
const char *End = "** Exported from Now You're Cooking! v5.93 **";

QByteArray Recipe(const char *title)
{
    return Lines({Start, "", title, "", "tests", "", "1 cup rice", "", "Cook it.", "", "Yield: 2", "", End});
}

TEST(NowYoureCookingReader, WorkedExampleInLfCrlfAndCrCrlf)
{
    const QByteArray lf = Lines({Start, "", "Apple Pie", "", "desserts, pies", "", "1 1/2 cups flour", "2 eggs", "",
                                 "Mix it.", "Bake it.", "", "Yield: 8 servings", "", End});
    // CR CR LF: a CR LF file passed once more through a conversion.
    for (const QByteArray &bytes : {lf, QByteArray(lf).replace("\n", "\r\r\n"), TestSupport::ReadFixture("import/nyc/apple-pie-crlf.nyc")}) {
        const ReadResult r = Read(bytes);
        ASSERT_EQ(r.recipes.size(), 1);
        const RecipeRecordType &rec = r.recipes[0];
        EXPECT_EQ(rec.Title, "Apple Pie");
        EXPECT_EQ(rec.Categories, "desserts,pies");
        EXPECT_EQ(rec.Ingredients, "1 1/2~cups~flour|2~~eggs|");
        EXPECT_EQ(rec.Instructions, "Mix it.\nBake it.\n\n");
        EXPECT_EQ(rec.Serves, "8");
        EXPECT_TRUE(rec.Source.isEmpty());
        EXPECT_EQ(r.report.recipes, 1);
        EXPECT_EQ(r.report.skipped, 0);
    }
}

TEST(NowYoureCookingReader, IngredientLines)
{
    const struct {
        QString line;
        QString entry;
    } cases[] = {
        {"1 1/2 cups flour", "1 1/2~cups~flour"},
        {"2 eggs", "2~~eggs"},
        {"9 eggs", "9~~eggs"},
        {"  1 1/2  c  flour", "1 1/2~~c  flour"}, // two blanks: no measure
        {"A pinch of salt", "~~A pinch of salt"},
        {"1 Apple", "1~~Apple"},
        {"1 can (16 oz) beans", "1~can~(16 oz) beans"},
        // Without a quantity there is no measure either.
        {"salt and pepper to taste", "~~salt and pepper to taste"},
        // The quantity may run to the end of the line.
        {"12", "12~~"},
        {"1/2", "1/2~~"},
        {"x", "~~x"},
        {"", "~~"},
        {"1 c a|b~c", "1~c~a/b-c"},
        {"2 tasses crème", "2~tasses~crème"},
        {"½ c. granulated sugar", "½~c.~granulated sugar"},
        {"1½ cups milk", "1½~cups~milk"},
        {"1 ⅓ cups flour", "1 ⅓~cups~flour"},
        {"¾", "¾~~"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ImportNowYoureCookingIngredient(c.line), c.entry) << c.line.toStdString();
}

// A file as an old converter leaves it: LF CR line ends, a Windows-1252
// «½» in the quantities, TABs and a zero byte.
TEST(NowYoureCookingReader, ConvertedFileWithFractionsAndLfCrLineEnds)
{
    const ReadResult r = Read(TestSupport::ReadFixture("import/nyc/lf-cr-fractions.nyc"));
    ASSERT_EQ(r.recipes.size(), 1);
    const RecipeRecordType &rec = r.recipes[0];
    EXPECT_EQ(rec.Title, "Peanut Butter Cookies");
    EXPECT_EQ(rec.Categories, "cookies,desserts");
    EXPECT_EQ(rec.Ingredients, u"½~c.~granulated sugar|1½~cups~shortening|2~tablespoons~peanut butter|"_qs);
    EXPECT_EQ(rec.Instructions, "Cream everything.\nBake 10 minutes.\n\n");
    EXPECT_EQ(rec.Serves, "24");
    EXPECT_EQ(r.report.warnings, QStringList({"Zero bytes dropped from the file's lines: 1."}));
}

TEST(NowYoureCookingReader, Windows1252FileWithNotesAfterTheYield)
{
    const ReadResult r = Read(TestSupport::ReadFixture("import/nyc/two-recipes-1252.nyc"));
    ASSERT_EQ(r.recipes.size(), 2);
    EXPECT_EQ(r.recipes[0].Title, QString::fromUtf8("Café Crêpes"));
    EXPECT_EQ(r.recipes[0].Categories, "breakfast,french");
    EXPECT_EQ(r.recipes[0].Ingredients, "1~cup~flour|3~~eggs|1 1/2~cups~milk|");
    EXPECT_EQ(r.recipes[0].Instructions, QString::fromUtf8("Whisk everything.\n\nCook thin crêpes.\n\n"));
    EXPECT_EQ(r.recipes[0].Serves, "12");
    EXPECT_EQ(r.recipes[1].Title, "Toast");
    EXPECT_EQ(r.recipes[1].Ingredients, "2~slices~bread|");
    EXPECT_EQ(r.recipes[1].Serves, "1");
}

TEST(NowYoureCookingReader, YieldLine)
{
    const struct {
        const char *line;
        QString serves;
    } cases[] = {{"Yield: about 6", "0"}, {"Yield:12", "12"}, {"Yield: 4 servings", "4"}};
    for (const auto &c : cases) {
        const ReadResult r = Read(Lines({Start, "T", "c", "", "1 egg", "", "Boil.", c.line, End}));
        ASSERT_EQ(r.recipes.size(), 1) << c.line;
        EXPECT_EQ(r.recipes[0].Serves, c.serves) << c.line;
    }
}

TEST(NowYoureCookingReader, EndLineWithOtherBlanksAndRecipeWithoutYield)
{
    // No "Yield:" line: the end line still closes the recipe, so it is kept
    // and the next one is read on its own.
    QByteArray bytes = Lines({Start, "", "No Yield", "", "tests", "", "1 egg", "", "Boil it.", "",
                              "**  Exported   from Now You're Cooking!  "});
    bytes += Recipe("Next");
    const ReadResult r = Read(bytes);
    ASSERT_EQ(r.recipes.size(), 2);
    EXPECT_EQ(r.recipes[0].Title, "No Yield");
    EXPECT_EQ(r.recipes[0].Instructions, "Boil it.\n\n");
    EXPECT_EQ(r.recipes[0].Serves, "");
    EXPECT_EQ(r.recipes[1].Title, "Next");
    EXPECT_EQ(r.recipes[1].Ingredients, "1~cup~rice|");

    // "**Exported" without a blank is not the end line: the recipe has none.
    EXPECT_EQ(Read(Lines({Start, "T", "c", "", "1 egg", "", "x", "Yield: 1", "**Exported from"})).report.unfinished, 1);
}

TEST(NowYoureCookingReader, DamagedOrUntitledRecipesNeverSpillIntoTheNext)
{
    // 1: cut short by the next start line, stored as read. 2: a start line
    // with nothing after it. 3: cut short by the end of the file, stored as
    // read. 4: a title and nothing else, dropped.
    QByteArray bytes = Lines({Start, "", "Broken", "", "lost", "", "9 cups lost", "", "Lost step."});
    bytes += Recipe("Good One");
    bytes += Lines({Start, "", "   "});
    bytes += Recipe("Good Two");
    bytes += Lines({Start, "", "Title Only", ""});
    bytes += Recipe("Good Three");
    bytes += Lines({Start, "", "Truncated", "", "cut"});
    const ReadResult r = Read(bytes);
    ASSERT_EQ(r.recipes.size(), 5);
    EXPECT_EQ(r.recipes[0].Title, "Broken");
    EXPECT_EQ(r.recipes[0].Categories, "lost");
    EXPECT_EQ(r.recipes[0].Ingredients, "9~cups~lost|");
    EXPECT_EQ(r.recipes[0].Instructions, "Lost step.\n");
    EXPECT_EQ(r.recipes[4].Title, "Truncated");
    EXPECT_EQ(r.recipes[4].Categories, "cut");
    for (int i : {1, 2, 3}) {
        const RecipeRecordType &rec = r.recipes[i];
        EXPECT_EQ(rec.Title, QStringList({"", "Good One", "Good Two", "Good Three"})[i]);
        EXPECT_EQ(rec.Categories, "tests");
        EXPECT_EQ(rec.Ingredients, "1~cup~rice|");
        EXPECT_EQ(rec.Instructions, "Cook it.\n\n");
        EXPECT_EQ(rec.Serves, "2");
    }
    EXPECT_EQ(r.report.skipped, 2);
    EXPECT_EQ(r.report.unfinished, 2);
    EXPECT_EQ(r.report.warnings, QStringList({"Line 1: recipe \"Broken\" has no end line, stored as read.",
                                              "Line 23: recipe without a title, skipped.",
                                              "Line 39: recipe \"Title Only\" is incomplete, skipped.",
                                              "Line 56: recipe \"Truncated\" has no end line, stored as read."}));
}

// What the table of every reader's bad input (ReaderBadInputTest) does not
// hold.
TEST(NowYoureCookingReader, BadInputKeepsEveryGoodRecipe)
{
    const QByteArray good = Recipe("Kept");
    const QByteArray longLine(100000, '7');

    const struct {
        const char *name;
        QByteArray bytes;
        int recipes;
    } cases[] = {
        // Cut short by the next recipe's start: stored as read.
        {"truncated recipe", Lines({Start, "", "Half", "", "c", "", "1 egg"}) + good, 2},
        {"long lines", Lines({Start, longLine.constData(), longLine.constData(), "", longLine.constData(), "",
                              longLine.constData(), ("Yield: " + longLine).constData(), End}) + good, 2},
        {"invalid UTF-8", Lines({"\xFF\xFE", Start, "Caf\xE9 \xC3", "c\x80", "", "1 \xFF", "", "x", End}) + good, 2},
    };
    for (const auto &c : cases) {
        const ReadResult r = Read(c.bytes);
        ASSERT_EQ(r.recipes.size(), c.recipes) << c.name;
        if (!r.recipes.isEmpty()) {
            EXPECT_EQ(r.recipes.back().Title, "Kept") << c.name;
        }
        for (const RecipeRecordType &rec : r.recipes)
            ExpectSane(rec);
    }

    const ReadResult invalid = Read(Lines({Start, "Caf\xE9 \xC3", "c\x80", "", "1 \xFF", "", "x", End}));
    ASSERT_EQ(invalid.recipes.size(), 1);
    EXPECT_EQ(invalid.recipes[0].Title, QString::fromUtf8("Café Ã"));
    EXPECT_EQ(invalid.recipes[0].Categories, QString::fromUtf8("c€"));
    EXPECT_EQ(invalid.recipes[0].Ingredients, QString::fromUtf8("1~~ÿ|"));
}

TEST(NowYoureCookingReader, FuzzedInputStaysSane)
{
    FuzzReader(NowYoureCookingPattern,
               {TestSupport::ReadFixture("import/nyc/apple-pie-crlf.nyc"),
                TestSupport::ReadFixture("import/nyc/two-recipes-1252.nyc")},
               {"\n", "\r\n", "@@@@@", "** Exported from", "Yield:", "~", "|", "1 1/2 ", "  ", "\xE9",
                QByteArray(1, '\0'), "A", "\t", "\n\r", "\xBD", "\xFF\xFE"},
               20240612);
}

} // namespace
