// A field far longer than the store keeps, in every XML format: the reader
// never holds it whole, yet the recipe comes out with the field too long to
// store (so the import skips it as damaged), and the recipe after it is read
// as usual.
#include "Modules/Import/Import.h"

#include "ReaderTestSupport.h"

#include <QByteArray>

#include <gtest/gtest.h>

namespace {

using namespace ReaderTestSupport;

// More than any element text or attribute value a reader keeps.
const QByteArray Huge = QByteArray("stir ").repeated(LongestImportedFieldText / 5 + 80000);
// Pieces each far below that, more of them together than a field holds.
QByteArray Many(const QByteArray &open, const QByteArray &close)
{
    QByteArray out;
    for (int i = 0; i < 30; ++i)
        out += open + QByteArray("mix ").repeated(MaximumFieldLength / 40) + close;
    return out;
}

QString Field(const RecipeRecordType &r, const char *name)
{
    const QByteArrayView n(name);
    return n == "Title" ? r.Title : n == "Ingredients" ? r.Ingredients : n == "Categories" ? r.Categories
                                                                         : r.Instructions;
}

struct Case {
    const char *name;
    int pattern;
    QByteArray head, tail;
    QByteArray huge;   // the first recipe, titled «Huge» unless its title is the long field
    QByteArray normal; // the second
    const char *field; // the first recipe's field that is too long
};

const QByteArray Mx2Head = "<?xml version=\"1.0\" standalone=\"yes\"?>\n<mx2>\n";
const QByteArray Mx2Normal = "<RcpE name=\"Pea Soup\"><IngR name=\"peas\" unit=\"cup\" qty=\"1\"/>"
                             "<DirS><DirT>Heat.</DirT></DirS></RcpE>\n";
const QByteArray FdxNormal = "<Recipe Name=\"Pea Soup\"><RecipeIngredients><RecipeIngredient Quantity=\"1\" "
                             "Unit=\"cup\" Ingredient=\"peas\"/></RecipeIngredients><RecipeProcedures>"
                             "<RecipeProcedure><ProcedureText>Heat.</ProcedureText></RecipeProcedure>"
                             "</RecipeProcedures></Recipe>\n";
const QByteArray RecipeMLNormal = "<recipe><head><title>Pea Soup</title></head><ingredients><ing><amt><qty>1</qty>"
                                  "<unit>cup</unit></amt><item>peas</item></ing></ingredients>"
                                  "<directions><step>Heat.</step></directions></recipe>\n";
const QByteArray OwnNormal = "<RecipeItem><Title>Pea Soup</Title><Ingredients>1~cup~peas|</Ingredients>"
                             "<Instructions>Heat.</Instructions></RecipeItem>\n";

const Case Cases[] = {
    {"MasterCook II direction", MasterCook2Pattern, Mx2Head, "</mx2>\n",
     "<RcpE name=\"Huge\"><DirS><DirT>" + Huge + "</DirT></DirS></RcpE>\n", Mx2Normal, "Instructions"},
    {"MasterCook II title", MasterCook2Pattern, Mx2Head, "</mx2>\n",
     "<RcpE name=\"" + Huge + "\"><DirS><DirT>Stir.</DirT></DirS></RcpE>\n", Mx2Normal, "Title"},
    {"MasterCook II notes", MasterCook2Pattern, Mx2Head, "</mx2>\n",
     "<RcpE name=\"Huge\"><IngR name=\"salt\">" + Many("<IPrp>", "</IPrp>") + "</IngR></RcpE>\n", Mx2Normal,
     "Ingredients"},
    {"Food Data Exchange procedure", FoodDataExchangePattern, "<fdx><Recipes>\n", "</Recipes></fdx>\n",
     "<Recipe Name=\"Huge\"><RecipeProcedures><RecipeProcedure><ProcedureText>" + Huge +
         "</ProcedureText></RecipeProcedure></RecipeProcedures></Recipe>\n",
     FdxNormal, "Instructions"},
    {"Food Data Exchange ingredient", FoodDataExchangePattern, "<fdx><Recipes>\n", "</Recipes></fdx>\n",
     "<Recipe Name=\"Huge\" RecipeTypes=\"Soups\"><RecipeIngredients><RecipeIngredient Quantity=\"1\" Ingredient=\"" +
         Huge + "\"/></RecipeIngredients></Recipe>\n",
     FdxNormal, "Ingredients"},
    {"RecipeML step", RecipeMLPattern, "<recipeml>\n", "</recipeml>\n",
     "<recipe><head><title>Huge</title></head><directions><step>" + Huge + "</step></directions></recipe>\n",
     RecipeMLNormal, "Instructions"},
    {"RecipeML steps", RecipeMLPattern, "<recipeml>\n", "</recipeml>\n",
     "<recipe><head><title>Huge</title></head><directions>" + Many("<step>", "</step>") + "</directions></recipe>\n",
     RecipeMLNormal, "Instructions"},
    {"RecipeML item", RecipeMLPattern, "<recipeml>\n", "</recipeml>\n",
     "<recipe><head><title>Huge</title></head><ingredients><ing><item>" + Huge +
         "</item></ing></ingredients></recipe>\n",
     RecipeMLNormal, "Ingredients"},
    {"RecipeML amount parts", RecipeMLPattern, "<recipeml>\n", "</recipeml>\n",
     "<recipe><head><title>Huge</title></head><ingredients><ing><amt><qty>" + Many("<n>", "</n>") +
         "</qty></amt><item>salt</item></ing></ingredients></recipe>\n",
     RecipeMLNormal, "Ingredients"},
    {"RecipeML categories", RecipeMLPattern, "<recipeml>\n", "</recipeml>\n",
     "<recipe><head><title>Huge</title><categories>" + Many("<cat>", "</cat>") + "</categories></head></recipe>\n",
     RecipeMLNormal, "Categories"},
    {"own XML instructions", SkilletBinderPattern, "<SkilletBinder>\n", "</SkilletBinder>\n",
     "<RecipeItem><Title>Huge</Title><Instructions>" + Huge + "</Instructions></RecipeItem>\n", OwnNormal,
     "Instructions"},
    {"own XML title", SkilletBinderPattern, "<SkilletBinder>\n", "</SkilletBinder>\n",
     "<RecipeItem><Title>" + Huge + "</Title><Instructions>Stir.</Instructions></RecipeItem>\n", OwnNormal, "Title"},
    {"own XML ingredients", SkilletBinderPattern, "<SkilletBinder>\n", "</SkilletBinder>\n",
     "<RecipeItem><Title>Huge</Title>" + Many("<Ingredients>1~cup~", "|</Ingredients>") + "</RecipeItem>\n",
     OwnNormal, "Ingredients"},
};

TEST(XmlLongField, TheFieldStaysTooLongAndTheNextRecipeIsRead)
{
    for (const Case &c : Cases) {
        SCOPED_TRACE(c.name);
        const ReadResult r = ReadWith(c.pattern, c.head + c.huge + c.normal + c.tail);
        ASSERT_EQ(r.recipes.size(), 2);
        EXPECT_EQ(r.report.fault, "");
        const RecipeRecordType &huge = r.recipes[0];
        const QString field = Field(huge, c.field);
        EXPECT_GT(field.size(), MaximumFieldLength);
        // What the reader hands over is no bigger than the store could keep
        // and a little more.
        EXPECT_LT(field.size(), MaximumFieldLength + 4096);
        if (QByteArrayView(c.field) == "Title")
            EXPECT_TRUE(huge.Title.startsWith("stir stir")) << huge.Title.left(100).toStdString();
        else
            EXPECT_EQ(huge.Title, "Huge");
        EXPECT_EQ(r.recipes[1].Title, "Pea Soup");
        EXPECT_EQ(r.recipes[1].Ingredients, "1~cup~peas|");
        EXPECT_TRUE(r.recipes[1].Instructions.startsWith("Heat."));
    }
}

// A file cut off inside the long text: the recipe is still handed over with
// the field too long, never with what was read of it as if it were all. (A
// value cut inside its attribute is not read at all.)
TEST(XmlLongField, AFileCutInsideTheLongText)
{
    for (const Case &c : Cases) {
        if (!c.huge.contains(">" + Huge))
            continue;
        SCOPED_TRACE(c.name);
        const QByteArray file = c.head + c.huge;
        const ReadResult r = ReadWith(c.pattern, file.left(file.indexOf(Huge) + Huge.size() - 100));
        EXPECT_NE(r.report.fault, "");
        // A warning names the recipe by its title's start only.
        EXPECT_LT(r.report.warnings.join(u'\n').size(), 1000);
        if (r.recipes.isEmpty()) {
            // Only a recipe cut off in its title has nothing besides it.
            EXPECT_EQ(QByteArrayView(c.field), "Title");
            EXPECT_EQ(r.report.skipped, 1);
            continue;
        }
        ASSERT_EQ(r.recipes.size(), 1);
        EXPECT_GT(Field(r.recipes[0], c.field).size(), MaximumFieldLength);
    }
}

// The own format writes a field's quotes as «&amp;quot;», six bytes for one
// character: a field as long as the store keeps still comes back whole.
TEST(XmlLongField, AnEscapedFieldAsLongAsTheStoreKeepsIsRead)
{
    const QByteArray file = "<SkilletBinder><RecipeItem><Title>Quotes</Title><Instructions>  " +
                            QByteArray("&amp;quot;").repeated(MaximumFieldLength) +
                            "  </Instructions></RecipeItem></SkilletBinder>";
    const ReadResult r = ReadWith(SkilletBinderPattern, file);
    ASSERT_EQ(r.recipes.size(), 1);
    EXPECT_EQ(r.recipes[0].Instructions, QString(MaximumFieldLength, u'"'));
}

} // namespace
