// One import reader, chosen at build time by its pattern index
// (SB_FUZZ_PATTERN, see CMakeLists.txt). Whatever the bytes, the reader must
// end without a fault and hand over only sane recipes; a line-based reader
// must give the same recipes reading the bytes from memory and from a file.
#include "FuzzSupport.h"

#include "Modules/Import/Import.h"
#include "Toolkit/Files.h"

#include <QDir>
#include <QFileInfo>
#include <QList>
#include <QTemporaryDir>

#include <cstdint>

namespace {

struct Read {
    QList<RecipeRecordType> recipes;
    ImportReadReport report;
};

QString Describe(const RecipeRecordType &r)
{
    return "Title=" + r.Title + "\nCategories=" + r.Categories + "\nServes=" + r.Serves + "\nSource=" + r.Source
           + "\nIngredients=" + r.Ingredients + "\nInstructions=" + r.Instructions + "\nPictureName="
           + r.PictureName;
}

bool Same(const RecipeRecordType &a, const RecipeRecordType &b)
{
    return Describe(a) == Describe(b) && a.Owner == b.Owner;
}

// The rules every recipe handed to the store keeps (the store relies on
// them): a title; ingredients as entries of exactly three parts, each
// ended by "|"; categories without empty names.
void CheckSane(const Read &read)
{
    FUZZ_CHECK(read.report.recipes == read.recipes.size(), QString::number(read.report.recipes));
    for (const RecipeRecordType &r : read.recipes) {
        FUZZ_CHECK(!r.Title.trimmed().isEmpty(), Describe(r));
        if (!r.Ingredients.isEmpty()) {
            FUZZ_CHECK(r.Ingredients.endsWith(u'|'), Describe(r));
            for (const QString &entry : r.Ingredients.chopped(1).split(u'|'))
                FUZZ_CHECK(entry.count(u'~') == 2, Describe(r));
        }
        if (!r.Categories.isEmpty())
            for (const QString &c : r.Categories.split(u','))
                FUZZ_CHECK(!c.trimmed().isEmpty(), Describe(r));
    }
}

ImportRecipeSink Into(Read &read)
{
    return [&read](RecipeRecordType &recipe) { read.recipes << recipe; };
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    FuzzSupport::StartQt();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const ImportPattern &pattern = ImportPatterns[SB_FUZZ_PATTERN];
    const QByteArray bytes = FuzzSupport::Grown(data, size, FuzzSupport::MaxGrownText);
    Read fromMemory;
    ReadImportBytes(pattern, bytes, Into(fromMemory), fromMemory.report);
    CheckSane(fromMemory);

    if (pattern.lineReader) {
        // In memory where there is a tmpfs: the disk would be most of the cost.
        static QTemporaryDir folder(QFileInfo("/dev/shm").isWritable() ? "/dev/shm/sbfuzz-XXXXXX"
                                                                          : QDir::tempPath() + "/sbfuzz-XXXXXX");
        const QString path = folder.filePath("input");
        QFile out(path);
        if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) || out.write(bytes.data(), bytes.size()) != bytes.size())
            return 0;
        out.close();
        const ObjectNumber file = OpenFileToRead(NewObjectNumber, path);
        if (!file)
            return 0;
        Read fromFile;
        ReadImportFile(pattern, file, Into(fromFile), fromFile.report);
        CloseFile(file);
        FUZZ_CHECK(fromFile.recipes.size() == fromMemory.recipes.size(),
                   QString("%1 from the file, %2 from memory").arg(fromFile.recipes.size()).arg(fromMemory.recipes.size()));
        for (qsizetype i = 0; i < fromFile.recipes.size(); ++i)
            FUZZ_CHECK(Same(fromFile.recipes[i], fromMemory.recipes[i]),
                       Describe(fromFile.recipes[i]) + "\n---- from memory:\n" + Describe(fromMemory.recipes[i]));
        FUZZ_CHECK(fromFile.report.skipped == fromMemory.report.skipped, QString());
    }
    return 0;
}
