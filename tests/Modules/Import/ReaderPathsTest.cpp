// The line-based readers read a file line by line and bytes from memory;
// both ways must give the same recipes and the same report, for every
// fixture (the fuzz targets check the same on generated input, and what
// they found is kept here as a fixture).
#include "FileTargets.h"
#include "TestSupport.h"

#include "Modules/Import/Import.h"
#include "Modules/Import/QuickImport.h"
#include "Toolkit/Files.h"

#include <QDirIterator>
#include <QProcess>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

struct Read {
    QStringList recipes; // every field of each recipe, one text per recipe
    int handed = 0;
    int skipped = 0;
};

QString Fields(const RecipeRecordType &r)
{
    return QStringList({r.Title, r.Categories, r.Serves, r.Source, r.Ingredients, r.Instructions, r.PictureName,
                        r.Owner})
        .join(u'\x1F');
}

ImportRecipeSink Into(Read &read)
{
    return [&read](RecipeRecordType &recipe) { read.recipes << Fields(recipe); };
}

TEST(ReaderPaths, FileAndMemoryGiveTheSameRecipesForEveryFixture)
{
    const struct {
        const char *folder;
        int pattern;
    } formats[] = {{"import/mastercook", 1}, {"import/mealmaster", 3}, {"import/nyc", 4}};
    int files = 0;
    for (const auto &format : formats) {
        const ImportPattern &pattern = ImportPatterns[format.pattern];
        ASSERT_NE(pattern.lineReader, nullptr) << format.folder;
        QDirIterator it(TestSupport::FixturePath(format.folder), QDir::Files);
        while (it.hasNext()) {
            const QString path = it.next();
            SCOPED_TRACE(path.toStdString());
            ++files;
            const QByteArray bytes = TestSupport::ReadBytes(path);
            Read fromMemory;
            ImportReadReport memoryReport;
            ReadImportBytes(pattern, bytes, Into(fromMemory), memoryReport);

            Read fromFile;
            ImportReadReport fileReport;
            const ObjectNumber file = OpenFileToRead(NewObjectNumber, path);
            ASSERT_NE(file, 0);
            TextLineReader lines = TextLineReader::FromFile(file);
            pattern.lineReader(lines, Into(fromFile), fileReport);
            CloseFile(file);

            EXPECT_EQ(fromFile.recipes, fromMemory.recipes);
            EXPECT_EQ(fileReport.recipes, memoryReport.recipes);
            EXPECT_EQ(fileReport.skipped, memoryReport.skipped);
            EXPECT_EQ(fileReport.warnings, memoryReport.warnings);
        }
    }
    EXPECT_GE(files, 6);
}

// The quick import lists only what it can read: a pipe, a device, a socket
// or a folder named like a recipe file is left out (importing a pipe would
// wait for good), a link to a recipe file is listed.
TEST(ReaderPaths, QuickImportListsOnlyPlainFiles)
{
    TestSupport::ScratchFolder dir;
    ASSERT_TRUE(TestSupport::WriteBytes(dir.File("a.mmf"), "recipe"));
    ASSERT_TRUE(TestSupport::Link("a.mmf", dir.File("b-link.mmf")));
    int made = 0;
    for (const TestSupport::ReadTarget &t : TestSupport::ReadTargets) {
        const QString name = QString("c-%1.mmf").arg(made);
        if (QLatin1String(t.kind) == u"/dev/zero")
            made += TestSupport::Link("/dev/zero", dir.File(name)) ? 1 : 0;
        else
            made += TestSupport::MakeTargetOfKind(dir, QString::fromLatin1(t.kind), name) ? 1 : 0;
    }
    EXPECT_GE(made, 4); // pipes, a socket, a folder at least
    EXPECT_EQ(QuickImportFiles(dir.Path() + "/"), (QStringList{"a.mmf", "b-link.mmf"}));
}

#ifdef SB_BENCH_IMPORT
// The headless import refuses a pipe, a device, a socket and a folder in
// every format, says why, and goes on with the next file (the files are
// refused before anything is opened, so the run ends).
// Not under ThreadSanitizer: ReaderPaths.HeadlessImportRefusesWhatIsNotAFile (its runtime aborts when QProcess starts a child)
TEST(ReaderPaths, HeadlessImportRefusesWhatIsNotAFile)
{
    for (const char *format : {"mmf", "mxp", "nyc", "mx2", "fdx", "recipeml", "sbxml"}) {
        SCOPED_TRACE(format);
        TestSupport::ScratchFolder dir;
        QStringList files;
        QStringList expected;
        for (const TestSupport::ReadTarget &t : TestSupport::ReadTargets) {
            const QString path =
                TestSupport::MakeReadTarget(dir, t, QString("target-%1.%2").arg(files.size()).arg(format));
            if (path.isEmpty())
                continue; // the row is marked skipped
            ASSERT_EQ(WhyFileCannotBeRead(path), t.refusal) << t.kind;
            files << path;
            expected << QFileInfo(path).fileName() + ":.* stored=0 .*\\(not opened: " + t.refusal + "\\)";
        }
        QProcess run;
        run.setProgram(SB_BENCH_IMPORT);
        run.setArguments(QStringList{"--format", format, "--db", dir.File("bench.sqlite")} + files);
        run.setProcessChannelMode(QProcess::SeparateChannels);
        run.setStandardErrorFile(QProcess::nullDevice());
        run.start();
        ASSERT_TRUE(run.waitForFinished(-1));
        EXPECT_EQ(run.exitCode(), 0);
        const QString output = QString::fromLocal8Bit(run.readAllStandardOutput());
        for (const QString &line : expected)
            EXPECT_TRUE(output.contains(QRegularExpression(line))) << line.toStdString() << "\n" << output.toStdString();
        EXPECT_TRUE(output.contains("recipes=0 ")) << output.toStdString();
    }
}
#endif

} // namespace
