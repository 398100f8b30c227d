// The own XML file: recipes written out and read back into a database,
// through the writer and the import of the program.
#include "ProgramSupport.h"

#include "Modules/Database/Database.h"
#include "Modules/Export/Export.h"
#include "Modules/Import/Import.h"
#include "SkilletBinder_Constants.h"
#include "Toolkit/Database.h"
#include "Toolkit/Gadgets.h"

#include <QFile>

#include <gtest/gtest.h>

using TestSupport::ProgramRun;

namespace {

constexpr int OwnXmlPattern = 5;
const QString Everything = "SELECT * FROM recipes WHERE Deleted = '0'";
const QStringList Compared = {"Title", "Categories", "Serves", "Source", "Ingredients", "Instructions", "PictureName"};

struct Recipe {
    QString title, categories, serves, source, ingredients, instructions, picture, lastUpdate;
};

// Texts that have broken such files before: quotes of both kinds and two in
// a row, entity look-alikes, non-ASCII, line breaks (blank lines too),
// empty fields, headings among the ingredients, a picture, "~" and "|"
// outside the ingredients.
const QList<Recipe> Varied = {
    {"Mom's \"Best\" Pie", "Desserts,Pies", "8", "Grandma's book",
     "2~cups~flour|~~For the filling:|3~~eggs|1~tsp~salt & pepper <fine>|",
     u"Mix it.\nBake at 180 \u00B0C \u2014 30 min.\n\nServe with \u00BD cup cream, \u20AC 2.\n"_qs, "pie.jpg",
     "2013-02-24"},
    {"Two quotes '' in a row", "", "", "Kitchen", "", "", "", "2020-01-05"},
    {u"Cr\u00E8me br\u00FBl\u00E9e &lt; literal"_qs, "French", "4 ramekins", u"Caf\u00E9 &amp; Co"_qs,
     u"\u00BD~l~cr\u00E8me|~~Topping|1~Tbsp~sugar|"_qs, "Line 1\nLine 2", "", "2019-12-31"},
    {"Tabs\tand &#128 and &#39;", "A,B,C", "2", "x", "1~~a|", "Step\twith tab.\n", "missing.png", "2001-01-01"},
    // The ingredient structure's separators outside the ingredients.
    {"Soup ~ quick | hot", "Soups|Stews,~Fast", "~4", "Page ~12 | book", "1~l~water|",
     "Heat to ~90 C | stir.\n", "soup~2.png", "2002-02-02"},
};

QString Value(const QString &column, const QString &title)
{
    if (!RunDatabaseQueryWithValues(RecipeDatabase, "SELECT " + column + " FROM Recipes WHERE Title = ?", {title}))
        return "<no query>";
    const QString v = FetchNextRow(RecipeDatabase) ? GetColumnText(RecipeDatabase, 0) : QString("<no row>");
    EndDatabaseQuery(RecipeDatabase);
    return v;
}

void Insert(const Recipe &r)
{
    ASSERT_TRUE(RunDatabaseUpdateWithValues(
        RecipeDatabase,
        "INSERT INTO Recipes(Version, Owner, Title, Categories, Serves, Source, Ingredients, Instructions, "
        "PictureName, LastUpdate, Favourite, Deleted) VALUES('v1.40b', 'Tova Quillan', ?, ?, ?, ?, ?, ?, ?, ?, '1', '0')",
        {r.title, r.categories, r.serves, r.source, r.ingredients, r.instructions, r.picture, r.lastUpdate}));
}

QByteArray PictureBytes()
{
    QByteArray bytes;
    for (int i = 0; i < 5000; ++i)
        bytes += char((i * 7919) & 0xFF);
    return bytes;
}

} // namespace

TEST(SkilletBinderFileGui, RoundTripIntoAnEmptyDatabase)
{
    ProgramRun run;
    ASSERT_EQ(run.started, 1);
    run.Pump();
    CleanBadCharacters = 0;
    FixTitleCaseImport = 0;
    for (const Recipe &r : Varied)
        Insert(r);
    ASSERT_TRUE(TestSupport::WriteBytes(PicturesDirectory + "pie.jpg", PictureBytes()));

    const QString file = run.folder.File("all.sbxml");
    EXPECT_EQ(ExportSkilletBinderFile(run.folder.File("all"), Everything), Varied.size());
    EXPECT_EQ(ImportCounter, Varied.size());
    ASSERT_TRUE(QFile::exists(file));

    // Into an empty database and an empty pictures folder.
    ASSERT_TRUE(RunDatabaseUpdate(RecipeDatabase, "DELETE FROM Recipes"));
    ASSERT_TRUE(QFile::remove(PicturesDirectory + "pie.jpg"));
    const ImportFileResult first = ImportRecipeFile(file, OwnXmlPattern);
    EXPECT_EQ(first.stored, Varied.size());
    EXPECT_EQ(first.skipped, 0);
    EXPECT_FALSE(first.damaged);
    EXPECT_EQ(CountRecords("SELECT COUNT(*) FROM Recipes"), QString::number(Varied.size()));
    for (const Recipe &r : Varied) {
        SCOPED_TRACE(r.title.toStdString());
        const QStringList expected = {r.title, r.categories, r.serves, r.source, r.ingredients, r.instructions, r.picture};
        for (qsizetype i = 0; i < Compared.size(); ++i)
            EXPECT_EQ(Value(Compared[i], r.title), expected[i]) << Compared[i].toStdString();
        // The copy is a new recipe of today, as every import.
        EXPECT_EQ(Value("Favourite", r.title), "0");
    }
    EXPECT_EQ(TestSupport::ReadBytes(PicturesDirectory + "pie.jpg"), PictureBytes());

    // Again: nothing new, and the picture is not written twice.
    const ImportFileResult second = ImportRecipeFile(file, OwnXmlPattern);
    EXPECT_EQ(second.stored, 0);
    EXPECT_EQ(second.duplicates, Varied.size());
    EXPECT_EQ(CountRecords("SELECT COUNT(*) FROM Recipes"), QString::number(Varied.size()));
    EXPECT_FALSE(QFile::exists(PicturesDirectory + "pie (2).jpg"));
}

