#include "Modules/Import/Import.h"

#include "TestSupport.h"
#include "XmlReaderTestSupport.h"

#include <gtest/gtest.h>

namespace {

using namespace ReaderTestSupport;

XmlReadResult Read(const QByteArray &bytes)
{
    return ReadXmlWith(RecipeMLPattern, bytes);
}

const QByteArray WorkedExample =
    "<recipeml version='0.5'><recipe><head><title>Lemon Rice</title><categories><cat>Side dish</cat><cat>Rice</cat>"
    "</categories><yield>4</yield></head><ingredients><ing><amt><qty>1</qty><unit>cup</unit></amt><item>long-grain "
    "rice</item></ing><ing><amt><qty>2</qty><unit>cups</unit></amt><item>water</item></ing></ingredients><directions>"
    "<step>Cook the rice.</step><step>Add the lemon juice.</step></directions></recipe></recipeml>";

} // namespace

TEST(RecipeML, WorkedExample)
{
    const XmlReadResult r = Read(WorkedExample);
    ASSERT_EQ(r.recipes.size(), 1);
    const RecipeRecordType &rec = r.recipes[0];
    EXPECT_EQ(rec.Title, "Lemon Rice");
    EXPECT_EQ(rec.Categories, "Side dish,Rice");
    EXPECT_EQ(rec.Serves, "4");
    EXPECT_EQ(rec.Ingredients, "1~cup~long-grain rice|2~cups~water|");
    EXPECT_EQ(rec.Instructions, "Cook the rice.\nAdd the lemon juice.\n");
    EXPECT_EQ(rec.Source, "");
    EXPECT_TRUE(r.report.warnings.isEmpty());
}

// Windows-1252 declared; two recipes; a title outside any recipe; division
// titles as headings; a structured yield; a preparation; an ingredient
// without an amount.
TEST(RecipeML, FixtureInWindows1252)
{
    const XmlReadResult r = Read(TestSupport::ReadFixture("import/recipeml/two-recipes-1252.xml"));
    EXPECT_TRUE(r.report.warnings.isEmpty()) << r.report.warnings.join("\n").toStdString();
    ASSERT_EQ(TitlesOf(r), (QStringList{u"Cr\u00E8me Caramel"_qs, "Lemon Rice"}));
    const RecipeRecordType &a = r.recipes[0];
    EXPECT_EQ(a.Categories, "Desserts,French,Custard");
    EXPECT_EQ(a.Serves, "6 ramekins");
    EXPECT_EQ(a.Ingredients, u"~~Caramel|\u00BD~cup~sugar|~~Custard|3~~eggs -- beaten|~~vanilla|");
    EXPECT_EQ(a.Instructions, u"Melt the sugar.\nBake at 160\u00B0C \u20AC cheap.\n");
    const RecipeRecordType &b = r.recipes[1];
    EXPECT_EQ(b.Serves, "4");
    EXPECT_EQ(b.Ingredients, "1~cup~rice|");
    EXPECT_EQ(b.Instructions, "Cook.\n");
    EXPECT_EQ(b.Categories, "");
}

