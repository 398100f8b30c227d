// The print page of a recipe, line by line, and the size attributes the
// page view gives Qt's rich text.
#include "Modules/Data/Printing.h"
#include "TestSupport.h"
#include "Toolkit/Gadgets.h"

#include <QDir>
#include <QFile>
#include <QUrl>

#include <gtest/gtest.h>

namespace {

QStringList PeaSoup()
{
    return {"", "Ann", "Pea soup", "Soup,Winter", "4", "", "1~cup~peas|2~l~water|", "Boil.\nServe.\n", "",
            "2013-02-24", "0", "0", "7"};
}

TEST(RecipePrintPage, WorkedExample)
{
    TestSupport::ScratchFolder program;
    ASSERT_TRUE(TestSupport::WriteBytes(program.File("MissingPrintPicture.jpg"), "a picture"));
    const QString folder = QUrl::fromLocalFile(program.Path()).toString(QUrl::FullyEncoded);
    const QStringList page = RecipePrintPage(PeaSoup(), program.Path() + "Pictures/", program.Path());
    ASSERT_GE(page.size(), 10);
    EXPECT_EQ(page[0], "<!DOCTYPE html PUBLIC \"-//W3C//DTD HTML 4.01//EN\" "
                       "\"http://www.w3.org/TR/html4/strict.dtd\"><html><head>");
    EXPECT_EQ(page[1], "");
    EXPECT_EQ(page[2], "<meta content=\"text/html; charset=UTF-8\" http-equiv=\"content-type\">"
                       "<title>Skillet Binder v1.40b</title></head><body>");
    EXPECT_EQ(page[7], "      <td style=\"vertical-align: top; width: 160px;\"><img style=\"width: 160px; height: "
                       "160px;\" alt=\"_-No Picture Found For This Recipe-_\" "
                       "src=\"" + folder + "MissingPrintPicture.jpg\"></td>");
    const QString text = page.join('\n');
    for (const char *shown : {">Title: Pea soup<", ">Servings: 4<", ">Categories: Soup,Winter<", ">Owner: Ann<",
                              ">1<", ">cup<", ">peas<", ">2<", ">l<", ">water<"})
        EXPECT_TRUE(text.contains(shown)) << shown;
    EXPECT_EQ(page.count("<hr style='width: 646px; height: 2px;'><br>"), 2);
    EXPECT_EQ(page.count("    <tr>"), 1 + 2 + 1); // title table, two ingredients, instructions
    EXPECT_TRUE(page.contains("      <td style='vertical-align: top;'>Boil.<br>Serve.<br><br>"));
    EXPECT_EQ(page.mid(page.size() - 5), (QStringList{"<br>", "", "", "</body></html>", ""}));
}

// The page shows the recipe's picture only from the pictures folder, the
// program's stand-in for a recipe without one, and words where either file
// is not there: never a broken image, never a file outside the folder.
TEST(RecipePrintPage, PictureOrTheWordsForItsAbsence)
{
    TestSupport::ScratchFolder program;
    const QString pictures = program.Path() + "Pictures/";
    ASSERT_TRUE(QDir().mkpath(pictures));
    ASSERT_TRUE(TestSupport::WriteBytes(pictures + "pea soup.jpg", "a picture"));
    ASSERT_TRUE(TestSupport::WriteBytes(program.File("secret.png"), "not for the page"));
    const auto address = [](const QString &path) { return QUrl::fromLocalFile(path).toString(QUrl::FullyEncoded); };
    const QString none = "_-No Picture Found For This Recipe-_";
    struct Case {
        QString name;
        bool standIn; // MissingPrintPicture.jpg in the program's folder
        QString shown;
    } cases[] = {
        {"pea soup.jpg", false, address(pictures + "pea soup.jpg")},
        {"", true, address(program.File("MissingPrintPicture.jpg"))},
        {"", false, none},
        {"gone.jpg", true, none},
        {"../secret.png", true, none},
        {program.File("secret.png"), true, none},
    };
    for (const Case &c : cases) {
        if (c.standIn)
            ASSERT_TRUE(TestSupport::WriteBytes(program.File("MissingPrintPicture.jpg"), "stand-in"));
        else
            QFile::remove(program.File("MissingPrintPicture.jpg"));
        QStringList v = PeaSoup();
        v[8] = c.name;
        const QString text = RecipePrintPage(v, pictures, program.Path()).join('\n');
        if (c.shown == none) {
            EXPECT_TRUE(text.contains("160px;\">" + none + "</td>")) << c.name.toStdString();
            EXPECT_FALSE(text.contains("<img")) << c.name.toStdString();
        } else {
            EXPECT_TRUE(text.contains("src=\"" + c.shown + "\"")) << c.name.toStdString();
        }
        EXPECT_FALSE(text.contains("secret")) << c.name.toStdString();
    }
}

TEST(RecipePrintPage, RecipeTextsShowAsTyped)
{
    QStringList v = PeaSoup();
    v[2] = "Mom''s R&D <stew>";
    v[6] = "~~SAUCE|1~x~a < b|2~y~lost";
    v[7] = "Bake < 180 & <b>serve</b>";
    const QString text = RecipePrintPage(v, "/p/Pictures/", "/p/").join('\n');
    EXPECT_TRUE(text.contains(">Title: Mom's R&amp;D &lt;stew&gt;<"));
    EXPECT_TRUE(text.contains(">Bake &lt; 180 &amp; &lt;b&gt;serve&lt;/b&gt;<br>"));
    // The heading has empty quantity and measure; the entry without "|" is not printed.
    EXPECT_TRUE(text.contains("153);\"></span><br>"));
    EXPECT_TRUE(text.contains("153);\">SAUCE<br>"));
    EXPECT_TRUE(text.contains(">a &lt; b<br>"));
    EXPECT_FALSE(text.contains("lost"));
}

TEST(RecipePrintPage, NoIngredientsOrInstructionsNoSections)
{
    QStringList v = PeaSoup();
    v[6] = "1~cup~peas";
    v[7] = "";
    const QStringList page = RecipePrintPage(v, "/p/Pictures/", "/p/");
    const QString text = page.join('\n');
    EXPECT_FALSE(text.contains("<hr"));
    EXPECT_FALSE(text.contains("646px"));
    EXPECT_TRUE(text.endsWith("</body></html>\n"));
}

TEST(HtmlWithSizeAttributes, PixelWidthsBecomeAttributes)
{
    const struct {
        QString in, out;
    } cases[] = {
        {"<img style=\"width: 160px; height: 160px;\" src=\"a\">",
         "<img style=\"width: 160px; height: 160px;\" src=\"a\" width=\"160\" height=\"160\">"},
        {"<td style='vertical-align: top; width: 46px; height: 12px;'>x</td>",
         "<td style='vertical-align: top; width: 46px; height: 12px;' width=\"46\">x</td>"},
        {"<td style='width: 0px;'>", "<td style='width: 0px;'>"},
        {"<table width=\"10\" style=\"width: 646px;\">", "<table width=\"10\" style=\"width: 646px;\">"},
        {"<TD STYLE=\"min-width: 5px\">", "<TD STYLE=\"min-width: 5px\">"},
        {"<p style=\"width: 5px\">", "<p style=\"width: 5px\">"},
        // A cell wider than its table keeps to the table.
        {"<table style='width: 680px;'><tr><td style='width: 160px;'></td><td style='width: 790px;'>",
         "<table style='width: 680px;' width=\"680\"><tr><td style='width: 160px;' width=\"160\"></td>"
         "<td style='width: 790px;'>"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(HtmlWithSizeAttributes(c.in), c.out);
}

} // namespace