TEST(SkilletBinderFileGui, WriterShapeAndFaults)
{
    ProgramRun run;
    ASSERT_EQ(run.started, 1);
    run.Pump();
    Insert(Varied[0]);

    // The stored date is shown, "&" is escaped twice, line feeds become
    // pilcrows, the picture's file type goes with its name.
    ASSERT_EQ(ExportSkilletBinderFile(run.folder.File("a.xml"), Everything), 1);
    const QString text = QString::fromUtf8(TestSupport::ReadBytes(run.folder.File("a.xml.sbxml")));
    EXPECT_TRUE(text.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<SkilletBinder>\r\n  <RecipeItem>\r\n"
                                "    <Version>v1.40b</Version>\r\n"));
    EXPECT_TRUE(text.contains("    <LastUpdate>24/02/2013</LastUpdate>\r\n"));
    EXPECT_TRUE(text.contains("<Title>Mom&amp;apos;s &amp;quot;Best&amp;quot; Pie</Title>"));
    EXPECT_TRUE(text.contains(u"<Instructions>Mix it.\u00B6Bake"_qs));
    EXPECT_TRUE(text.contains("    <PictureName>pie.jpg\r\n      <PictureType>jpg</PictureType>\r\n"
                              "      <PictureData/>\r\n    </PictureName>\r\n"));
    EXPECT_TRUE(text.endsWith("</SkilletBinder>\r\n"));

    // A path ending in the extension in any case keeps it.
    EXPECT_EQ(ExportSkilletBinderFile(run.folder.File("b.SBXML"), Everything), 1);
    EXPECT_TRUE(QFile::exists(run.folder.File("b.SBXML")));

    // No rows: no file, counter 0.
    ImportCounter = 5;
    EXPECT_EQ(ExportSkilletBinderFile(run.folder.File("none"), Everything + " AND Title = 'x'"), 0);
    EXPECT_FALSE(QFile::exists(run.folder.File("none.sbxml")));
    EXPECT_EQ(ImportCounter, 0);

    // A failed query or a file that cannot be written is an error.
    EXPECT_EQ(ExportSkilletBinderFile(run.folder.File("c"), "SELECT * FROM Nowhere"), -1);
    EXPECT_EQ(GetGadgetText(InfoBarLevelLabel), "Error");
    EXPECT_TRUE(GetGadgetText(InfoBarMessageLabel).startsWith("The database query failed. "));
    EXPECT_EQ(ExportSkilletBinderFile(run.folder.File("no/such/folder/d"), Everything), -1);
    EXPECT_EQ(GetGadgetText(InfoBarLevelLabel), "Error");
}

// The backups' form of the same writer: values as stored, quotes made single.
TEST(SkilletBinderFileGui, PlainRowsForBackups)
{
    ProgramRun run;
    ASSERT_EQ(run.started, 1);
    run.Pump();
    ASSERT_TRUE(RunDatabaseUpdate(RecipeDatabase, "DELETE FROM Dictionary; INSERT INTO Dictionary(SearchWord, "
                                                  "ReplaceWord) VALUES('it''''s', 'a & b')"));
    EXPECT_EQ(ExportRowsToXmlFile(run.folder.File("dict.sbxml"), "SELECT * FROM Dictionary", "RecipeDictionary",
                                  "DictionaryItem", XmlRowValues::Plain, "BackupSettings()"),
              1);
    const QString text = QString::fromUtf8(TestSupport::ReadBytes(run.folder.File("dict.sbxml")));
    EXPECT_TRUE(text.contains("<RecipeDictionary>\r\n  <DictionaryItem>\r\n    <SearchWord>it's</SearchWord>\r\n"
                              "    <ReplaceWord>a &amp; b</ReplaceWord>\r\n"))
        << text.toStdString();
}
