#include "Modules/Import/Import.h"

#include "TestSupport.h"
#include "XmlReaderTestSupport.h"

#include <gtest/gtest.h>

namespace {

using namespace ReaderTestSupport;

XmlReadResult Read(const QByteArray &bytes)
{
    return ReadXmlWith(FoodDataExchangePattern, bytes);
}

QByteArray Wrap(const QByteArray &recipes)
{
    return "<fdx><Recipes>" + recipes + "</Recipes></fdx>";
}

} // namespace

TEST(FoodDataExchange, WorkedExample)
{
    const XmlReadResult r = Read(Wrap(
        "<Recipe Name='Apple Pie' Servings='8' RecipeTypes='Desserts, Pies' Source=' Harvest Club '>"
        "<RecipeIngredients><RecipeIngredient Quantity='2' Unit='cups' Ingredient='flour'/>"
        "<RecipeIngredient Quantity='3' Unit='' Ingredient='eggs'/></RecipeIngredients>"
        "<RecipeProcedures><RecipeProcedure><ProcedureText>Mix it.</ProcedureText></RecipeProcedure></RecipeProcedures>"
        "<RecipeImage FileType='jpg' FileName='Apple Pie'>AAEC/w==</RecipeImage></Recipe>"));
    ASSERT_EQ(r.recipes.size(), 1);
    const RecipeRecordType &rec = r.recipes[0];
    EXPECT_EQ(rec.Title, "Apple Pie");
    EXPECT_EQ(rec.Serves, "8");
    EXPECT_EQ(rec.Categories, "Desserts,Pies");
    EXPECT_EQ(rec.Source, "Harvest Club");
    EXPECT_EQ(rec.Ingredients, "2~cups~flour|3~~eggs|");
    EXPECT_EQ(rec.Instructions, "Mix it.\n");
    EXPECT_EQ(rec.PictureName, "Apple Pie.jpg");
    EXPECT_EQ(r.pictures.value("Apple Pie.jpg"), QByteArray("\x00\x01\x02\xFF", 4));
    EXPECT_TRUE(r.report.warnings.isEmpty());
}

// Windows-1252 declared, attributes in any order, a picture in CR LF lines
// under a name that tries to leave the folder, a source picture, and a
// picture with no file type.
TEST(FoodDataExchange, FixtureInWindows1252)
{
    const QByteArray bytes = TestSupport::ReadFixture("import/fdx/two-recipes-1252.fdx");
    const XmlReadResult r = Read(bytes);
    EXPECT_TRUE(r.report.warnings.isEmpty()) << r.report.warnings.join("\n").toStdString();
    ASSERT_EQ(TitlesOf(r), (QStringList{u"Cr\u00E8me Br\u00FBl\u00E9e"_qs, "Fish & Chips"}));
    const RecipeRecordType &a = r.recipes[0];
    EXPECT_EQ(a.Categories, "Desserts,French,Custard");
    EXPECT_EQ(a.Source, u"Caf\u00E9 \u20AC");
    EXPECT_EQ(a.Ingredients, u"2~cups~cr\u00E8me fra\u00EEche|\u00BD~~vanilla pod|");
    // The line break inside the text ends an instruction line.
    EXPECT_EQ(a.Instructions, u"Bake at 150\u00B0C\nin a water bath.\nChill <well> & serve.\n");
    EXPECT_EQ(a.PictureName, u"cr\u00E8me .. br\u00FBl\u00E9e.png");
    QByteArray picture;
    for (int i = 0; i < 3; ++i)
        for (int b = 0; b < 256; ++b)
            picture += char(b);
    EXPECT_EQ(r.pictures.value(a.PictureName), picture);
    EXPECT_EQ(r.pictures.size(), 1); // neither the source picture nor one without a type
    EXPECT_EQ(r.recipes[1].PictureName, "");
    EXPECT_EQ(r.recipes[1].Ingredients, "1~lb~cod|");
}

