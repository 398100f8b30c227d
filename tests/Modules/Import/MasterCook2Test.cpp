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
    return ReadWith(MasterCook2Pattern, bytes);
}


const QByteArray WorkedExample =
    "<mx2><RcpE name='Apple Pie' author='Harvest Club'><Serv qty='8'/><CatS><CatT>Desserts</CatT>"
    "<CatT> Pies </CatT></CatS><IngR name='flour' unit='cups' qty='2'/><IngR qty='3' name='eggs'/>"
    "<DirS><DirT>Mix it.</DirT><DirT>Bake it.</DirT></DirS></RcpE></mx2>";

} // namespace

TEST(MasterCook2, WorkedExample)
{
    const ReadResult r = Read(WorkedExample);
    ASSERT_EQ(r.recipes.size(), 1);
    const RecipeRecordType &rec = r.recipes[0];
    EXPECT_EQ(rec.Title, "Apple Pie");
    EXPECT_EQ(rec.Owner, "Harvest Club");
    EXPECT_EQ(rec.Serves, "8");
    EXPECT_EQ(rec.Categories, "Desserts,Pies");
    EXPECT_EQ(rec.Ingredients, "2~cups~flour|3~~eggs|");
    EXPECT_EQ(rec.Instructions, "Mix it.\nBake it.\n");
    EXPECT_EQ(rec.Source, ""); // the store names the format
    EXPECT_EQ(r.report.recipes, 1);
    EXPECT_TRUE(r.report.warnings.isEmpty());

    // A second recipe element stores the first and starts its own.
    QByteArray two = WorkedExample;
    two.insert(two.indexOf("</mx2>"), "<RcpE name='Tart'><IngR name='butter'/></RcpE>");
    const ReadResult r2 = Read(two);
    ASSERT_EQ(r2.recipes.size(), 2);
    EXPECT_EQ(r2.recipes[0].Ingredients, "2~cups~flour|3~~eggs|");
    EXPECT_EQ(r2.recipes[1].Title, "Tart");
    EXPECT_EQ(r2.recipes[1].Ingredients, "~~butter|");
    EXPECT_EQ(r2.recipes[1].Categories, "");
    EXPECT_EQ(r2.recipes[1].Owner, "");
}

// No encoding declared with Windows-1252 bytes, CRLF, a standalone
// declaration, a text over two lines, CDATA and "~"/"|" inside an item.
TEST(MasterCook2, FixtureWithWindows1252AndCrlf)
{
    const ReadResult r = Read(TestSupport::ReadFixture("import/mastercook2/two-recipes.mx2"));
    EXPECT_TRUE(r.report.warnings.isEmpty()) << r.report.warnings.join("\n").toStdString();
    ASSERT_EQ(r.recipes.size(), 2);
    const RecipeRecordType &a = r.recipes[0];
    EXPECT_EQ(a.Title, u"Cr\u00E8me Br\u00FBl\u00E9e");
    EXPECT_EQ(a.Owner, u"Caf\u00E9 Ni\u00E7oise");
    EXPECT_EQ(a.Serves, "4");
    EXPECT_EQ(a.Categories, "Desserts,French,Custard");
    EXPECT_EQ(a.Ingredients, u"2~cups~cr\u00E8me fra\u00EEche|5~~egg yolks|1/3~cup~sugar - or honey / to taste|");
    // The line break inside the text ends an instruction line.
    EXPECT_EQ(a.Instructions, u"Bake at 150\u00B0C\nin a water bath.\nChill <well> & serve.\n");

    const RecipeRecordType &b = r.recipes[1];
    EXPECT_EQ(b.Title, "Fish & Chips");
    EXPECT_EQ(b.Serves, "two");
    EXPECT_EQ(b.Categories, "Main Dish");
    EXPECT_EQ(b.Ingredients, "1~lb~cod|");
    EXPECT_EQ(b.Instructions, "Fry.\n");
}