TEST(RecipeML, StructureCases)
{
    const struct {
        const char *name;
        QByteArray body; // inside one recipe element
        QString title, serves, ingredients, instructions;
    } cases[] = {
        {"section title never renames", "<head><title>A</title></head><directions><dir-div><title>Later</title>"
                                        "<step>Go.</step></dir-div></directions>", "A", "", "", "Later\nGo.\n"},
        {"structured yield stays out of ingredients", "<head><title>A</title><yield><qty>2</qty><unit>loaves</unit>"
                                                      "</yield></head><ing><item>flour</item></ing>",
         "A", "2 loaves", "~~flour|", ""},
        {"two yields", "<title>A</title><yield>4</yield><yield>6</yield>", "A", "4 6", "", ""},
        {"no unit", "<title>A</title><ing><amt><qty>1</qty></amt><item>lemon</item></ing>", "A", "", "1~~lemon|", ""},
        {"stray amount outside an ingredient", "<title>A</title><qty>9</qty><ing><item>x</item></ing>", "A", "", "~~x|", ""},
        {"separators in texts", "<title>A</title><ing><amt><qty>1|2</qty></amt><item>a~b</item></ing>", "A", "",
         "1/2~~a-b|", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const XmlReadResult r = Read("<recipeml><recipe>" + c.body + "</recipe></recipeml>");
        ASSERT_EQ(r.recipes.size(), 1);
        EXPECT_EQ(r.recipes[0].Title, c.title);
        EXPECT_EQ(r.recipes[0].Serves, c.serves);
        EXPECT_EQ(r.recipes[0].Ingredients, c.ingredients);
        EXPECT_EQ(r.recipes[0].Instructions, c.instructions);
    }

    // A document without a recipe element is one recipe.
    const XmlReadResult bare = Read("<doc><title>Bare</title><step>Eat.</step></doc>");
    ASSERT_EQ(TitlesOf(bare), QStringList{"Bare"});
    EXPECT_EQ(bare.recipes[0].Instructions, "Eat.\n");
    // One without a title is not stored, and says so.
    const XmlReadResult untitled = Read("<recipeml><recipe><step>Eat.</step></recipe></recipeml>");
    EXPECT_TRUE(untitled.recipes.isEmpty());
    EXPECT_EQ(untitled.report.skipped, 1);
}

// Amounts written with structure keep their numbers, an alternative stays
// an entry of its own, and directions written as text are its lines.
TEST(RecipeML, AmountsAlternativesAndTextDirections)
{
    const struct {
        const char *name;
        QByteArray body; // inside the recipe element, after its title
        QString serves, ingredients, instructions;
    } cases[] = {
        {"fraction", "<ing><amt><qty><frac><n>1</n><d>2</d></frac></qty><unit>cup</unit></amt><item>milk</item></ing>",
         "", "1/2~cup~milk|", ""},
        {"whole and fraction", "<ing><amt><qty>2<frac><n>1</n><d>4</d></frac></qty></amt><item>eggs</item></ing>", "",
         "2 1/4~~eggs|", ""},
        {"range", "<ing><amt><qty><range><q1>1</q1><q2>2</q2></range></qty><unit>tsp</unit></amt><item>salt</item></ing>",
         "", "1-2~tsp~salt|", ""},
        {"range of fractions", "<ing><amt><qty><range><q1><frac><n>1</n><d>2</d></frac></q1><sep>to</sep><q2>1</q2>"
                               "</range></qty></amt><item>lemon</item></ing>",
         "", "1/2-1~~lemon|", ""},
        {"range without a quantity", "<ing><amt><range><q1>3</q1><q2>4</q2></range><unit>cups</unit></amt>"
                                     "<item>rice</item></ing>", "", "3-4~cups~rice|", ""},
        {"alternative", "<ing><amt><qty>1</qty><unit>cup</unit></amt><item>a</item><alt-ing><amt><qty>2</qty>"
                        "<unit>cups</unit></amt><item>b</item></alt-ing></ing><ing><item>c</item></ing>",
         "", "1~cup~a|2~cups~or b|~~c|", ""},
        {"ranged yield", "<yield><qty><range><q1>2</q1><q2>3</q2></range></qty><unit>dozen</unit></yield>", "2-3 dozen",
         "", ""},
        {"directions as text", "<directions>\n  Mix it.\r\n\n  Bake &amp; cool.\n</directions>", "", "",
         "Mix it.\n\nBake & cool.\n"},
        // All the directions in one step, as another program writes them.
        {"one step of paragraphs", "<directions><step>Make the batter;\nrest it 1 hour.\n\nCook thin cr\u00EApes.</step>"
                                   "<step>Serve.</step></directions>", "", "",
         "Make the batter;\nrest it 1 hour.\n\nCook thin cr\u00EApes.\nServe.\n"},
        {"directions with steps", "<directions>\n  <step>Go.</step>\n</directions>", "", "", "Go.\n"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const XmlReadResult r = Read("<recipeml><recipe><title>A</title>" + c.body + "</recipe></recipeml>");
        ASSERT_EQ(r.recipes.size(), 1);
        EXPECT_EQ(r.recipes[0].Serves, c.serves);
        EXPECT_EQ(r.recipes[0].Ingredients, c.ingredients);
        EXPECT_EQ(r.recipes[0].Instructions, c.instructions);
    }

    // A file as another program writes it; its last title is the recipe's.
    const XmlReadResult r = Read(TestSupport::ReadFixture("import/recipeml/amounts-and-text-directions.recipeml"));
    ASSERT_EQ(r.recipes.size(), 1);
    EXPECT_EQ(r.recipes[0].Title, "Oat Biscuits");
    EXPECT_EQ(r.recipes[0].Serves, "2-3 dozen");
    EXPECT_EQ(r.recipes[0].Ingredients, "1/2~cup~milk|2 1/4~cups~flour|1-2~tsp~salt|1~cup~raisins|2~cups~or dates|");
    EXPECT_EQ(r.recipes[0].Instructions, "Mix the dry things.\nAdd the milk and bake.\n");
    EXPECT_TRUE(r.report.warnings.isEmpty());

    // An entity of the format's DTD, which is never read, is named.
    QByteArray withEntity = TestSupport::ReadFixture("import/recipeml/amounts-and-text-directions.recipeml");
    withEntity.replace("<item>milk</item>", "<item>&frac12; milk &amp; cream</item>");
    const XmlReadResult entity = Read(withEntity);
    ASSERT_EQ(entity.recipes.size(), 1);
    EXPECT_TRUE(entity.recipes[0].Ingredients.startsWith("1/2~cup~milk & cream|"));
    EXPECT_EQ(entity.report.warnings,
              QStringList{"The entity &frac12; is used but not defined in the file: left out."});
}

TEST(RecipeML, MalformedFileKeepsTheCompleteRecipes)
{
    QByteArray two = WorkedExample;
    two.replace("</recipe>", "</recipe>\n");
    two.insert(two.indexOf("</recipeml>"), "<recipe><head><title>Second</title></head>\n<ingredients><ing>");
    const XmlReadResult r = Read(two);
    EXPECT_EQ(TitlesOf(r), QStringList{"Lemon Rice"});
    EXPECT_EQ(r.report.skipped, 1);
    EXPECT_TRUE(r.report.fault.startsWith("Line 3: ")) << r.report.fault.toStdString();
    EXPECT_TRUE(r.report.warnings.contains("Line 3: recipe \"Second\" was cut off, skipped."))
        << r.report.warnings.join("\n").toStdString();
    // Broken off inside a text: what was read of it stays.
    QByteArray inText = two;
    inText.insert(inText.indexOf("</recipeml>"), "<item>x");
    const XmlReadResult cut = Read(inText);
    ASSERT_EQ(TitlesOf(cut), QStringList({"Lemon Rice", "Second"}));
    EXPECT_EQ(cut.recipes[1].Ingredients, "~~x|");
    EXPECT_EQ(cut.report.unfinished, 1);

    // An undeclared encoding other than UTF-8 reads as Windows-1252.
    const XmlReadResult latin = Read("<recipe><title>Caf\xE9</title></recipe>");
    EXPECT_EQ(TitlesOf(latin), QStringList{u"Caf\u00E9"_qs});
}

TEST(RecipeML, RandomBytesAndMutatedFilesNeverBreakTheReader)
{
    FuzzReader(RecipeMLPattern, {TestSupport::ReadFixture("import/recipeml/two-recipes-1252.xml"), WorkedExample},
               {"<recipe>", "</recipe>", "<title>T</title>", "<ing>", "</ing>", "<qty>1|</qty>", "<unit>~</unit>",
                "<item>", "</item>", "<yield>", "<", ">", "&", "\xE9", QByteArray("\0", 1), "<![CDATA[", "]]>"},
               2718);
}
