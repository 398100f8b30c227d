#include "Modules/Import/Import.h"

#include "ReaderTestSupport.h"
#include "TestSupport.h"

#include <QRandomGenerator>
#include <QStringList>

#include <iterator>

#include <gtest/gtest.h>

namespace {

using namespace ReaderTestSupport;

ReadResult Read(const QByteArray &bytes)
{
    return ReadWith(MasterCookPattern, bytes);
}

// The parts of a recipe that differ between the cases below.
QStringList Header(const QString &title, const QString &categories = "Desserts")
{
    return {"*  Exported from  MasterCook  *", "", title, "Recipe By     : Someone",
            "Serving Size  : 2", "Categories    : " + categories, "",
            "  Amount  Measure       Ingredient -- Preparation Method",
            "--------  ------------  --------------------------------"};
}

const QString EndLine = "- - - - - - - -";

QStringList Recipe(const QString &title, const QString &ingredient = "       1  cup           milk",
                   const QString &direction = "Stir.")
{
    return Header(title) + QStringList{ingredient, "", direction, EndLine};
}

} // namespace

TEST(MasterCook, WorkedExample)
{
    const QStringList lines = {
        "                     *  Exported from  MasterCook  *",
        "",
        "                              Apple Crumble",
        "Recipe By     : Harvest Club",
        "Serving Size  : 6     Preparation Time :0:45",
        "Categories    : Desserts" + QString(25, u' ') + "Fruit",
        "                Baking",
        "",
        "  Amount  Measure       Ingredient -- Preparation Method",
        "--------  ------------  --------------------------------",
        "       4  medium        apples -- peeled",
        "     1/2  cup           sugar",
        "",
        "Heat the oven.",
        "Bake 30 minutes.",
        "",
        "                   - - - - - - - - - - - - - - - - - -",
    };
    const ReadResult r = Read(LinesOf(lines));
    ASSERT_EQ(r.recipes.size(), 1);
    const RecipeRecordType &rec = r.recipes[0];
    EXPECT_EQ(rec.Title, "Apple Crumble");
    EXPECT_EQ(rec.Source, "Harvest Club");
    EXPECT_EQ(rec.Serves, "6");
    EXPECT_EQ(rec.Categories, "Desserts,Fruit,Baking");
    EXPECT_EQ(rec.Ingredients, "4~medium~apples -- peeled|1/2~cup~sugar|");
    EXPECT_EQ(rec.Instructions, "Heat the oven.\nBake 30 minutes.\n\n");
    EXPECT_EQ(rec.Owner, "");
    EXPECT_EQ(rec.PictureName, "");
    EXPECT_EQ(r.report.recipes, 1);
    EXPECT_EQ(r.report.skipped, 0);
    EXPECT_TRUE(r.report.warnings.isEmpty());
}

// CRLF line ends, Windows-1252 and UTF-8 lines in one file, markers with
// single and wide blanks, "~" and "|" inside an item.
TEST(MasterCook, FixtureWithCrlfAndMixedEncodings)
{
    const ReadResult r = Read(TestSupport::ReadFixture("import/mastercook/two-recipes.mxp"));
    ASSERT_EQ(r.recipes.size(), 2);
    const RecipeRecordType &a = r.recipes[0];
    EXPECT_EQ(a.Title, u"Cr\u00E8me Br\u00FBl\u00E9e");
    EXPECT_EQ(a.Source, u"Caf\u00E9 Ni\u00E7oise");
    EXPECT_EQ(a.Serves, "4");
    EXPECT_EQ(a.Categories, "Desserts,French,Custard");
    EXPECT_EQ(a.Ingredients, u"2~cups~cr\u00E8me fra\u00EEche|5~~egg yolks -- beaten|"
                             u"1/3~cup~sugar - or honey / to taste|");
    EXPECT_EQ(a.Instructions, u"Bake at 150\u00B0C in a water bath.\nChill for 4 hours.\n\n");

    const RecipeRecordType &b = r.recipes[1];
    EXPECT_EQ(b.Title, u"Jalape\u00F1o Rice \u20AC");
    EXPECT_EQ(b.Source, "");
    EXPECT_EQ(b.Serves, "2");
    EXPECT_EQ(b.Categories, "Main Dish,Rice,Vegetarian");
    EXPECT_EQ(b.Ingredients, "1~cup~rice|");
    EXPECT_EQ(b.Instructions, "Simmer 20 minutes.\n\n");
    EXPECT_EQ(r.report.recipes, 2);
    EXPECT_EQ(r.report.skipped, 0);
}

