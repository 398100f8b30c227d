// A few hundred bytes of picture must not make the decoders reserve
// gigabytes: pictures whose header promises more than the limit are refused
// before decoding, whatever the format. The loads run in a child process
// that measures its own peak memory.
#include "TestSupport.h"
#include "Toolkit/Pictures.h"

#include <QByteArray>
#include <QtEndian>

#include <sys/resource.h>

#include <gtest/gtest.h>

namespace {

qint64 PeakKilobytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// The codestream of the fixture with sixteen components in place of four.
QByteArray SixteenComponents(const QByteArray &j2k)
{
    // SIZ: marker at 2, Lsiz at 4, Csiz at 40, then three bytes a component.
    QByteArray bytes = j2k;
    const QByteArray component = bytes.mid(42, 3);
    bytes.insert(42 + 4 * 3, component.repeated(12));
    qToBigEndian<quint16>(quint16(38 + 16 * 3), bytes.data() + 4);
    qToBigEndian<quint16>(16, bytes.data() + 40);
    return bytes;
}

// A BMP header for a 32-bit picture of the given size, without pixels.
QByteArray BmpHeader(qint32 width, qint32 height)
{
    QByteArray b(54, '\0');
    b[0] = 'B';
    b[1] = 'M';
    qToLittleEndian<quint32>(54, b.data() + 10);
    qToLittleEndian<quint32>(40, b.data() + 14);
    qToLittleEndian<qint32>(width, b.data() + 18);
    qToLittleEndian<qint32>(height, b.data() + 22);
    qToLittleEndian<quint16>(1, b.data() + 26);
    qToLittleEndian<quint16>(32, b.data() + 28);
    return b;
}

TEST(PictureMemory, OversizedPicturesAreRefusedBeforeDecoding)
{
    RegisterJpeg2000Decoder();
    const QByteArray j2k = TestSupport::ReadFixture("pictures/jpeg2000-338-bytes.j2k");
    ASSERT_EQ(j2k.size(), 338);
    const struct {
        const char *name;
        QByteArray bytes;
    } cases[] = {
        {"338-byte codestream of 12721653 x 5 pixels, four components", j2k},
        {"the same with sixteen components", SixteenComponents(j2k)},
        {"BMP header of 16000 x 16000 pixels", BmpHeader(16000, 16000)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EXIT(
            {
                const qint64 before = PeakKilobytes();
                const ObjectNumber n = LoadImageFromMemory(NewObjectNumber, c.bytes.constData(), c.bytes.size());
                const qint64 grown = PeakKilobytes() - before;
                fprintf(stderr, "picture %lld, peak grew by %lld KB\n", static_cast<long long>(n),
                        static_cast<long long>(grown));
                std::_Exit(n == 0 && grown < 64 * 1024 ? 0 : 1);
            },
            ::testing::ExitedWithCode(0), "");
    }
}

} // namespace
