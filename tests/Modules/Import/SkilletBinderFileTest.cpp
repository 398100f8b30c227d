#include "Modules/Import/Import.h"
#include "SkilletBinder_MyDeclarations.h"

#include "TestSupport.h"
#include "XmlReaderTestSupport.h"

#include <gtest/gtest.h>

namespace {

using namespace ReaderTestSupport;

XmlReadResult Read(const QByteArray &bytes)
{
    return ReadXmlWith(SkilletBinderPattern, bytes);
}

QByteArray Item(const QByteArray &title, const QByteArray &rest = {})
{
    return "  <RecipeItem>\r\n    <Title>" + title + "</Title>\r\n" + rest + "  </RecipeItem>\r\n";
}

QByteArray File(const QByteArray &items)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<SkilletBinder>\r\n" + items + "</SkilletBinder>\r\n";
}

} // namespace

// Texts as the writer escapes them: entities escaped twice, line feeds as
// pilcrows, the date shown, the picture under its name.
TEST(SkilletBinderFile, ReadsWhatTheWriterWrites)
{
    const XmlReadResult r = Read(File(
        "  <RecipeItem>\r\n"
        "    <Version>v1.40b</Version>\r\n"
        "    <Owner>Tova Quillan</Owner>\r\n"
        "    <Title>Mom&amp;apos;s &amp;quot;Best&amp;quot; Pie</Title>\r\n"
        "    <Categories>Desserts,Pies</Categories>\r\n"
        "    <Serves>8</Serves>\r\n"
        "    <Source>R&amp;amp;D &amp;lt; kitchen</Source>\r\n"
        "    <Ingredients>2~cups~flour|~~For the filling:|1~tsp~salt &amp;amp;lt; 5g|</Ingredients>\r\n"
        "    <Instructions>Mix.\xC2\xB6\xC2\xB6" "Bake &amp;#128 5.\xC2\xB6</Instructions>\r\n"
        "    <PictureName>pie.jpg\r\n"
        "      <PictureType>jpg</PictureType>\r\n"
        "      <PictureData>AAEC/w==</PictureData>\r\n"
        "    </PictureName>\r\n"
        "    <LastUpdate>24/02/2013</LastUpdate>\r\n"
        "    <Favourite>1</Favourite>\r\n"
        "    <Deleted>0</Deleted>\r\n"
        "    <Record>7</Record>\r\n"
        "  </RecipeItem>\r\n"));
    EXPECT_TRUE(r.report.warnings.isEmpty()) << r.report.warnings.join("\n").toStdString();
    ASSERT_EQ(r.recipes.size(), 1);
    const RecipeRecordType &rec = r.recipes[0];
    EXPECT_EQ(rec.Title, "Mom's \"Best\" Pie");
    EXPECT_EQ(rec.Source, "R&D < kitchen");
    EXPECT_EQ(rec.Ingredients, "2~cups~flour|~~For the filling:|1~tsp~salt &lt; 5g|");
    EXPECT_EQ(rec.Instructions, u"Mix.\n\nBake \u20AC 5.\n");
    EXPECT_EQ(rec.PictureName, "pie.jpg");
    EXPECT_EQ(r.pictures.value("pie.jpg"), QByteArray("\x00\x01\x02\xFF", 4));
    EXPECT_EQ(rec.Favourite, "");
    EXPECT_EQ(rec.Record, "");
}

TEST(SkilletBinderFile, PartsWorkedExamples)
{
    // A picture in attributes, named after the title without the characters
    // file names avoid.
    BadFileCharacters = "\\/:*?\"<>|";
    const XmlReadResult info = Read(File(Item("Pie: apple?", "<PictureInfo PictureType='jpg' PictureData='AAEC'/>")));
    BadFileCharacters.clear();
    ASSERT_EQ(info.recipes.size(), 1);
    EXPECT_EQ(info.recipes[0].PictureName, "Pie  apple .jpg");
    EXPECT_EQ(info.pictures.keys(), QStringList{"Pie  apple .jpg"});

    // Another root element reads the same; without any RecipeItem the file
    // is one recipe.
    const XmlReadResult bare = Read("<Other><Title>Bare</Title><Ingredients>1~cup~flour|</Ingredients></Other>");
    ASSERT_EQ(TitlesOf(bare), QStringList{"Bare"});
    EXPECT_EQ(bare.recipes[0].Ingredients, "1~cup~flour|");

    // Every recipe keeps its ingredients, the last one too; an item without
    // a title is dropped and leaks nothing into the next one.
    const XmlReadResult three = Read(File(Item("A", "<Ingredients>1~cup~flour|</Ingredients>")
                                          + "<RecipeItem><Ingredients>9~~lost|</Ingredients></RecipeItem>"
                                          + Item("B", "<Ingredients>1~cup~flour|</Ingredients>")));
    ASSERT_EQ(TitlesOf(three), (QStringList{"A", "B"}));
    EXPECT_EQ(three.recipes[0].Ingredients, "1~cup~flour|");
    EXPECT_EQ(three.recipes[1].Ingredients, "1~cup~flour|");
    EXPECT_EQ(three.report.skipped, 1);
}