// A recipe without a title is dropped and none of its fields reach the
// next recipe; nor do elements before the first recipe.
TEST(MasterCook2, UntitledRecipesAreDroppedWhole)
{
    const ReadResult r = Read(
        "<mx2><CatT>Stray</CatT><IngR name='stray'/>"
        "<RcpE author='x'><Serv qty='9'/><CatT>Lost</CatT><IngR name='lead'/><DirT>No.</DirT></RcpE>"
        "<RcpE name=''><IngR name='nothing'/></RcpE>"
        "<RcpE name='Kept'><IngR name='salt'/></RcpE>"
        "<RcpE name='   '/></mx2>");
    ASSERT_EQ(r.recipes.size(), 1);
    const RecipeRecordType &rec = r.recipes[0];
    EXPECT_EQ(rec.Title, "Kept");
    EXPECT_EQ(rec.Serves, "");
    EXPECT_EQ(rec.Categories, "");
    EXPECT_EQ(rec.Ingredients, "~~salt|");
    EXPECT_EQ(rec.Instructions, "");
    EXPECT_EQ(rec.Owner, "");
    EXPECT_EQ(r.report.skipped, 3);
    const QStringList warnings = {"Recipe 1: no title, skipped.", "Recipe 2: no title, skipped.",
                                  "Recipe 4: no title, skipped."};
    EXPECT_EQ(r.report.warnings, warnings);
}

