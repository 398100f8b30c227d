// The line-based readers read a file line by line and bytes from memory;
// both ways must give the same recipes and the same report, for every
// fixture (the fuzz targets check the same on generated input, and what
// they found is kept here as a fixture).
#include "TestSupport.h"

#include "Modules/Import/Import.h"
#include "Toolkit/Files.h"

#include <QDirIterator>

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

} // namespace