TEST(SkilletBinderFile, PictureFaults)
{
    const struct {
        const char *name;
        QByteArray picture;
        QString pictureName;
        int pictures;
    } cases[] = {
        {"missing file keeps the name", "<PictureName>pie.jpg<PictureType>jpg</PictureType><PictureData/></PictureName>",
         "pie.jpg", 0},
        {"name leaving the folder", "<PictureName>../../x.jpg<PictureType>jpg</PictureType><PictureData>AAEC</PictureData>"
                                    "</PictureName>", "T.jpg", 1},
        {"bad type in attributes", "<PictureInfo PictureType='../x' PictureData='AAEC'/>", "", 0},
        {"empty data in attributes", "<PictureInfo PictureType='png' PictureData=''/>", "", 0},
        {"no Base64 in attributes", "<PictureInfo PictureType='png' PictureData='C:\\pie.png'/>", "", 0},
        {"no Base64 in elements", "<PictureName>pie.jpg<PictureType>jpg</PictureType><PictureData>#?</PictureData>"
                                  "</PictureName>", "", 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const XmlReadResult r = Read(File(Item("T", c.picture)));
        ASSERT_EQ(r.recipes.size(), 1);
        EXPECT_EQ(r.recipes[0].PictureName, c.pictureName);
        EXPECT_EQ(r.pictures.size(), c.pictures);
    }
}

// A picture travels in one attribute: a large one imports whole.
TEST(SkilletBinderFile, LargePictureInAnAttribute)
{
    QByteArray picture(15 * 1024 * 1024, Qt::Uninitialized);
    for (qsizetype i = 0; i < picture.size(); ++i)
        picture[i] = char(i * 7 + i / 251);
    const XmlReadResult r =
        Read(File(Item("Big", "<PictureInfo PictureType='png' PictureData='" + picture.toBase64() + "'/>")));
    ASSERT_EQ(r.recipes.size(), 1);
    EXPECT_EQ(r.recipes[0].PictureName, "Big.png");
    ASSERT_EQ(r.pictures.size(), 1);
    EXPECT_TRUE(r.pictures.value("Big.png") == picture);
    EXPECT_TRUE(r.report.warnings.isEmpty());
}

TEST(SkilletBinderFile, MalformedFileKeepsTheCompleteRecipes)
{
    const QByteArray whole = File(Item("A") + Item("B", "    <Ingredients>1~~x|</Ingredients>\r\n"));
    const XmlReadResult r = Read(whole.left(whole.indexOf("1~~x|")));
    EXPECT_EQ(TitlesOf(r), QStringList{"A"});
    EXPECT_EQ(r.report.skipped, 1);
    EXPECT_TRUE(r.report.fault.startsWith("Line 8: ")) << r.report.fault.toStdString();

    // Cut inside a picture's text: the recipe is kept as read, the picture
    // cut short is not (nor its name).
    const QByteArray pictured = File(Item("P", "<Ingredients>1~~x|</Ingredients><PictureName>p.jpg<PictureType>jpg"
                                               "</PictureType><PictureData>AAECAwQFBgcI</PictureData></PictureName>"));
    const XmlReadResult picture = Read(pictured.left(pictured.indexOf("BgcI")));
    ASSERT_EQ(TitlesOf(picture), QStringList{"P"});
    EXPECT_EQ(picture.recipes[0].Ingredients, "1~~x|");
    EXPECT_EQ(picture.recipes[0].PictureName, "");
    EXPECT_TRUE(picture.pictures.isEmpty());
}

// Instructions of a file written by hand or by another program: each line
// feed ends a line, as the pilcrow does.
TEST(SkilletBinderFile, InstructionsWithLineFeeds)
{
    const XmlReadResult r = Read(File(Item("Crepes", "<Instructions>\r\n      Make the batter; rest it 1 hour.\r\n\r\n"
                                                     "      Cook thin cr\xC3\xAApes.\xC2\xB6Serve.\r\n    </Instructions>")));
    ASSERT_EQ(r.recipes.size(), 1);
    EXPECT_EQ(r.recipes[0].Instructions, u"Make the batter; rest it 1 hour.\n\nCook thin cr\u00EApes.\nServe."_qs);
}

TEST(SkilletBinderFile, RandomBytesAndMutatedFilesNeverBreakTheReader)
{
    FuzzReader(SkilletBinderPattern,
               {File(Item("A", "<Ingredients>1~cup~flour|</Ingredients><Instructions>Go.\xC2\xB6</Instructions>")
                     + Item("B", "<PictureInfo PictureType='png' PictureData='AAEC'/>"))},
               {"<RecipeItem>", "</RecipeItem>", "<Title>T</Title>", "<Ingredients>", "</Ingredients>", "~", "|", "<",
                ">", "&amp;", "\xE9", QByteArray("\0", 1), "<![CDATA[", "]]>"},
               1618);
}