// A file as an old converter leaves it: LF CR line ends, TABs in the
// ingredient table and between categories, a zero byte in a title, and a
// last recipe without its end line.
TEST(MasterCook, ConvertedFileWithTabsAndLfCrLineEnds)
{
    const ReadResult r = Read(TestSupport::ReadFixture("import/mastercook/lf-cr-tabs.mxp"));
    ASSERT_EQ(r.recipes.size(), 2);
    const RecipeRecordType &puffs = r.recipes[0];
    EXPECT_EQ(puffs.Title, "Almond Puffs");
    EXPECT_EQ(puffs.Source, "Test Kitchen");
    EXPECT_EQ(puffs.Serves, "12");
    EXPECT_EQ(puffs.Categories, "Desserts,Cookies,Sandwiches,Wraps,Baking,Holidays");
    EXPECT_EQ(puffs.Ingredients, "1~cup~granulated sugar|1 1/2~cups~shortening|2~tablespoons~peanut butter|");
    EXPECT_EQ(puffs.Instructions, "Mix everything.\nBake 12 minutes.\n\n");
    EXPECT_EQ(r.recipes[1].Title, "Second Batch");
    EXPECT_EQ(r.recipes[1].Ingredients, "1~cup~milk|");
    EXPECT_EQ(r.recipes[1].Instructions, "Stir.\n");
    EXPECT_EQ(r.report.skipped, 0);
    EXPECT_EQ(r.report.warnings, QStringList({"Line 22: recipe \"Second Batch\" has no end line, stored as read.",
                                              "Zero bytes dropped from the file's lines: 1."}));
}

TEST(MasterCook, CategoryColumns)
{
    const QString label = "Categories    : ";
    const struct {
        QStringList lines;
        QString categories;
    } cases[] = {
        {{label + "Main Dish, Rice"}, "Main Dish,Rice"},
        // The second column starts 32 characters after the colon, on the
        // label line and on its continuation lines alike.
        {{label + "Desserts" + QString(25, u' ') + "Fruit"}, "Desserts,Fruit"},
        {{label + "Breads", QString(16, u' ') + "Sandwiches" + QString(22, u' ') + "Wraps"}, "Breads,Sandwiches,Wraps"},
        {{label + "Breads", QString(16, u' ') + "Sandwiches" + QString(21, u' ') + "Wraps"}, "Breads,Sandwiches,Wraps"},
        {{label + "Breads", "Baking"}, "Breads,Baking"},
        {{label + "Soups\tStews", "\tWinter\t"}, "Soups,Stews,Winter"},
        {{"  " + label + "Left" + QString(28, u' ') + "Right"}, "Left,Right"},
        // Control characters of a damaged line are no columns, before the
        // label or inside a column.
        {{"\x1d\x1d" + label + "Left" + QString(28, u' ') + "Right"}, "Left,Right"},
        {{label + "Le\x1d" "ft" + QString(28, u' ') + "Right", "  Lunch\x7f"}, "Left,Right,Lunch"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.lines.join(" / ").toStdString());
        QStringList lines = Recipe("Tea");
        lines.removeAt(5);
        for (qsizetype i = 0; i < c.lines.size(); ++i)
            lines.insert(5 + i, c.lines[i]);
        const ReadResult r = Read(LinesOf(lines));
        ASSERT_EQ(r.recipes.size(), 1);
        EXPECT_EQ(r.recipes[0].Categories, c.categories);
    }
}