TEST(FoodDataExchange, PictureNames)
{
    const struct {
        const char *name;
        QByteArray image;
        QString picture;
    } cases[] = {
        {"title when no file name", "<RecipeImage FileType='png'>AAEC</RecipeImage>", "Pie: a/b.png"},
        {"type of letters and digits", "<RecipeImage FileType='JPEG2k' FileName='p'>AAEC</RecipeImage>", "p.JPEG2k"},
        {"type with a dot", "<RecipeImage FileType='x.png' FileName='p'>AAEC</RecipeImage>", ""},
        {"type too long", "<RecipeImage FileType='abcdefghijk' FileName='p'>AAEC</RecipeImage>", ""},
        {"type leaving the folder", "<RecipeImage FileType='/../../x' FileName='p'>AAEC</RecipeImage>", ""},
        {"empty data", "<RecipeImage FileType='png' FileName='p'></RecipeImage>", ""},
        {"data that decodes to nothing", "<RecipeImage FileType='png' FileName='p'>A=</RecipeImage>", ""},
        {"text that is not Base64", "<RecipeImage FileType='png' FileName='p'>C:\\pictures\\pie.png</RecipeImage>", ""},
        {"Base64 in lines", "<RecipeImage FileType='png' FileName='p'>AA\r\nEC\r\n</RecipeImage>", "p.png"},
        {"name with a folder", "<RecipeImage FileType='png' FileName='../../etc/x'>AAEC</RecipeImage>", ".. .. etc x.png"},
        {"source picture", "<SourceImage FileType='png' FileName='p'>AAEC</SourceImage>", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const XmlReadResult r = Read(Wrap("<Recipe Name='Pie: a/b'>" + c.image + "</Recipe>"));
        ASSERT_EQ(r.recipes.size(), 1);
        // A "/" never reaches a picture name (here no other character is
        // set as one that file names avoid).
        QString expected = c.picture;
        expected.replace(u'/', u' ');
        EXPECT_EQ(r.recipes[0].PictureName, expected);
        EXPECT_EQ(r.pictures.size(), expected.isEmpty() ? 0 : 1);
        // Text that is there but no picture is named in a warning.
        EXPECT_EQ(r.report.warnings.join(u'\n').contains("is not Base64 text, not kept"),
                  QByteArray(c.name).startsWith("text that is not") || QByteArray(c.name).startsWith("data that"))
            << r.report.warnings.join("\n").toStdString();
    }
    // Outside a recipe no picture is taken, and nothing leaks into the
    // next recipe.
    const XmlReadResult stray = Read("<fdx><RecipeImage FileType='png' FileName='p'>AAEC</RecipeImage>"
                                     "<RecipeIngredient Ingredient='x'/>" + Wrap("<Recipe Name='A'/>") + "</fdx>");
    ASSERT_EQ(stray.recipes.size(), 1);
    EXPECT_EQ(stray.recipes[0].PictureName, "");
    EXPECT_EQ(stray.recipes[0].Ingredients, "");
}

TEST(FoodDataExchange, IngredientPartsByName)
{
    const XmlReadResult r = Read(Wrap("<Recipe Name='T'>"
                                      "<RecipeIngredient Ingredient='flour' Quantity='2' Unit='cups'/>"
                                      "<RecipeIngredient Quantity='3' Ingredient='eggs'/>"
                                      "<RecipeIngredient Unit='pinch' Other='x' Ingredient='salt | pepper'/>"
                                      "<RecipeIngredient Ingredient='For the crust:'/></Recipe>"));
    ASSERT_EQ(r.recipes.size(), 1);
    EXPECT_EQ(r.recipes[0].Ingredients, "2~cups~flour|3~~eggs|~pinch~salt / pepper|~~For the crust:|");
}

TEST(FoodDataExchange, MalformedFileKeepsWhatWasGathered)
{
    // A recipe cut off after its picture keeps it; one cut off inside its
    // picture has none.
    const QByteArray good = Wrap("<Recipe Name='One'><RecipeIngredient Ingredient='a'/></Recipe>\n"
                                 "<Recipe Name='Two'><RecipeIngredient Ingredient='b'/>\n"
                                 "<RecipeImage FileType='png'>AAEC</RecipeImage>\n<ProcedureText>Go.</ProcedureText>");
    const XmlReadResult cut = Read(good.left(good.indexOf("<ProcedureText>")));
    EXPECT_EQ(TitlesOf(cut), QStringList({"One", "Two"}));
    EXPECT_EQ(cut.report.skipped, 0);
    EXPECT_TRUE(cut.report.fault.startsWith("Line 4: ")) << cut.report.fault.toStdString();
    EXPECT_EQ(cut.recipes.value(1).PictureName, "Two.png");
    EXPECT_EQ(cut.pictures.keys(), QStringList{"Two.png"});
    const XmlReadResult inPicture = Read(good.left(good.indexOf("AAEC") + 2));
    EXPECT_EQ(TitlesOf(inPicture), QStringList({"One", "Two"}));
    EXPECT_EQ(inPicture.recipes.value(1).PictureName, "");
    EXPECT_TRUE(inPicture.pictures.isEmpty());

    const XmlReadResult bad = Read(Wrap("<Recipe Name='One'/><Recipe Name='Two' Name='x'/>"));
    EXPECT_EQ(TitlesOf(bad), QStringList{"One"});
    EXPECT_FALSE(bad.report.fault.isEmpty());

    // An empty file is no damaged one: the import reports it at Error.
    const XmlReadResult empty = Read(QByteArray());
    EXPECT_TRUE(empty.recipes.isEmpty());
    EXPECT_TRUE(empty.report.emptyFile);
    EXPECT_TRUE(empty.report.fault.isEmpty());
}

TEST(FoodDataExchange, RandomBytesAndMutatedFilesNeverBreakTheReader)
{
    FuzzReader(FoodDataExchangePattern, {TestSupport::ReadFixture("import/fdx/two-recipes-1252.fdx")},
               {"<Recipe Name='N'>", "</Recipe>", "<RecipeIngredient Ingredient='a|b' Unit='~'/>",
                "<ProcedureText>", "</ProcedureText>", "<RecipeImage FileType='png'>AAEC</RecipeImage>", "<", ">", "&",
                "'", "\"", "\xE9", QByteArray("\0", 1), "<![CDATA[", "]]>"},
               31337);
}
