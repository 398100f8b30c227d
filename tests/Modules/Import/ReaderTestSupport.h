#pragma once
// What the reader tests share: running a reader over bytes, the sanity of
// the records it hands over, and a fuzzer of random and mutated input.
#include "Modules/Import/Import.h"

#include <QByteArray>
#include <QList>
#include <QStringList>

#include <initializer_list>
#include <random>

#include <gtest/gtest.h>

namespace ReaderTestSupport {

struct ReadResult {
    QList<RecipeRecordType> recipes;
    ImportReadReport report;
};

// Reads bytes with the reader of a pattern index, through the readers' one
// entry point.
inline ReadResult ReadWith(int pattern, QByteArrayView bytes)
{
    ReadResult r;
    ReadImportBytes(ImportPatterns[pattern], bytes, [&](RecipeRecordType &recipe) { r.recipes << recipe; }, r.report);
    return r;
}

// A file of the lines given, each ended by a line feed; bytes as they
// stand, so 8-bit text stays 8-bit.
inline QByteArray Lines(std::initializer_list<QByteArrayView> lines)
{
    QByteArray out;
    for (QByteArrayView l : lines)
        out += l.toByteArray() + '\n';
    return out;
}
// The same of texts, in UTF-8, each ended by end.
inline QByteArray LinesOf(const QStringList &lines, const char *end = "\n")
{
    return lines.join(QString::fromLatin1(end)).toUtf8() + end;
}

inline QStringList TitlesOf(const ReadResult &r)
{
    QStringList t;
    for (const RecipeRecordType &rec : r.recipes)
        t << rec.Title;
    return t;
}

// A stored recipe has a title; its Ingredients are a run of entries, each
// with exactly two "~" and ending in "|"; its categories hold no empty name.
inline void ExpectSane(const RecipeRecordType &r)
{
    EXPECT_FALSE(r.Title.trimmed().isEmpty());
    if (!r.Ingredients.isEmpty()) {
        EXPECT_TRUE(r.Ingredients.endsWith(u'|')) << r.Ingredients.toStdString();
        for (const QString &e : r.Ingredients.chopped(1).split(u'|'))
            EXPECT_EQ(e.count(u'~'), 2) << r.Ingredients.toStdString();
    }
    if (!r.Categories.isEmpty())
        for (const QString &c : r.Categories.split(u','))
            EXPECT_FALSE(c.trimmed().isEmpty()) << r.Categories.toStdString();
}

// Random bytes sprinkled with the format's own pieces, or a seed file with a
// few bytes changed, cut out, inserted or repeated; the reader must end,
// never crash, and hand over only sane records. The seed makes it repeatable.
inline void FuzzReader(int reader, const QList<QByteArray> &seeds, const QList<QByteArray> &pieces,
                       unsigned seed, int iterations = 3000)
{
    ASSERT_FALSE(seeds.isEmpty());
    std::mt19937 rng(seed);
    auto piece = [&] { return pieces.at(int(rng() % quint32(pieces.size()))); };
    for (int iteration = 0; iteration < iterations; ++iteration) {
        QByteArray bytes;
        if (iteration % 3 == 0) {
            const int n = int(rng() % 600);
            for (int i = 0; i < n; ++i)
                bytes += (rng() % 4 == 0) ? piece() : QByteArray(1, char(rng() & 0xFF));
        } else {
            bytes = seeds.at(int(rng() % quint32(seeds.size())));
            const int edits = 1 + int(rng() % 8);
            for (int e = 0; e < edits && !bytes.isEmpty(); ++e) {
                const qsizetype at = qsizetype(rng() % quint32(bytes.size()));
                switch (rng() % 4) {
                case 0: bytes[at] = char(rng() & 0xFF); break;
                case 1: bytes.remove(at, 1 + rng() % 40); break;
                case 2: bytes.insert(at, piece()); break;
                default: bytes.insert(at, bytes.mid(qsizetype(rng() % quint32(bytes.size())), 80)); break;
                }
            }
        }
        const ReadResult r = ReadWith(reader, bytes);
        ASSERT_EQ(r.report.recipes, r.recipes.size());
        for (const RecipeRecordType &rec : r.recipes)
            ExpectSane(rec);
        if (::testing::Test::HasFailure())
            FAIL() << "iteration " << iteration;
    }
}

} // namespace ReaderTestSupport