TEST(MasterCook, ColumnsAndLabels)
{
    const struct {
        const char *name;
        QString line;     // replaces one line of a small recipe
        int index;        // which line: 4 serving, 5 categories, 9 ingredient
        QString field;    // "Serves", "Categories" or "Ingredients"
        QString expected;
    } cases[] = {
        {"serving range", "Serving Size  : 4-6", 4, "Serves", "4"},
        {"serving without digits", "Serving Size  : some", 4, "Serves", "0"},
        {"serving label inside", "   Serving Size  :\t12 people", 4, "Serves", "12"},
        {"two columns", "Categories    : Soups" + QString(28, u' ') + "Winter", 5, "Categories", "Soups,Winter"},
        {"comma inside a column", "Categories    : Main Dish ,  Rice", 5, "Categories", "Main Dish,Rice"},
        {"short ingredient line", "       3", 9, "Ingredients", "3~~|"},
        {"blanks only", "     ", 9, "Ingredients", "~~|"},
        {"measure past column 22", "       1  tablespoonsful x", 9, "Ingredients", "1~tablespoonsful~x|"},
        {"separators in parts", "     1|2  cup~s         salt | pepper", 9, "Ingredients", "1/2~cup-s~salt / pepper|"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QStringList lines = Recipe("Soup");
        lines[c.index] = c.line;
        const ReadResult r = Read(LinesOf(lines));
        ASSERT_EQ(r.recipes.size(), 1);
        const RecipeRecordType &rec = r.recipes[0];
        const QString actual = c.field == "Serves" ? rec.Serves
                               : c.field == "Categories" ? rec.Categories
                                                         : rec.Ingredients;
        EXPECT_EQ(actual, c.expected);
    }
}

// Every line of the ingredient table as its entry. A line whose gaps
// between the columns (9-10 and 23-24, TABs expanded) are blank is cut in
// the columns as ever; any other is read by its words, so no letter is
// lost. A short line fits the gaps by its length alone: a letter in its
// amount columns (1-8) with no text from column 11 on says it was typed by
// its words. Text from column 11 on, placed without a TAB, shows the
// layout, whatever the amount holds.
TEST(MasterCook, IngredientLinesKeepEveryLetter)
{
    const struct {
        const char *name;
        QString line;
        QString entry; // "" when the line gives none
        bool offColumns;
    } cases[] = {
        {"standard", "       1  cup           milk", "1~cup~milk|", false},
        {"standard, measure filling its column", "     1/2  tablespoons   sugar -- sifted", "1/2~tablespoons~sugar -- sifted|", false},
        {"standard, no measure", "       3                eggs", "3~~eggs|", false},
        {"standard heading in the item column", "                        -- FOR THE FILLING --", "~~-- FOR THE FILLING --|", false},
        {"standard, short amount alone", "     1/2", "1/2~~|", false},
        {"standard, short range alone", "  1-2", "1-2~~|", false},
        {"standard, short fraction character", "  1 ½", "1 ½~~|", false},
        {"standard, short amount and measure", "       2  c", "2~c~|", false},
        {"hand-typed short line", "1 egg", "1~~egg|", true},
        {"hand-typed short line, no measure", "3 eggs", "3~~eggs|", true},
        {"hand-typed short line, one word", "salt", "~~salt|", true},
        {"hand-typed short line", "1 onion", "1~~onion|", true},
        {"hand-typed line of eight characters", "2 onions", "2~~onions|", true},
        {"hand-typed short line with a measure", "2 c rice", "2~c~rice|", true},
        {"hand-typed short line, fraction and word", "½ lemon", "½~~lemon|", true},
        {"hand-typed heading", "SAUCE", "~~SAUCE|", true},
        {"hand-typed heading with a colon", "FILLING:", "~~FILLING:|", true},
        {"hand-typed short line, blanks past column 11", "salt            ", "~~salt|", true},
        {"range in words in the columns", "1 to 2    large         eggs", "1 to 2~large~eggs|", false},
        {"alternative in the columns", "1 or 2    cloves        garlic -- minced", "1 or 2~cloves~garlic -- minced|", false},
        {"word amount in the columns", "a         pinch         salt", "a~pinch~salt|", false},
        {"word amount, no measure", "A few                   sprigs parsley", "A few~~sprigs parsley|", false},
        {"size in the amount columns", "1 (8oz)   pkg           cream cheese", "1 (8oz)~pkg~cream cheese|", false},
        {"word amount, measure alone at column 11", "pinch     salt", "pinch~salt~|", false},
        {"word amount, text only past column 11", "a           salt", "a~salt~|", false},
        {"TABs landing typed words on the columns", "a\t\tpinch\t\tsalt", "~~a    pinch    salt|", true},
        {"TABs that keep the columns", "       1  cup\t\tgranulated sugar", "1~cup~granulated sugar|", false},
        {"measure past column 22", "       1  15 1/2 ounce can  black beans", "1~~15 1/2 ounce can  black beans|", true},
        {"range past column 8", "1 1/2-2 1/2  cups          flour", "1 1/2-2 1/2~cups~flour|", true},
        {"range in words", "  2 - 3  large     eggs, beaten", "2 - 3~large~eggs, beaten|", true},
        {"hand-typed", "2 cups flour", "2~cups~flour|", true},
        {"hand-typed, abbreviation with a point", "1 1/2 Tbsp. olive oil", "1 1/2~Tbsp.~olive oil|", true},
        {"hand-typed, no measure", "3 eggs, separated and beaten", "3~~eggs, separated and beaten|", true},
        {"hand-typed, no amount", "Salt and pepper to taste", "~~Salt and pepper to taste|", true},
        {"amount glued to its unit", "250g butter, softened", "~~250g butter, softened|", true},
        {"TAB-separated", "1\tcup\tflour", "1~cup~flour|", true},
        {"TAB between two numbers", "      1\t15 oz\tcan tomatoes", "1~~15 oz  can tomatoes|", true},
        {"heading typed at column 1", "-- FOR THE CRUST --", "~~-- FOR THE CRUST --|", false},
        {"heading with a digit", "-Step 2-", "~~-Step 2-|", false},
        {"dashed rule", "--------  ------------  --------------------------------", "", false},
        {"dashes and blanks", "- -- ---", "", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QStringList lines = Recipe("Soup");
        lines[9] = c.line;
        const ReadResult r = Read(LinesOf(lines));
        ASSERT_EQ(r.recipes.size(), 1);
        EXPECT_EQ(r.recipes[0].Ingredients, c.entry);
        EXPECT_EQ(r.report.warnings, c.offColumns ? QStringList{"Line 10: recipe \"Soup\" has an ingredient line "
                                                                "outside the standard columns, read by its words."}
                                                  : QStringList{});
        // Every letter and digit of the line is in the entry, in order.
        QString kept, read;
        for (QChar ch : c.line)
            if (ch.isLetterOrNumber())
                kept += ch;
        for (QChar ch : r.recipes[0].Ingredients)
            if (ch.isLetterOrNumber())
                read += ch;
        if (!c.entry.isEmpty())
            EXPECT_EQ(read, kept);
    }
}

// One warning per recipe names the first line read by its words and how
// many there were; the file is then not one read as written.
TEST(MasterCook, OffColumnLinesWarnOncePerRecipe)
{
    QStringList first = Header("Chili");
    first << "       1  15 1/2 ounce can  black beans"
          << "       2  cups          water"
          << "1 1/2-2 1/2  cups          broth"
          << "1\tonion"
          << ""
          << "Simmer." << EndLine;
    QStringList second = Recipe("Bread", "2 cups flour");
    const ReadResult r = Read(LinesOf(first + Recipe("Tea") + second));
    ASSERT_EQ(r.recipes.size(), 3);
    EXPECT_EQ(r.recipes[0].Ingredients, "1~~15 1/2 ounce can  black beans|2~cups~water|1 1/2-2 1/2~cups~broth|1~~onion|");
    EXPECT_EQ(r.recipes[1].Ingredients, "1~cup~milk|");
    EXPECT_EQ(r.recipes[2].Ingredients, "2~cups~flour|");
    EXPECT_EQ(r.report.warnings,
              QStringList({"Line 10: recipe \"Chili\" has 3 ingredient lines outside the standard columns "
                           "(the first on this line), read by their words.",
                           "Line 39: recipe \"Bread\" has an ingredient line outside the standard columns, "
                           "read by its words."}));
    // A recipe the end of the file cuts off names them too, before its own warning.
    QStringList cut = Recipe("Cut", "2 cups flour");
    cut.removeLast();
    const ReadResult c = Read(LinesOf(cut));
    ASSERT_EQ(c.recipes.size(), 1);
    EXPECT_EQ(c.recipes[0].Ingredients, "2~cups~flour|");
    EXPECT_EQ(c.report.warnings,
              QStringList({"Line 10: recipe \"Cut\" has an ingredient line outside the standard columns, "
                           "read by its words.",
                           "Line 1: recipe \"Cut\" has no end line, stored as read."}));
}

TEST(MasterCook, RecipeBoundaries)
{
    // An instruction line containing the end marker ends the recipe there.
    {
        QStringList lines = Recipe("Tea");
        lines.insert(lines.size() - 1, "Serve.  - - - - after");
        lines.insert(lines.size() - 1, "lost line");
        const ReadResult r = Read(LinesOf(lines));
        ASSERT_EQ(r.recipes.size(), 1);
        EXPECT_EQ(r.recipes[0].Instructions, "Stir.\n");
    }
    // Lines outside recipes are passed over; a file without start line
    // stores nothing.
    {
        const ReadResult r = Read(LinesOf({"Exported from MasterCook", "Title", "- - - -"}));
        EXPECT_TRUE(r.recipes.isEmpty());
        EXPECT_EQ(r.report.skipped, 0);
    }
    // A recipe cut off before its end line is stored as read, with a
    // warning, whether the end of the file or the next start cuts it off.
    {
        QStringList lines = Recipe("First") + Recipe("Second");
        lines = lines.mid(0, lines.size() - 3);
        for (const QStringList &file : {lines, lines + Recipe("Third")}) {
            const ReadResult r = Read(LinesOf(file));
            ASSERT_EQ(r.recipes.size(), file.size() == lines.size() ? 2 : 3);
            EXPECT_EQ(r.recipes[0].Title, "First");
            EXPECT_EQ(r.recipes[1].Title, "Second");
            EXPECT_EQ(r.recipes[1].Ingredients, "1~cup~milk|");
            EXPECT_EQ(r.report.skipped, 0);
            EXPECT_EQ(r.report.unfinished, 1);
            EXPECT_EQ(r.report.firstUnfinished, "\"Second\" at line 14");
            EXPECT_EQ(r.report.warnings, QStringList({"Line 14: recipe \"Second\" has no end line, stored as read."}));
        }
    }
}

// A damaged recipe never takes the next one with it, and a recipe without
// a title is dropped with nothing of it reaching the next recipe.
TEST(MasterCook, DamagedRecipesStayApart)
{
    // No header lines at all: the next start still begins a new recipe.
    {
        QStringList first = Recipe("First");
        first = first.mid(0, 3) + QStringList{"Just a note."};
        const ReadResult r = Read(LinesOf(first + Recipe("Second", "       2  cups          flour")));
        ASSERT_EQ(r.recipes.size(), 1);
        EXPECT_EQ(r.recipes[0].Title, "Second");
        EXPECT_EQ(r.recipes[0].Ingredients, "2~cups~flour|");
        EXPECT_EQ(r.report.skipped, 1);
        EXPECT_EQ(r.report.warnings.value(0), "Line 1: recipe \"First\" is incomplete, skipped.");
    }
    // A title line of blanks and tabs: the recipe is dropped and counted.
    {
        QStringList first = Recipe(" \t ", "       9  lb            lead");
        const ReadResult r = Read(LinesOf(first + Recipe("Second")));
        ASSERT_EQ(r.recipes.size(), 1);
        EXPECT_EQ(r.recipes[0].Title, "Second");
        EXPECT_EQ(r.recipes[0].Ingredients, "1~cup~milk|");
        EXPECT_EQ(r.recipes[0].Instructions, "Stir.\n");
        EXPECT_EQ(r.report.skipped, 1);
        EXPECT_EQ(r.report.warnings.value(0), "Line 1: recipe without a title, skipped.");
    }
    // Empty category columns leave no empty names behind.
    {
        QStringList lines = Recipe("Bread");
        lines[5] = "Categories    : ";
        lines.insert(6, "                Baking");
        const ReadResult r = Read(LinesOf(lines));
        ASSERT_EQ(r.recipes.size(), 1);
        EXPECT_EQ(r.recipes[0].Categories, "Baking");
    }
}

// A recipe without one of its header lines keeps all the rest: a later
// label moves the reader on, and a warning names what was missing.
TEST(MasterCook, MissingHeaderLinesLoseNothingElse)
{
    // Recipe() lines: 3 Recipe By, 4 Serving Size, 5 Categories, 7 the
    // table heading, 8 its dashed rule.
    const struct {
        const char *name;
        QList<int> removed;
        QString source, serves, categories;
        QString missing; // in the warning
    } cases[] = {
        {"no Recipe By", {3}, "", "2", "Desserts", "\"Recipe By\" line"},
        {"no Serving Size", {4}, "Someone", "", "Desserts", "\"Serving Size\" line"},
        {"no Categories", {5}, "Someone", "2", "", "\"Categories\" line"},
        {"no Amount", {7}, "Someone", "2", "Desserts", "\"Amount\" line"},
        {"no Amount nor rule", {7, 8}, "Someone", "2", "Desserts", "\"Amount\" line"},
        {"no Recipe By nor Serving Size", {3, 4}, "", "", "Desserts", "\"Recipe By\", \"Serving Size\" lines"},
        {"no Serving Size nor Categories", {4, 5}, "Someone", "", "", "\"Serving Size\", \"Categories\" lines"},
        {"only the table's first line", {3, 4, 5, 6, 7, 8}, "", "", "",
         "\"Recipe By\", \"Serving Size\", \"Categories\", \"Amount\" lines"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QStringList lines = Recipe("Soup");
        for (qsizetype i = c.removed.size() - 1; i >= 0; --i)
            lines.removeAt(c.removed[i]);
        const ReadResult r = Read(LinesOf(lines + Recipe("Next")));
        ASSERT_EQ(r.recipes.size(), 2);
        const RecipeRecordType &rec = r.recipes[0];
        EXPECT_EQ(rec.Title, "Soup");
        EXPECT_EQ(rec.Source, c.source);
        EXPECT_EQ(rec.Serves, c.serves);
        EXPECT_EQ(rec.Categories, c.categories);
        EXPECT_EQ(rec.Ingredients, "1~cup~milk|");
        EXPECT_EQ(rec.Instructions, "Stir.\n");
        EXPECT_EQ(r.recipes[1].Title, "Next");
        EXPECT_EQ(r.report.skipped, 0);
        EXPECT_EQ(r.report.unfinished, 0); // the end line was there
        ASSERT_EQ(r.report.warnings.size(), 1);
        EXPECT_TRUE(r.report.warnings[0].contains("recipe \"Soup\" has no " + c.missing + ", read on"))
            << r.report.warnings[0].toStdString();
    }
    // A file as a hand edit leaves it: a recipe without its "Recipe By" line
    // and one without its table heading, under a start line in capitals.
    const ReadResult r = Read(TestSupport::ReadFixture("import/mastercook/missing-header-lines.mxp"));
    ASSERT_EQ(r.recipes.size(), 2);
    EXPECT_EQ(r.recipes[0].Title, "No Source Line");
    EXPECT_EQ(r.recipes[0].Serves, "4");
    EXPECT_EQ(r.recipes[0].Categories, "Soups,Winter");
    EXPECT_EQ(r.recipes[0].Ingredients, "2~cups~stock|1~~onion -- chopped|");
    EXPECT_EQ(r.recipes[0].Instructions, "Simmer 20 minutes.\n\n");
    EXPECT_EQ(r.recipes[1].Title, "No Heading");
    EXPECT_EQ(r.recipes[1].Source, "Hand Edited");
    EXPECT_EQ(r.recipes[1].Categories, "Breakfast");
    EXPECT_EQ(r.recipes[1].Ingredients, "3~~eggs|1/2~cup~milk|");
    EXPECT_EQ(r.recipes[1].Instructions, "Whisk and fry.\n\n");
    EXPECT_EQ(r.report.warnings.size(), 2);
}

// Hand edits and conversions: labels in any letter case, doubled line ends
// (CR CR LF, a CR LF file converted once more). Nothing is lost and no
// label is reported missing.
TEST(MasterCook, LabelsInAnyCaseAndDoubledLineEnds)
{
    QStringList lower = Recipe("Soup");
    lower[3] = "recipe by     : Someone";
    lower[4] = "serving size  : 2";
    lower[5] = "categories    : Desserts";
    lower[7] = "  amount  measure       ingredient -- preparation method";
    QStringList upper = Recipe("Soup");
    upper[3] = "RECIPE BY     : Someone";
    upper[4] = "SERVING SIZE  : 2";
    upper[5] = "CATEGORIES    : Desserts";
    upper[7] = "  AMOUNT  MEASURE       INGREDIENT -- PREPARATION METHOD";
    QStringList paragraphs = Recipe("Soup");
    paragraphs.insert(paragraphs.size() - 1, "");
    paragraphs.insert(paragraphs.size() - 1, "Serve.");
    const struct {
        const char *name;
        QByteArray bytes;
        QString instructions;
    } cases[] = {
        {"lower-case labels", LinesOf(lower), "Stir.\n"},
        {"capital labels", LinesOf(upper), "Stir.\n"},
        {"CR LF", LinesOf(Recipe("Soup"), "\r\n"), "Stir.\n"},
        {"CR CR LF", LinesOf(Recipe("Soup"), "\r\r\n"), "Stir.\n"},
        {"CR CR LF with an empty line among the directions", LinesOf(paragraphs, "\r\r\n"), "Stir.\n\nServe.\n"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const ReadResult r = Read(c.bytes);
        ASSERT_EQ(r.recipes.size(), 1);
        const RecipeRecordType &rec = r.recipes[0];
        EXPECT_EQ(rec.Title, "Soup");
        EXPECT_EQ(rec.Source, "Someone");
        EXPECT_EQ(rec.Serves, "2");
        EXPECT_EQ(rec.Categories, "Desserts");
        EXPECT_EQ(rec.Ingredients, "1~cup~milk|");
        EXPECT_EQ(rec.Instructions, c.instructions);
        EXPECT_TRUE(r.report.warnings.isEmpty()) << r.report.warnings.join("\n").toStdString();
    }
}

TEST(MasterCook, MarkersMatchAnyRunOfBlanks)
{
    // Without its start line nothing is read; without its end line the
    // recipe is stored as read.
    const struct {
        QString start;
        QString end;
        int stored;
        int unfinished;
    } cases[] = {
        {"*  Exported from  MasterCook  *", "- - - -", 1, 0},
        {"* Exported from MasterCook *", "-  -  -  -", 1, 0},
        {"     *     Exported", "- - - -    ", 1, 0},
        {"*Exported from MasterCook*", "- - - -", 0, 0},
        {"*  exported", "- - - -", 1, 0},
        {"*  EXPORTED FROM  MASTERCOOK  *", "- - - -", 1, 0},
        {"*  Exported", "- - -", 1, 1},
        {"*  Exported", "----", 1, 1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE((c.start + " / " + c.end).toStdString());
        QStringList lines = Recipe("Tea");
        lines[0] = c.start;
        lines.last() = c.end;
        const ReadResult r = Read(LinesOf(lines));
        EXPECT_EQ(r.recipes.size(), c.stored);
        EXPECT_EQ(r.report.unfinished, c.unfinished);
    }
}

// What the table of every reader's bad input (ReaderBadInputTest) does not
// hold.
TEST(MasterCook, BadInputKeepsEveryGoodRecipe)
{
    const QByteArray good = LinesOf(Recipe("Good"));
    const struct {
        const char *name;
        QByteArray bytes;
        int recipes;
    } cases[] = {
        {"long line of dashes", LinesOf(Recipe("Dash", "       1  cup           milk", QString(100000, u'-'))), 1},
        {"invalid UTF-8 title", "*  Exported\n\nCaf\xC3\x28 \xE9\n" + good.mid(good.indexOf("Recipe By")), 1},
        {"old Mac line ends", LinesOf(Recipe("Mac"), "\r"), 1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const ReadResult r = Read(c.bytes);
        EXPECT_EQ(r.recipes.size(), c.recipes);
        EXPECT_EQ(r.report.recipes, c.recipes);
        for (const RecipeRecordType &rec : r.recipes)
            ExpectSane(rec);
    }
    EXPECT_EQ(Read("*  Exported\n\nCaf\xE9 \x80\n" + good.mid(good.indexOf("Recipe By"))).recipes.value(0).Title,
              u"Caf\u00E9 \u20AC");
}

TEST(MasterCook, RandomBytesAndMutatedFilesNeverBreakTheReader)
{
    FuzzReader(MasterCookPattern, {TestSupport::ReadFixture("import/mastercook/two-recipes.mxp")},
               {"*  Exported", "- - - -", "\r\n", "\n", "Amount", "Categories    :", "~", "|", "\xE9", QByteArray("\0", 1), "        ", "\t", "\n\r", "\xFF\xFE"},
               20240611);
}
