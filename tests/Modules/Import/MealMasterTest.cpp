#include "Modules/Import/Import.h"

#include "ReaderTestSupport.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <random>

namespace {

using namespace ReaderTestSupport;

ReadResult Read(QByteArrayView bytes)
{
    return ReadWith(MealMasterPattern, bytes);
}

const char *Header = "MMMMM----- Recipe via Meal-Master (tm) v8.05";

// A small complete recipe; the tests glue several together.
QByteArray Recipe(const char *title, const char *ingredient = "      1 c  rice")
{
    return Lines({Header, QByteArray("      Title: ").append(title).constData(), " Categories: Test",
                  "      Yield: 2 servings", "", ingredient, "", "  Cook it.", "MMMMM"});
}

TEST(MealMasterReader, WorkedExampleInLfCrlfAndCrCrlf)
{
    const QByteArray lf = Lines({
        "MMMMM----- Recipe via Meal-Master",
        "      Title: Lemon Rice",
        " Categories: Side dish, Rice",
        "      Yield: 4 servings",
        "",
        "      1 c  long-grain rice",
        "      2 c  water",
        "           -boiling",
        "MMMMM--------------------------SAUCE-------------------------------",
        "      1    lemon",
        "",
        "  Cook the rice in the water.",
        "  Stir in the lemon juice.",
        "MMMMM",
    });
    // CR CR LF: a CR LF file passed once more through a conversion.
    for (const QByteArray &bytes : {lf, QByteArray(lf).replace("\n", "\r\r\n"), TestSupport::ReadFixture("import/mealmaster/lemon-rice-crlf.mmf")}) {
        const ReadResult r = Read(bytes);
        ASSERT_EQ(r.recipes.size(), 1);
        const RecipeRecordType &rec = r.recipes[0];
        EXPECT_EQ(rec.Title, "Lemon Rice");
        EXPECT_EQ(rec.Categories, "Side dish,Rice"); // the blank inside a category stays
        EXPECT_EQ(rec.Serves, "4");
        EXPECT_EQ(rec.Ingredients, "1~c~long-grain rice|2~c~water boiling|~~SAUCE|1~~lemon|");
        EXPECT_EQ(rec.Instructions, "Cook the rice in the water.\nStir in the lemon juice.\n");
        EXPECT_TRUE(rec.Source.isEmpty());
        EXPECT_EQ(r.report.recipes, 1);
        EXPECT_EQ(r.report.skipped, 0);
        EXPECT_TRUE(r.report.warnings.isEmpty());
    }
}

TEST(MealMasterReader, IngredientColumns)
{
    const struct {
        QString line;
        QString entry;
    } cases[] = {
        {"      1 c  long-grain rice", "1~c~long-grain rice"},
        {"    1/2 ts salt", "1/2~ts~salt"},
        {"  1 1/2 lb ground beef  ", "1 1/2~lb~ground beef"},
        {"           -boiling", "~~-boiling"},
        {"      1", "1~~"},
        {"      2 c", "2~c~"},
        {"", "~~"},
        {"      1 pkgsugar", "1~pk~sugar"}, // column 11 is the gap, whatever it holds
        {"      1 c  crème fraîche", "1~c~crème fraîche"},
        {"     12 oz a|b ~ c", "12~oz~a/b - c"}, // nothing may break the entry structure
        {"  1|2~3 c  x", "1/2-3~c~x"},
        // A measure column only one letter wide: the item starts in column 11.
        {"  1 1/2 c flour", "1 1/2~c~flour"},
        {"      2   eggs", "2~~eggs"},
        {"      1 c milk", "1~c~milk"},
        {"          -beaten", "~~-beaten"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ImportMealMasterIngredient(c.line), c.entry) << c.line.toStdString();
}

TEST(MealMasterReader, TwoColumnsDecidedPerLineWith1252AndUtf8Lines)
{
    const ReadResult r = Read(TestSupport::ReadFixture("import/mealmaster/two-column.mmf"));
    ASSERT_EQ(r.recipes.size(), 2);
    const RecipeRecordType &tart = r.recipes[0];
    EXPECT_EQ(tart.Title, QString::fromUtf8("Crème Brûlée Tart")); // Windows-1252 bytes
    EXPECT_EQ(tart.Categories, "Desserts,Tarts");
    EXPECT_EQ(tart.Serves, "8");
    // Right-column entries come out at the next heading and at the end of
    // the block; the empty right half of «egg yolk» gives no entry; the
    // right column's continuation joins its own entry.
    EXPECT_EQ(tart.Ingredients, "~~CRUST|1~c~flour|1/2~c~butter|1~~egg yolk|2~tb~sugar softened|"
                                "~~FILLING|2~c~cream|1/2~ts~vanilla|4~~egg yolks|");
    EXPECT_EQ(tart.Instructions, QString::fromUtf8("Bake the crust.\nFill and bake again at 160 °C.\n"));

    // The next recipe has one column: its long line is not cut at column 41.
    EXPECT_EQ(r.recipes[1].Ingredients, "1~c~long-grain rice, rinsed and drained twice|2~c~water|");
}

// A line the standard columns would cut (a unit typed in full runs into
// column 11; a recipe pads its amounts past column 7) is read in the columns
// it uses, with every character kept, and the recipe is named in a
// warning. Standard lines read as they always did, without one.
TEST(MealMasterReader, LinesOutsideTheStandardColumnsKeepEveryCharacter)
{
    const auto twoColumns = [](const char *left, const char *right) {
        return QByteArray(left).leftJustified(41, ' ') + right;
    };
    const struct {
        const char *name;
        QList<QByteArray> block; // from line 6 on
        QString ingredients;
        int outside;            // lines read outside the standard columns
        int firstOutside;       // the first of them
    } cases[] = {
        {"units typed in full",
         {"      2 tbsp butter", "      3 large eggs", "      1 pkg. frozen peas", "      1 cup flour", "      1 c  milk"},
         "2~tbsp~butter|3~large~eggs|1~pkg.~frozen peas|1~cup~flour|1~c~milk|", 4, 6},
        {"a unit glued to its item", {"      1 c  rice", "      1 pkgsugar"}, "1~c~rice|1~pkgsugar~|", 1, 7},
        // Every amount right-aligned to the widest, a range: the block shifts
        // by four columns, a measure and a continuation with it.
        {"amounts padded past column 7",
         {"1 1/2-2 1/2 c  flour", "        1/2 ts salt", "          2    eggs", "            c  milk",
          "               -cold"},
         "1 1/2-2 1/2~c~flour|1/2~ts~salt|2~~eggs|~c~milk cold|", 4, 6},
        // The first line after the empty one is no heading for being
        // indented, nor the widest one the directions for filling column 8.
        {"padded amounts, the widest not first", {"      1/2 ts salt", "1/2-2 1/2 c  flour"},
         "1/2~ts~salt|1/2-2 1/2~c~flour|", 2, 6},
        {"padded amounts, a narrow one first", {"        1/2 ts salt", "1 1/2-2 1/2 c  flour"},
         "1/2~ts~salt|1 1/2-2 1/2~c~flour|", 2, 6},
        // One wide amount in a standard recipe: read in its own columns, the
        // lines around it in the standard ones.
        {"one range wider than the column",
         {"      1 c  rice", "  1 1/2-2 c  water", "           salt", "           12 cherries"},
         "1~c~rice|1 1/2-2~c~water|~~salt|~~12 cherries|", 1, 7},
        {"two columns, a full unit in each",
         {twoColumns("      2 tbsp butter", "      3 large eggs"), twoColumns("      1 c  flour", "      2 tbsp sugar")},
         "2~tbsp~butter|1~c~flour|3~large~eggs|2~tbsp~sugar|", 2, 6},
        {"standard lines",
         {"      1 c  long-grain rice", "  1 1/2 c flour", "      2   eggs", "           -boiling", "    0,5 l  Milch",
          "      1 c. sugar", "      1 lb ground beef, lean", "     12 oz a|b ~ c"},
         "1~c~long-grain rice|1 1/2~c~flour|2~~eggs boiling|0,5~l~Milch|1~c.~sugar|1~lb~ground beef, lean|"
         "12~oz~a/b - c|",
         0, 0},
        {"standard two columns", {twoColumns("      1 c  flour", "    1/2 ts salt")}, "1~c~flour|1/2~ts~salt|", 0, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QByteArray bytes = Lines({Header, "      Title: Dish", " Categories: X", "      Yield: 2", ""});
        for (const QByteArray &l : c.block)
            bytes += l + '\n';
        const ReadResult r = Read(bytes + Lines({"", "  Mix.", "MMMMM"}));
        ASSERT_EQ(r.recipes.size(), 1);
        EXPECT_EQ(r.recipes[0].Ingredients, c.ingredients);
        EXPECT_EQ(r.recipes[0].Instructions, "Mix.\n");
        QStringList warnings;
        if (c.outside == 1)
            warnings << QString("Line %1: recipe \"Dish\" has an ingredient line outside the standard columns, read "
                                "in its own columns.")
                            .arg(c.firstOutside);
        else if (c.outside > 1)
            warnings << QString("Line %1: recipe \"Dish\" has %2 ingredient lines outside the standard columns (the "
                                "first on this line), read in their own columns.")
                            .arg(c.firstOutside)
                            .arg(c.outside);
        EXPECT_EQ(r.report.warnings, warnings);
    }

    // As other programs write them: «-----» lines, padded amounts whose
    // first line the standard columns read «~1/~ts salt», full units. Each
    // recipe is named once; a recipe cut short by the next one too.
    const QByteArray file = TestSupport::ReadFixture("import/mealmaster/own-columns.mmf");
    const QString pancakes = "Line 7: recipe \"Pancakes\" has 4 ingredient lines outside the standard columns (the first "
                             "on this line), read in their own columns.";
    const QString cake = "recipe \"Butter Cake\" has 3 ingredient lines outside the standard columns (the first on "
                         "this line), read in their own columns.";
    const struct {
        QByteArray bytes;
        QStringList warnings;
    } files[] = {
        {file, {pancakes, "Line 24: " + cake}},
        {QByteArray(file).replace("\n-----\n", "\n"),
         {pancakes, "Line 1: recipe \"Pancakes\" has no end line, stored as read.", "Line 23: " + cake}},
    };
    for (const auto &f : files) {
        const ReadResult r = Read(f.bytes);
        ASSERT_EQ(r.recipes.size(), 2);
        EXPECT_EQ(r.recipes[0].Ingredients, "1/2~ts~salt|1 1/2-2 1/2~c~flour|2~~eggs|~c~milk cold|");
        EXPECT_EQ(r.recipes[1].Ingredients, "2~tbsp~butter|3~large~eggs|1~pkg.~vanilla sugar|1~c~flour|");
        EXPECT_EQ(r.recipes[1].Instructions, "Beat and bake.\n");
        EXPECT_EQ(r.report.warnings, f.warnings);
    }
}

TEST(MealMasterReader, TitleAndCategoryTexts)
{
    const struct {
        const char *title;
        const char *categories;
        QString wantTitle;
        QString wantCategories;
    } cases[] = {
        {"      Title: Lemon Rice  ", " Categories: Main Dish, Rice", "Lemon Rice", "Main Dish,Rice"},
        {"Title:Cake", "Categories:Cakes,  Pies ,", "Cake", "Cakes,Pies"},
        {"      Title: Soup", " Categories: , Soups, ,Winter ", "Soup", "Soups,Winter"},
        {"      Title: Bare", " Categories:", "Bare", ""},
    };
    for (const auto &c : cases) {
        const ReadResult r = Read(Lines({Header, c.title, c.categories, "Yield: 1", "", "      1 c  rice", "MMMMM"}));
        ASSERT_EQ(r.recipes.size(), 1) << c.title;
        EXPECT_EQ(r.recipes[0].Title, c.wantTitle);
        EXPECT_EQ(r.recipes[0].Categories, c.wantCategories);
    }
}

TEST(MealMasterReader, ServingsLineIsTheFirstWithAPositiveNumber)
{
    const struct {
        const char *line;
        QString serves;
        QString ingredients;
    } cases[] = {
        {"      Yield: 6 cups", "6", "2~c~water|1~c~rice|"},
        {"      Yield: 0 to 3", "3", "2~c~water|1~c~rice|"},
        {"      Yield: -4", "4", "2~c~water|1~c~rice|"},
        {"      Yield: 0000000000000000000000000000 7", "7", "2~c~water|1~c~rice|"},
        // No positive number: the first ingredient line ends the head of the
        // recipe, and the servings stay empty.
        {"   Servings: none", "", "2~c~water|1~c~rice|"},
    };
    for (const auto &c : cases) {
        const ReadResult r = Read(Lines({Header, "Title: Rice", "Categories: Side", c.line, "", "      2 c  water",
                                         "      1 c  rice", "", "  Cook.", "MMMMM"}));
        ASSERT_EQ(r.recipes.size(), 1) << c.line;
        EXPECT_EQ(r.recipes[0].Serves, c.serves) << c.line;
        EXPECT_EQ(r.recipes[0].Ingredients, c.ingredients) << c.line;
    }
}

// A categories line that runs over onto the next lines, as exporters wrap a
// long list: the lines without a number up to the servings line carry the
// list on. Where no servings line follows them, they are read as before.
TEST(MealMasterReader, CategoriesContinuedOnTheLinesBeforeTheServings)
{
    const struct {
        const char *name;
        QList<QByteArray> head; // between the title and the ingredient block
        QString categories, serves, ingredients;
    } cases[] = {
        {"two lines, then Yield",
         {" Categories: Breads, Quick breads, Muffins, Breakfast,", "             Snacks", "      Yield: 12 muffins"},
         "Breads,Quick breads,Muffins,Breakfast,Snacks", "12", "2~c~flour|1~~egg|"},
        {"three lines, then Servings",
         {" Categories: Breads, Quick breads,", "             Muffins, Breakfast", "             Snacks, Brunch",
          "   Servings: 6"},
         "Breads,Quick breads,Muffins,Breakfast,Snacks,Brunch", "6", "2~c~flour|1~~egg|"},
        {"continued at column 1", {"Categories: Breads", "Snacks", "Yield: 2"}, "Breads,Snacks", "2",
         "2~c~flour|1~~egg|"},
        // Text at column 1 that does not carry the list on at once is kept
        // with it all the same, never dropped.
        {"at column 1, then an empty line", {"Categories: Breads", "Snacks", "", "Yield: 2"}, "Breads,Snacks", "2",
         "2~c~flour|1~~egg|"},
        {"at column 1, without servings", {"Categories: Breads", "Snacks"}, "Breads,Snacks", "", "2~c~flour|1~~egg|"},
        // Up to the labelled servings line every line carries the list on,
        // digits, colons and all, empty lines before it included.
        {"digits", {" Categories: Main dish,", "             30-minute meals, Easy", "      Yield: 4 servings"},
         "Main dish,30-minute meals,Easy", "4", "2~c~flour|1~~egg|"},
        {"a colon", {" Categories: Soups,", "             Diet: low fat", "   Servings: 6"}, "Soups,Diet: low fat", "6",
         "2~c~flour|1~~egg|"},
        {"a number first, at column 1", {"Categories: Soups", "5 ingredients, Beans", "Servings: 6"},
         "Soups,5 ingredients,Beans", "6", "2~c~flour|1~~egg|"},
        {"number on the next line", {" Categories: Breads", "             2 dozen", "      Yield: 12"}, "Breads,2 dozen",
         "12", "2~c~flour|1~~egg|"},
        {"empty line between", {" Categories: Breads", "", "             Snacks", "      Yield: 4"}, "Breads,Snacks", "4",
         "2~c~flour|1~~egg|"},
        // Without continuation, or without a labelled servings line after
        // it, the head reads as it always did.
        {"empty line, then the servings", {" Categories: Breads", "", "      Yield: 4"}, "Breads", "4",
         "2~c~flour|1~~egg|"},
        {"servings line without a label", {" Categories: Breads", "      Makes about 12"}, "Breads", "12",
         "2~c~flour|1~~egg|"},
        {"number line without servings", {" Categories: Breads", "             2 dozen"}, "Breads", "",
         "~~2 dozen|2~c~flour|1~~egg|"},
        {"ingredient without servings", {" Categories: Breads", "      1 c  milk"}, "Breads", "",
         "1~c~milk|2~c~flour|1~~egg|"},
        // No servings line after the item-only line: it stays an ingredient.
        {"item line without servings", {" Categories: Breads", "           salt"}, "Breads", "",
         "~~salt|2~c~flour|1~~egg|"},
        // A labelled line is a head line of its own, not a category.
        {"labelled line without a number", {" Categories: Breads", "   Servings: none", "      Yield: 4"}, "Breads",
         "4", "2~c~flour|1~~egg|"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QList<QByteArray> lines = {Header, "      Title: Muffins"};
        lines += c.head;
        lines += {"", "      2 c  flour", "      1    egg", "", "  Bake.", "MMMMM"};
        QByteArray bytes;
        for (const QByteArray &l : lines)
            bytes += l + "\n";
        const ReadResult r = Read(bytes);
        ASSERT_EQ(r.recipes.size(), 1);
        const RecipeRecordType &rec = r.recipes[0];
        EXPECT_EQ(rec.Title, "Muffins");
        EXPECT_EQ(rec.Categories, c.categories);
        EXPECT_EQ(rec.Serves, c.serves);
        EXPECT_EQ(rec.Ingredients, c.ingredients);
        EXPECT_EQ(rec.Instructions, "Bake.\n");
        EXPECT_EQ(r.report.skipped, 0);
        EXPECT_EQ(r.report.unfinished, 0);
    }

    // Directions that name the yield after the head, and a labelled line
    // after an empty line that ends the lines below the categories: the
    // recipe reads as it always did, whether it has a servings line or not.
    // Ingredients without an amount never become categories, and the
    // labelled line keeps its text.
    const struct {
        const char *name;
        QByteArray bytes;
        QString categories, serves, ingredients, instructions;
    } later[] = {
        {"ingredients without amounts, then the yield at the bottom",
         Lines({Header, " ", "      Title: Green Salad", " Categories: Salads", " ", "           Lettuce",
                "           Tomatoes", "           Dressing", " ", "      Yield: 4 servings", "MMMMM"}),
         "Salads", "", "~~Lettuce|~~Tomatoes|~~Dressing|", "Yield: 4 servings\n"},
        {"ingredients without amounts, then a direction that names the yield",
         Lines({Header, " ", "      Title: Green Salad", " Categories: Salads", " ", "           Lettuce",
                "           Tomatoes", "           Dressing", " ", "      Yield: 1 cup. Whisk everything together.",
                "MMMMM"}),
         "Salads", "", "~~Lettuce|~~Tomatoes|~~Dressing|", "Yield: 1 cup. Whisk everything together.\n"},
        {"the same in the dashed form",
         Lines({"---------- Recipe via Meal-Master (tm) v8.02", " ", "      Title: Green Salad",
                " Categories: Salads", " ", "           Lettuce", "           Tomatoes", "           Dressing", " ",
                "      Yield: 4 servings", "-----"}),
         "Salads", "", "~~Lettuce|~~Tomatoes|~~Dressing|", "Yield: 4 servings\n"},
        {"empty line after the continuation",
         Lines({Header, "Title: Muffins", " Categories: Breads", "             30-minute", "", "      yield : 4", "",
                "      2 c  flour", "      1    egg", "", "  Bake.", "MMMMM"}),
         "Breads", "", "~~30-minute|", "yield : 4\n2 c  flour\n1    egg\nBake.\n"},
        {"without servings line",
         Lines({Header, "Title: Salad", "Categories: Salads", "", "           lettuce", "           dressing", "",
                "Toss well.", "Serves: 4", "MMMMM"}),
         "Salads", "", "~~lettuce|~~dressing|", "Toss well.\nServes: 4\n"},
        {"servings line without a label",
         Lines({Header, "Title: Loaf", "Categories: Breads", "  Makes about 12", "", "1. Preheat the oven.",
                "Yield: 2 loaves", "MMMMM"}),
         "Breads", "12", "", "1. Preheat the oven.\nYield: 2 loaves\n"},
    };
    for (const auto &c : later) {
        SCOPED_TRACE(c.name);
        const ReadResult r = Read(c.bytes);
        ASSERT_EQ(r.recipes.size(), 1);
        EXPECT_EQ(r.recipes[0].Categories, c.categories);
        EXPECT_EQ(r.recipes[0].Serves, c.serves);
        EXPECT_EQ(r.recipes[0].Ingredients, c.ingredients);
        EXPECT_EQ(r.recipes[0].Instructions, c.instructions);
    }

    // Held lines that the next header or the end of the file cuts off are
    // read as they always were, in the recipe they belong to.
    for (const QByteArray &after : {Recipe("Next"), QByteArray()}) {
        const ReadResult r = Read(Lines({Header, "Title: Cut", "Categories: Breads", "           salt"}) + after);
        ASSERT_EQ(r.recipes.size(), after.isEmpty() ? 1 : 2);
        EXPECT_EQ(r.recipes[0].Title, "Cut");
        EXPECT_EQ(r.recipes[0].Categories, "Breads");
        EXPECT_EQ(r.recipes[0].Ingredients, "~~salt|");
        EXPECT_EQ(r.report.unfinished, 1);
    }
}

TEST(MealMasterReader, DirectionsBeginAfterAnEmptyLineWithALineOutsideTheColumns)
{
    const ReadResult r = Read(Lines({
        Header, "Title: Pilaf", "Categories: Rice", "Yield: 4", "",
        "      1 c  rice",
        "",
        "      2 c  stock",  // fits the columns: still an ingredient
        "",
        "           For the top", // indented past the quantity: a heading
        "      1 tb butter",
        "",
        "1. Preheat the oven.",
        "",
        "2. Bake 20 minutes.",
        "* Serve with rice",
        "MMMMM",
    }));
    ASSERT_EQ(r.recipes.size(), 1);
    EXPECT_EQ(r.recipes[0].Ingredients, "1~c~rice|2~c~stock|~~For the top|1~tb~butter|");
    EXPECT_EQ(r.recipes[0].Instructions, "1. Preheat the oven.\n2. Bake 20 minutes.\n* Serve with rice\n");

    // Without the empty line a digit line is still an ingredient.
    const ReadResult noGap = Read(Lines({Header, "Title: A", "Categories: B", "Yield: 1", "", "      1 c  rice",
                                         "1. Preheat", "", "Bake.", "MMMMM"}));
    ASSERT_EQ(noGap.recipes.size(), 1);
    EXPECT_EQ(noGap.recipes[0].Ingredients, "1~c~rice|1. Preh~eat~|");
    EXPECT_EQ(noGap.recipes[0].Instructions, "Bake.\n");
}

TEST(MealMasterReader, EndLineAlsoEndsTheIngredientBlock)
{
    // No directions: the end line right after the ingredients stores the
    // recipe instead of swallowing the next one. Trailing blanks and "-----"
    // count as end lines too.
    const ReadResult r = Read(Lines({Header, "Title: Salad", "Categories: Side", "Yield: 2", "", "      1    lettuce",
                                     "", "MMMMM   ", Header, "Title: Dressing", "Categories: Side", "Yield: 1", "",
                                     "      2 tb oil", "-----"}));
    ASSERT_EQ(r.recipes.size(), 2);
    EXPECT_EQ(r.recipes[0].Title, "Salad");
    EXPECT_EQ(r.recipes[0].Ingredients, "1~~lettuce|");
    EXPECT_EQ(r.recipes[0].Instructions, "");
    EXPECT_EQ(r.recipes[1].Title, "Dressing");
    EXPECT_EQ(r.recipes[1].Ingredients, "2~tb~oil|");
    EXPECT_EQ(r.report.skipped, 0);
}

TEST(MealMasterReader, DamagedOrUntitledRecipesNeverSpillIntoTheNext)
{
    // 1: no end line, cut short by the next header: stored as read. 2: empty
    // title, with fields of its own. 3: a header without any title line.
    QByteArray bytes = Lines({Header, "Title: Broken", "Categories: Lost", "Yield: 3", "", "      1 c  lost",
                              "", "  Lost step."});
    bytes += Recipe("Good One");
    bytes += Lines({Header, "      Title:   ", " Categories: Leak", "Yield: 9", "", "      9 c  leak", "",
                    "  Leak step.", "MMMMM"});
    bytes += Lines({Header, "no title here"});
    bytes += Recipe("Good Two");
    const ReadResult r = Read(bytes);
    ASSERT_EQ(r.recipes.size(), 3);
    EXPECT_EQ(r.recipes[0].Title, "Broken");
    EXPECT_EQ(r.recipes[0].Categories, "Lost");
    EXPECT_EQ(r.recipes[0].Ingredients, "1~c~lost|");
    EXPECT_EQ(r.recipes[0].Instructions, "Lost step.\n");
    for (const RecipeRecordType &rec : r.recipes.mid(1)) {
        EXPECT_EQ(rec.Categories, "Test");
        EXPECT_EQ(rec.Serves, "2");
        EXPECT_EQ(rec.Ingredients, "1~c~rice|");
        EXPECT_EQ(rec.Instructions, "Cook it.\n");
    }
    EXPECT_EQ(r.recipes[1].Title, "Good One");
    EXPECT_EQ(r.recipes[2].Title, "Good Two");
    EXPECT_EQ(r.report.recipes, 3);
    EXPECT_EQ(r.report.skipped, 2);
    EXPECT_EQ(r.report.unfinished, 1);
    EXPECT_EQ(r.report.firstUnfinished, "\"Broken\" at line 1");
    EXPECT_EQ(r.report.warnings,
              QStringList({"Line 1: recipe \"Broken\" has no end line, stored as read.",
                           "Line 18: recipe without a title, skipped.",
                           "Line 27: recipe without a title, skipped."}));
}

// What real exporters and old converters write, each read as the recipe it is.
TEST(MealMasterReader, RecipesAsExportersWriteThem)
{
    const QByteArray tail = Lines({"", "  Mix.", "MMMMM"});
    QByteArray twoColumns = "      1 c  flour";
    twoColumns = twoColumns.leftJustified(41, ' ') + "      \xBD c  sugar";
    const QString utf16Text = QString::fromUtf8(Lines({Header, "      Title: Crème Brûlée", " Categories: Desserts",
                                                       "      Yield: 4", "", "      ½ c  sugar"}) + tail);
    QByteArray utf16 = "\xFF\xFE";
    for (QChar c : utf16Text)
        utf16.append(char(c.unicode() & 0xFF)).append(char(c.unicode() >> 8));
    QByteArray lfCr = Lines({Header, "      Title: Old Mac", " Categories: Test", "      Yield: 2", "",
                             "      1 c  rice", "", "  Cook.", "MMMMM"});
    lfCr.replace("\n", "\n\r");

    const struct {
        const char *name;
        QByteArray bytes;
        QString title, categories, serves, ingredients, instructions;
    } cases[] = {
        {"decimal comma", Lines({Header, "Title: Pudding", "Categories: X", "Yield: 2", "", "    0,5 l  Milch",
                                 "      1    Ei"}) + tail,
         "Pudding", "X", "2", "0,5~l~Milch|1~~Ei|", "Mix.\n"},
        {"fraction in Windows-1252 and UTF-8",
         Lines({Header, "Title: Tea", "Categories: X", "Yield: 2", "", "      \xBD c  Sugar", "     1\xC2\xBD c  Water"}) + tail,
         "Tea", "X", "2", u"½~c~Sugar|1½~c~Water|"_qs, "Mix.\n"},
        {"fraction in the right column", Lines({Header, "Title: Cake", "Categories: X", "Yield: 2", "",
                                                twoColumns.constData()}) + tail,
         "Cake", "X", "2", u"1~c~flour|½~c~sugar|"_qs, "Mix.\n"},
        {"header in capitals", Lines({"MMMMM----- Recipe via MEAL-MASTER (tm) v8.05", "Title: Loud", "Categories: X",
                                      "Yield: 1", "", "      1 c  rice"}) + tail,
         "Loud", "X", "1", "1~c~rice|", "Mix.\n"},
        {"mail header and preamble name the program",
         Lines({"From: club@example.org", "Subject: Meal-Master recipes, part 2", "Here are the Meal-Master files.",
                Header, "Title: Posted", "Categories: X", "Yield: 1", "", "      1 c  rice"}) + tail,
         "Posted", "X", "1", "1~c~rice|", "Mix.\n"},
        {"header glued to the rest of a damaged line",
         Lines({"\xFF\xFE garbage MMMMM----- Recipe via Meal-Master (tm) v8.05", "Title: Glued", "Categories: X",
                "Yield: 1", "", "      1 c  rice"}) + tail,
         "Glued", "X", "1", "1~c~rice|", "Mix.\n"},
        {"no categories line", Lines({Header, "Title: Bare", "      Yield: 4 servings", "", "      1 c  rice"}) + tail,
         "Bare", "", "4", "1~c~rice|", "Mix.\n"},
        {"no servings line", Lines({Header, "Title: Bare", "Categories: X", "", "      2 c  rice"}) + tail,
         "Bare", "X", "", "2~c~rice|", "Mix.\n"},
        {"neither line, a heading first", Lines({Header, "Title: Bare", "", "MMMMM-----SAUCE-----", "      2 c  rice"}) + tail,
         "Bare", "", "", "~~SAUCE|2~c~rice|", "Mix.\n"},
        {"directions right after a heading",
         Lines({Header, "Title: Pie", "Categories: X", "Yield: 8", "", "      3    egg whites", "MMMMM-----meringue-----",
                "Beat the whites until stiff.", "      1 c  of them is enough", "MMMMM"}),
         "Pie", "X", "8", "3~~egg whites|~~meringue|", "Beat the whites until stiff.\n1 c  of them is enough\n"},
        {"TABs", Lines({Header, "Title:\tTabbed\t", "Categories: X", "Yield: 1", "", "      1 c\tsugar",
                        "      2\t   lemons", "", "  Stir\x0C well.\t\t", "MMMMM"}),
         "Tabbed", "X", "1", "1~c~sugar|2~~lemons|", "Stir well.\n"},
        {"zero byte inside a line", Lines({Header, "      Title: Almond"}).chopped(1) + QByteArray(1, '\0')
                                        + Lines({"Puff", "Categories: X", "Yield: 1", "", "      1 c  almonds"}) + tail,
         "AlmondPuff", "X", "1", "1~c~almonds|", "Mix.\n"},
        {"LF CR line ends", lfCr, "Old Mac", "Test", "2", "1~c~rice|", "Cook.\n"},
        {"UTF-16 with a byte-order mark", utf16, u"Crème Brûlée"_qs, "Desserts", "4", u"½~c~sugar|"_qs, "Mix.\n"},
        {"measure column one letter wide",
         Lines({Header, "      Title: Crepes", " Categories: X", "      Yield: 4", "", "  1 1/2 c flour", "      2   eggs",
                "      1 c milk", "          -cold", "    1/2 t salt"}) + tail,
         "Crepes", "X", "4", "1 1/2~c~flour|2~~eggs|1~c~milk cold|1/2~t~salt|", "Mix.\n"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const ReadResult r = Read(c.bytes);
        ASSERT_EQ(r.recipes.size(), 1);
        const RecipeRecordType &rec = r.recipes[0];
        EXPECT_EQ(rec.Title, c.title);
        EXPECT_EQ(rec.Categories, c.categories);
        EXPECT_EQ(rec.Serves, c.serves);
        EXPECT_EQ(rec.Ingredients, c.ingredients);
        EXPECT_EQ(rec.Instructions, c.instructions);
        EXPECT_EQ(r.report.skipped, 0);
        EXPECT_EQ(r.report.unfinished, 0);
    }
    EXPECT_EQ(Read(cases[11].bytes).report.warnings, QStringList({"Zero bytes dropped from the file's lines: 1."}));
    // A title and nothing else is no recipe, end line or not.
    for (const QByteArray &bytes : {Lines({Header, "Title: Alone", "MMMMM"}), Lines({Header, "Title: Alone"})}) {
        const ReadResult r = Read(bytes);
        EXPECT_TRUE(r.recipes.isEmpty());
        EXPECT_EQ(r.report.skipped, 1);
    }
}

TEST(MealMasterReader, MentionOfTheProgramInsideARecipeIsNotAHeader)
{
    const ReadResult r = Read(Lines({Header, "Title: Notes", "Categories: X", "Yield: 1", "", "      1 c  rice", "",
                                     "  Typed in Meal-Master format by a friend.", "MMMMM"}));
    ASSERT_EQ(r.recipes.size(), 1);
    EXPECT_EQ(r.recipes[0].Instructions, "Typed in Meal-Master format by a friend.\n");
}

// What the table of every reader's bad input (ReaderBadInputTest) does not
// hold.
TEST(MealMasterReader, BadInputKeepsEveryGoodRecipe)
{
    const QByteArray good = Recipe("Kept");
    const QByteArray longLine(100000, 'x');
    const QByteArray longZeros(100000, '0');

    const struct {
        const char *name;
        QByteArray bytes;
        int recipes;
        QString lastTitle;
    } cases[] = {
        // Never finds its servings line: stored without it.
        {"long servings lines", Lines({Header, "Title: Z", "Categories: X", longZeros.constData(),
                                       longLine.constData(), "", "MMMMM"}) + good, 2, "Kept"},
    };
    for (const auto &c : cases) {
        const ReadResult r = Read(c.bytes);
        ASSERT_EQ(r.recipes.size(), c.recipes) << c.name;
        if (!r.recipes.isEmpty()) {
            EXPECT_EQ(r.recipes.back().Title, c.lastTitle) << c.name;
        }
        for (const RecipeRecordType &rec : r.recipes)
            ExpectSane(rec);
    }

    // A line that is not valid UTF-8 is read as Windows-1252, the next one as UTF-8.
    const ReadResult mixed = Read(Lines({Header, "Title: Caf\xE9 \xE9t\xE9", "Categories: Caf\xC3\xA9s", "Yield: 1",
                                         "", "      1 c  \xFF\xFE", "MMMMM"}));
    ASSERT_EQ(mixed.recipes.size(), 1);
    EXPECT_EQ(mixed.recipes[0].Title, QString::fromUtf8("Café été"));
    EXPECT_EQ(mixed.recipes[0].Categories, QString::fromUtf8("Cafés"));
    EXPECT_EQ(mixed.recipes[0].Ingredients, QString::fromUtf8("1~c~ÿþ|"));
}

TEST(MealMasterReader, FuzzedInputStaysSane)
{
    FuzzReader(MealMasterPattern,
               {TestSupport::ReadFixture("import/mealmaster/lemon-rice-crlf.mmf"),
                TestSupport::ReadFixture("import/mealmaster/two-column.mmf"),
                TestSupport::ReadFixture("import/mealmaster/own-columns.mmf")},
               {"\n", "\r\n", "MMMMM", "-----", "Meal-Master", "Title:", "Categories:", "~", "|", "      1 c  ",
                "                                         ", "\xE9", QByteArray(1, '\0'), "-", "\t", "\n\r", "\xBD", ",",
                "\xFF\xFE", "meal-master"},
               20240611);
}

} // namespace