TEST(MasterCook2, ElementTexts)
{
    const struct {
        const char *name;
        QByteArray body; // inside one recipe
        QString categories;
        QString instructions;
    } cases[] = {
        {"inner blanks stay", "<CatT>  Main Dish </CatT>", "Main Dish", ""},
        {"commas split categories", "<CatT>Main Dish, Rice,</CatT><CatT>,</CatT><CatT>Quick</CatT>",
         "Main Dish,Rice,Quick", ""},
        // Each line feed ends a line; an empty line between paragraphs stays.
        {"two lines stay lines", "<DirT>Mix\r\nwell.</DirT>", "", "Mix\nwell.\n"},
        {"paragraphs", "<DirT>\n  Make the batter; rest it 1 hour.\n\n  Cook thin cr\u00EApes.\n</DirT>", "",
         "Make the batter; rest it 1 hour.\n\nCook thin cr\u00EApes.\n"},
        {"CDATA is text", "<DirT><![CDATA[Heat < 5 & stir]]></DirT>", "", "Heat < 5 & stir\n"},
        {"entities", "<DirT>Fish &amp; chips &lt;hot&gt;</DirT>", "", "Fish & chips <hot>\n"},
        {"empty direction", "<DirT/>", "", "\n"},
        {"elements nested anywhere", "<X><Y><CatT>Deep</CatT></Y></X>", "Deep", ""},
        {"names compare exactly", "<catt>No</catt><DIRT>No</DIRT>", "", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const ReadResult r = Read("<mx2><RcpE name='T'>" + c.body + "</RcpE></mx2>");
        ASSERT_EQ(r.recipes.size(), 1);
        EXPECT_EQ(r.recipes[0].Categories, c.categories);
        EXPECT_EQ(r.recipes[0].Instructions, c.instructions);
    }
}

TEST(MasterCook2, StandaloneIsBlankedOnlyNearTheStart)
{
    // Within the first 100 bytes the text becomes blanks, here inside a
    // category text, so that category is empty and dropped.
    const QByteArray near = "<mx2><RcpE name='T'><CatT>standalone=\"no\"</CatT><CatT>A</CatT></RcpE></mx2>";
    EXPECT_EQ(Read(near).recipes.value(0).Categories, "A");

    const QByteArray far = "<mx2>" + QByteArray(100, ' ')
                           + "<RcpE name='T'><CatT>standalone=\"yes\"</CatT></RcpE></mx2>";
    EXPECT_EQ(Read(far).recipes.value(0).Categories, "standalone=\"yes\"");

    const ReadResult declared = Read("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>" + WorkedExample);
    EXPECT_EQ(TitlesOf(declared), QStringList{"Apple Pie"});
    EXPECT_TRUE(declared.report.warnings.isEmpty());
}

// What the table of every reader's bad input (ReaderBadInputTest) does not
// hold: faults of XML and of the text's encoding.
TEST(MasterCook2, BadInputKeepsEveryGoodRecipe)
{
    const QByteArray two = "<mx2>\n<RcpE name='One'><IngR name='a' qty='1'/></RcpE>\n"
                           "<RcpE name='Two'><IngR name='b'/><IngR name='c'/></RcpE>\n</mx2>";

    const struct {
        const char *name;
        QByteArray bytes;
        QStringList titles;
        bool warning;
    } cases[] = {
        {"no recipe element", "<mx2><Summ><Nam>x</Nam></Summ></mx2>", {}, false},
        {"cut inside a tag", two.left(two.indexOf("name='Two'") + 7), {"One"}, true},
        {"declared UTF-8 with a bad byte", "<?xml version='1.0' encoding='UTF-8'?>" + two.left(60) + "\xE9" + two.mid(60),
         {"One"}, true},
        {"undeclared invalid UTF-8", "<mx2><RcpE name='Caf\xC3\x28 \xE9'/></mx2>", {QString::fromUtf16(u"Caf\u00C3( \u00E9")}, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const ReadResult r = Read(c.bytes);
        EXPECT_EQ(TitlesOf(r), c.titles);
        EXPECT_EQ(r.report.recipes, r.recipes.size());
        EXPECT_EQ(!r.report.warnings.isEmpty(), c.warning) << r.report.warnings.join("\n").toStdString();
        for (const RecipeRecordType &rec : r.recipes)
            ExpectSane(rec);
    }

    // The fault is named with its line for the information bar, and the
    // recipe it cut off is stored as gathered, with a warning.
    const ReadResult cut = Read(two.left(two.indexOf("<IngR name='c'")));
    EXPECT_TRUE(cut.report.fault.startsWith("Line 3: ")) << cut.report.fault.toStdString();
    EXPECT_TRUE(cut.report.warnings.contains(cut.report.fault));
    EXPECT_EQ(cut.report.skipped, 0);
    EXPECT_TRUE(cut.report.warnings.contains("Line 3: recipe \"Two\" was cut off at line 3, stored as read."))
        << cut.report.warnings.join("\n").toStdString();
    EXPECT_EQ(cut.recipes.value(0).Ingredients, "1~~a|");
    EXPECT_EQ(cut.recipes.value(1).Ingredients, "~~b|");

    // Cut between two recipes: nothing is lost, but the file still says so.
    const ReadResult between = Read(two.left(two.indexOf("<RcpE name='Two'")));
    EXPECT_EQ(TitlesOf(between), QStringList{"One"});
    EXPECT_EQ(between.report.skipped, 0);
    EXPECT_FALSE(between.report.fault.isEmpty());
}

// Zero bytes are dropped before parsing, with one warning for the file.
TEST(MasterCook2, ZeroBytesAreDropped)
{
    QByteArray bytes;
    for (int i = 1; i <= 100; ++i)
        bytes += "<RcpE name='Dish " + QByteArray::number(i) + "'><DirT>Stir.</DirT></RcpE>\n";
    bytes = "<mx2>" + bytes + "</mx2>";
    bytes.insert(bytes.indexOf("Dish 1'") + 3, '\0');
    bytes.insert(bytes.indexOf("Stir.</DirT></RcpE>\n<RcpE name='Dish 50'"), QByteArray("\0\0", 2));
    const ReadResult r = Read(bytes);
    ASSERT_EQ(r.recipes.size(), 100);
    EXPECT_EQ(r.recipes[0].Title, "Dish 1");
    EXPECT_EQ(r.recipes[48].Instructions, "Stir.\n");
    EXPECT_EQ(r.report.warnings, QStringList{"3 zero bytes dropped from the file."});
    EXPECT_TRUE(r.report.fault.isEmpty());
}

// A preparation note follows its item as the text format writes it.
TEST(MasterCook2, PreparationNotesAreKept)
{
    const ReadResult r = Read("<mx2><RcpE name='T'>"
                              "<IngR name='onion' unit='' qty='1'><IPrp>finely chopped</IPrp></IngR>"
                              "<IngR name='salt'/>"
                              "<IngR qty='2' unit='cups' name='flour'><INtI>12345</INtI><IPrp> sifted </IPrp></IngR>"
                              "<IngR><IPrp>to taste</IPrp></IngR>"
                              "</RcpE></mx2>");
    ASSERT_EQ(r.recipes.size(), 1);
    EXPECT_EQ(r.recipes[0].Ingredients, "1~~onion -- finely chopped|~~salt|2~cups~flour -- sifted|~~to taste|");
}

TEST(MasterCook2, RandomBytesAndMutatedFilesNeverBreakTheReader)
{
    FuzzReader(MasterCook2Pattern, {TestSupport::ReadFixture("import/mastercook2/two-recipes.mx2")},
               {"<RcpE name='N'>", "</RcpE>", "<IngR name='a|b' unit='~'/>", "<CatT>,</CatT>", "<", ">", "&", "'", "\"",
                "\xE9", QByteArray("\0", 1), "<![CDATA[", "]]>", "standalone=\"no\"", "<mx2><RcpE name='R'>"},
               424242);
}
