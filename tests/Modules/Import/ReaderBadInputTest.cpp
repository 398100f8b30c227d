// What every reader does with a damaged or foreign file, one table for all
// formats: nothing crashes, the recipes before the damage are kept, and a
// recipe the damage cuts short is stored as read when it holds more than
// its title.
#include "Modules/Database/Database.h"
#include "Modules/Import/Import.h"

#include "ReaderTestSupport.h"

#include <QByteArray>
#include <QStringList>

#include <random>

#include <gtest/gtest.h>

namespace {

using namespace ReaderTestSupport;

// One format: how a file of recipes is written, each recipe with one
// ingredient (1 cup of the item) and one direction.
struct Format {
    const char *name;
    int pattern;
    QByteArray head, tail;
    QByteArray (*recipe)(const QByteArray &title, const QByteArray &item, const QByteArray &direction);
    QString ingredient; // what «1 cup milk» is stored as
    QByteArray foreign; // a file of another format: no recipe in it
    bool lineBased;
    // What the ingredient is stored as when the file is cut inside its item
    // after «mi»; "" where the item is an attribute (nothing of it is read).
    QString cutItem;

    QByteArray File(const QList<QByteArray> &titles) const
    {
        QByteArray bytes = head;
        for (qsizetype i = 0; i < titles.size(); ++i)
            bytes += recipe(titles[i], "milk", i == 0 ? "Stir." : "Simmer.");
        return bytes + tail;
    }
};

const QByteArray MasterCookText = "                     *  Exported from  MasterCook  *\n\nApple Crumble\n"
                                  "Recipe By     : Harvest Club\nServing Size  : 2\n- - - - - - - - - - - -\n";

const Format Formats[] = {
    {"MasterCook text", MasterCookPattern, "", "",
     [](const QByteArray &t, const QByteArray &item, const QByteArray &d) {
         return "*  Exported from  MasterCook  *\n\n" + t + "\n\nRecipe By     : \nServing Size  : 2\n"
                "Categories    : Desserts\n\n  Amount  Measure       Ingredient -- Preparation Method\n"
                "--------  ------------  --------------------------------\n       1  cup           " + item + "\n\n"
                + d + "\n- - - - - - - -\n";
     },
     "1~cup~milk|", "MMMMM----- Recipe via Meal-Master (tm) v8.05\n\n      Title: Cake\n\nMMMMM\n", true, "1~cup~mi|"},
    {"Meal-Master", MealMasterPattern, "", "",
     [](const QByteArray &t, const QByteArray &item, const QByteArray &d) {
         return "MMMMM----- Recipe via Meal-Master (tm) v8.05\n\n      Title: " + t
                + "\n Categories: Desserts\n      Yield: 2\n\n      1 c  " + item + "\n\n" + d + "\nMMMMM\n";
     },
     "1~c~milk|", MasterCookText, true, "1~c~mi|"},
    {"Now You're Cooking", NowYoureCookingPattern, "", "",
     [](const QByteArray &t, const QByteArray &item, const QByteArray &d) {
         return "@@@@@ Now You're Cooking! Export Format\n\n" + t + "\n\ntests\n\n1 cup " + item + "\n\n" + d
                + "\n\nYield: 2\n\n** Exported from Now You're Cooking! v5.93 **\n";
     },
     "1~cup~milk|", MasterCookText, true, "1~cup~mi|"},
    {"MasterCook II", MasterCook2Pattern, "<mx2>\n", "</mx2>\n",
     [](const QByteArray &t, const QByteArray &item, const QByteArray &d) {
         return "<RcpE name='" + t + "'>\n<IngR name='" + item + "' unit='cup' qty='1'/>\n<DirS><DirT>" + d
                + "</DirT></DirS>\n</RcpE>\n";
     },
     "1~cup~milk|", MasterCookText, false, ""},
    {"Food Data Exchange", FoodDataExchangePattern, "<fdx><Recipes>\n", "</Recipes></fdx>\n",
     [](const QByteArray &t, const QByteArray &item, const QByteArray &d) {
         return "<Recipe Name='" + t + "'>\n<RecipeIngredients><RecipeIngredient Quantity='1' Unit='cup' Ingredient='"
                + item + "'/></RecipeIngredients>\n<RecipeProcedures><RecipeProcedure><ProcedureText>" + d
                + "</ProcedureText></RecipeProcedure></RecipeProcedures>\n</Recipe>\n";
     },
     "1~cup~milk|", MasterCookText, false, ""},
    {"RecipeML", RecipeMLPattern, "<recipeml>\n", "</recipeml>\n",
     [](const QByteArray &t, const QByteArray &item, const QByteArray &d) {
         return "<recipe><head><title>" + t + "</title></head>\n<ingredients><ing><amt><qty>1</qty><unit>cup</unit>"
                "</amt><item>" + item + "</item></ing></ingredients>\n<directions><step>" + d
                + "</step></directions></recipe>\n";
     },
     "1~cup~milk|", MasterCookText, false, "1~cup~mi|"},
    {"own XML", SkilletBinderPattern, "<SkilletBinder>\n", "</SkilletBinder>\n",
     [](const QByteArray &t, const QByteArray &item, const QByteArray &d) {
         return "<RecipeItem>\n<Title>" + t + "</Title>\n<Ingredients>1~cup~" + item + "|</Ingredients>\n<Instructions>"
                + d + "</Instructions>\n</RecipeItem>\n";
     },
     "1~cup~milk|", MasterCookText, false, "1~cup~mi|"},
};

QByteArray Garbage()
{
    QByteArray garbage;
    std::mt19937 rng(7);
    for (int i = 0; i < 4096; ++i)
        garbage += char(rng() & 0xFF);
    return garbage;
}

TEST(ReaderBadInput, NothingBreaksAndGoodRecipesStay)
{
    const QByteArray garbage = Garbage();
    const QByteArray longText(100000, 'x');
    for (const Format &f : Formats) {
        SCOPED_TRACE(f.name);
        const QByteArray two = f.File({"One", "Two"});
        QByteArray zeros = two;
        zeros.insert(two.indexOf(f.recipe("Two", "milk", "Simmer.")), QByteArray("\0\0", 2));
        const struct {
            const char *name;
            QByteArray bytes;
            QStringList titles;
        } cases[] = {
            {"empty file", QByteArray(), {}},
            {"another format", f.foreign, {}},
            {"binary garbage", garbage, {}},
            // Line by line, the recipe after the garbage is still found.
            {"garbage then a recipe", garbage + "\n" + f.File({"Kept"}), f.lineBased ? QStringList{"Kept"} : QStringList{}},
            {"zero bytes between recipes", zeros, {"One", "Two"}},
            {"long title", f.File({longText}), {QString(longText)}},
            {"long ingredient", f.head + f.recipe("Long", longText, "Stir.") + f.tail, {"Long"}},
            {"long direction", f.head + f.recipe("Long", "milk", longText) + f.tail, {"Long"}},
        };
        for (const auto &c : cases) {
            SCOPED_TRACE(c.name);
            const ReadResult r = ReadWith(f.pattern, c.bytes);
            EXPECT_EQ(TitlesOf(r), c.titles);
            EXPECT_EQ(r.report.recipes, r.recipes.size());
            EXPECT_EQ(r.report.emptyFile, c.bytes.isEmpty());
            for (const RecipeRecordType &rec : r.recipes)
                ExpectSane(rec);
        }
        const ReadResult zero = ReadWith(f.pattern, zeros);
        EXPECT_EQ(zero.recipes.value(1).Ingredients, f.ingredient);
        EXPECT_TRUE(zero.report.warnings.join(u'\n').contains("ero bytes")) << zero.report.warnings.join("\n").toStdString();
        EXPECT_TRUE(ReadWith(f.pattern, QByteArray()).report.warnings.isEmpty());
        const ReadResult longItem = ReadWith(f.pattern, f.head + f.recipe("Long", longText, "Stir.") + f.tail);
        EXPECT_TRUE(longItem.recipes.value(0).Ingredients.contains(longText));
        const ReadResult longDirection = ReadWith(f.pattern, f.head + f.recipe("Long", "milk", longText) + f.tail);
        EXPECT_TRUE(longDirection.recipes.value(0).Instructions.contains(longText));
    }
}

// A file cut inside a recipe (the end of a text file, a fault of an XML
// file): what was gathered is stored with a warning naming it, and a
// recipe that got no further than its title is counted as skipped.
TEST(ReaderBadInput, RecipeCutShortIsStoredAsGathered)
{
    for (const Format &f : Formats) {
        SCOPED_TRACE(f.name);
        const QByteArray two = f.File({"One", "Two"});
        // Inside the second recipe's direction, after its ingredient.
        const ReadResult gathered = ReadWith(f.pattern, two.left(two.indexOf("Simmer.")));
        ASSERT_EQ(TitlesOf(gathered), QStringList({"One", "Two"}));
        EXPECT_TRUE(gathered.recipes[0].Instructions.startsWith("Stir."));
        EXPECT_EQ(gathered.recipes[1].Ingredients, f.ingredient);
        EXPECT_EQ(gathered.report.skipped, 0);
        EXPECT_EQ(gathered.report.unfinished, 1);
        EXPECT_TRUE(gathered.report.firstUnfinished.startsWith("\"Two\" at line ")) << gathered.report.firstUnfinished.toStdString();
        EXPECT_TRUE(gathered.report.warnings.join(u'\n').contains("recipe \"Two\""))
            << gathered.report.warnings.join("\n").toStdString();
        // Only an XML file is damaged by the cut: a text file simply ends.
        EXPECT_EQ(gathered.report.fault.isEmpty(), f.lineBased) << gathered.report.fault.toStdString();

        // Inside the second recipe's direction text and inside its
        // ingredient's item: what was read of the text stays.
        const ReadResult inText = ReadWith(f.pattern, two.left(two.indexOf("Simmer.") + 3));
        ASSERT_EQ(TitlesOf(inText), QStringList({"One", "Two"}));
        EXPECT_TRUE(inText.recipes[1].Instructions.startsWith("Sim")) << inText.recipes[1].Instructions.toStdString();
        EXPECT_EQ(inText.recipes[1].Ingredients, f.ingredient);
        EXPECT_EQ(inText.report.unfinished, 1);
        const ReadResult inItem = ReadWith(f.pattern, two.left(two.indexOf("milk", two.indexOf("Two")) + 2));
        EXPECT_EQ(inItem.recipes.value(1).Ingredients, f.cutItem);

        // Just after the second recipe's title.
        const qsizetype title = two.indexOf("Two");
        qsizetype end = two.indexOf(f.lineBased ? '\n' : '>', title);
        const ReadResult bare = ReadWith(f.pattern, two.left(end + 1));
        EXPECT_EQ(TitlesOf(bare), QStringList{"One"});
        EXPECT_EQ(bare.report.skipped, 1);
        EXPECT_EQ(bare.report.unfinished, 0);
    }
}

// A line or a field far longer than the store keeps is not held whole, and
// the recipe still comes out too long to store (the store skips it as
// damaged); the recipe after it is read as ever, its line counted right.
TEST(ReaderBadInput, HugeLineOrFieldLeavesTheNextRecipe)
{
    const QByteArray line(4 * MaximumFieldLength, 'x'); // past what the line reader holds
    const QByteArray lines = QByteArray("Stir the pot slowly and keep it going.\n").repeated(10000).chopped(1);
    for (const Format &f : Formats) {
        if (!f.lineBased)
            continue;
        SCOPED_TRACE(f.name);
        const QByteArray kept = f.recipe("Kept", "milk", "Simmer.");
        const struct {
            const char *name;
            QByteArray huge; // a recipe with a huge line or field
            QString field;   // the field the store finds too long
        } cases[] = {
            {"title line", f.recipe(line, "milk", "Stir."), "Title"},
            {"ingredient line", f.recipe("Huge", line, "Stir."), "Ingredients"},
            {"direction line", f.recipe("Huge", "milk", line), "Instructions"},
            {"direction of ordinary lines", f.recipe("Huge", "milk", lines), "Instructions"},
        };
        for (const auto &c : cases) {
            SCOPED_TRACE(c.name);
            // The next recipe cut short, so its warning names its line.
            const QByteArray bytes = f.head + c.huge + kept.left(kept.indexOf("Simmer."));
            const ReadResult r = ReadWith(f.pattern, bytes);
            ASSERT_EQ(r.recipes.size(), 2);
            const RecipeRecordType &h = r.recipes[0];
            EXPECT_EQ(TooLongField({h.Version, h.Owner, h.Title, h.Categories, h.Serves, h.Source, h.Ingredients,
                                    h.Instructions, h.PictureName}),
                      c.field);
            for (const QString *field : {&h.Title, &h.Ingredients, &h.Instructions})
                EXPECT_LT(field->size(), MaximumFieldLength + 4096);
            EXPECT_EQ(r.recipes[1].Title, "Kept");
            EXPECT_EQ(r.recipes[1].Ingredients, f.ingredient);
            ExpectSane(r.recipes[1]);
            const qsizetype start = (f.head + c.huge).count('\n') + 1;
            EXPECT_EQ(r.report.warnings,
                      QStringList{QStringLiteral("Line %1: recipe \"Kept\" has no end line, stored as read.").arg(start)});
        }
        // A huge line between recipes, and one without a line end at the end.
        const ReadResult between = ReadWith(f.pattern, f.File({"One"}) + line + "\n" + kept + line);
        EXPECT_EQ(TitlesOf(between), QStringList({"One", "Kept"}));
        EXPECT_TRUE(between.report.warnings.isEmpty()) << between.report.warnings.join("\n").toStdString();
    }
}

// A warning names a recipe by the first 200 characters of its title, as the
// store does: a title line cut at the limit would make a warning of a
// hundred thousand characters on the bar and in the error log.
TEST(ReaderBadInput, WarningsNameALongTitleByItsStart)
{
    const QByteArray title = QByteArray(4 * MaximumFieldLength, 'x');
    const QString named = QLatin1Char('"') + QString(200, u'x') + QLatin1Char('"');
    for (const Format &f : Formats) {
        if (!f.lineBased)
            continue;
        SCOPED_TRACE(f.name);
        const QByteArray whole = f.recipe(title, "milk", "Stir.");
        // Read by its words or in its own columns, where the reader warns of that.
        QByteArray offColumns = whole;
        offColumns.replace("       1  cup           milk", "2 cups milk").replace("      1 c  milk", "      1 tbsp milk");
        const struct {
            const char *name;
            QByteArray bytes;
            QStringList warnings; // each with the title as named
        } cases[] = {
            {"cut short", f.head + whole.left(whole.indexOf("Stir.")),
             {"Line 1: recipe " + named + " has no end line, stored as read."}},
            {"title alone", f.head + whole.left(whole.indexOf(title) + title.size() + 1),
             {"Line 1: recipe " + named + " is incomplete, skipped."}},
            {"off the columns", f.head + offColumns,
             offColumns == whole ? QStringList()
             : f.pattern == MasterCookPattern
                 ? QStringList{"Line 11: recipe " + named + " has an ingredient line outside the standard columns, "
                                                            "read by its words."}
                 : QStringList{"Line 7: recipe " + named + " has an ingredient line outside the standard columns, "
                                                           "read in its own columns."}},
        };
        for (const auto &c : cases) {
            SCOPED_TRACE(c.name);
            const ReadResult r = ReadWith(f.pattern, c.bytes);
            EXPECT_EQ(r.report.warnings, c.warnings);
        }
    }
}

// A field cut while it was built stays longer than the store keeps after
// anything a reader or the store trims or replaces at hand-over, whatever
// the pieces were; a field within the limit is built exactly.
TEST(ReaderBadInput, CutFieldStaysTooLong)
{
    for (const char *piece : {"\n", "  ", "\r\n", "|~~-", ",", "1~c~milk|", "Stir well.\n"}) {
        SCOPED_TRACE(piece);
        const QString text = QString::fromLatin1(piece);
        QString field;
        for (qsizetype n = 0; n < 3 * MaximumFieldLength; n += text.size())
            AppendFieldText(field, text);
        EXPECT_TRUE(IsCutFieldText(field));
        EXPECT_LT(field.size(), MaximumFieldLength + 4096);
        QString categories;
        AddCategories(categories, field);
        for (const QString &handedOver : {ImportCRLFSpaceTrim(field), field.trimmed(), QString(field).replace("|~~-", " "),
                                          ImportFieldText(field), categories})
            EXPECT_FALSE(TooLongField({{}, {}, {}, {}, {}, {}, {}, handedOver}).isEmpty());
        RecipeRecordType record;
        record.Title = "Cut";
        record.Ingredients = field;
        ExpectSane(record);
    }
    const QString most(MaximumFieldLength, u'x');
    QString field;
    AppendFieldText(field, most);
    AppendFieldText(field, u"\n");
    EXPECT_EQ(field, most + "\n");
    EXPECT_FALSE(IsCutFieldText(field));
}

} // namespace
