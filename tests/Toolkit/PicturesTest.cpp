// Pictures: every format is produced inside the test (Qt's writers, OpenJPEG's
// encoder, TGA bytes by hand), loaded back and compared by size and colour.
#include "Toolkit/Pictures.h"
#include "Toolkit/Threads.h"
#include "TestSupport.h"
#include "../../fuzz/FuzzSupport.h"

#include <QBuffer>
#include <QImage>
#include <QImageWriter>
#include <QtEndian>
#include <gtest/gtest.h>
#include <openjpeg.h>

#include <cstring>
#include <random>
#include <vector>

namespace {

constexpr int TestWidth = 64;
constexpr int TestHeight = 48;

// One colour per quadrant, so a picture turned upside down or mirrored shows.
const QRgb QuadrantColours[4] = {
    qRgba(220, 30, 30, 255),   // top left
    qRgba(30, 200, 60, 200),   // top right
    qRgba(40, 50, 210, 120),   // bottom left
    qRgba(240, 240, 240, 40),  // bottom right
};

QImage MakeQuadrants(bool withAlpha = false)
{
    QImage image(TestWidth, TestHeight, withAlpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    for (int y = 0; y < TestHeight; ++y)
        for (int x = 0; x < TestWidth; ++x) {
            const QRgb c = QuadrantColours[(y >= TestHeight / 2) * 2 + (x >= TestWidth / 2)];
            image.setPixel(x, y, withAlpha ? c : (c | 0xFF000000u));
        }
    return image;
}

enum Check { Colour, Grey, ColourAndAlpha };

void ExpectQuadrants(const QImage &image, int tolerance, Check check = Colour)
{
    ASSERT_EQ(image.width(), TestWidth);
    ASSERT_EQ(image.height(), TestHeight);
    for (int q = 0; q < 4; ++q) {
        const int x = (q % 2) * TestWidth / 2 + TestWidth / 4;
        const int y = (q / 2) * TestHeight / 2 + TestHeight / 4;
        const QRgb got = image.pixel(x, y);
        QRgb want = QuadrantColours[q];
        if (check == Grey)
            want = qRgb(qGray(want), qGray(want), qGray(want));
        SCOPED_TRACE(testing::Message() << "quadrant " << q);
        EXPECT_NEAR(qRed(got), qRed(want), tolerance);
        EXPECT_NEAR(qGreen(got), qGreen(want), tolerance);
        EXPECT_NEAR(qBlue(got), qBlue(want), tolerance);
        EXPECT_NEAR(qAlpha(got), check == ColourAndAlpha ? qAlpha(want) : 255, tolerance);
    }
}

QByteArray WriteWithQt(const QImage &image, const char *format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    if (!writer.write(image))
        ADD_FAILURE() << "cannot write " << format << ": " << writer.errorString().toStdString();
    return bytes;
}

// TGA by hand: Qt has no TGA writer.
QByteArray MakeTga(int depth, bool runLength, bool topDown)
{
    const QImage image = MakeQuadrants(depth == 32);
    QByteArray out(18, 0);
    out[0] = 3; // an image id of three bytes, to be skipped
    out[2] = char(runLength ? 10 : 2);
    out[12] = char(TestWidth);
    out[14] = char(TestHeight);
    out[16] = char(depth);
    out[17] = char((depth == 32 ? 8 : 0) | (topDown ? 0x20 : 0));
    out.append("abc");
    auto pixelBytes = [&](QRgb c) {
        QByteArray p;
        if (depth == 16) {
            const int w = ((qRed(c) >> 3) << 10) | ((qGreen(c) >> 3) << 5) | (qBlue(c) >> 3);
            p.append(char(w & 0xFF)).append(char(w >> 8));
        } else {
            p.append(char(qBlue(c))).append(char(qGreen(c))).append(char(qRed(c)));
            if (depth == 32)
                p.append(char(qAlpha(c)));
        }
        return p;
    };
    std::vector<QRgb> pixels;
    for (int row = 0; row < TestHeight; ++row) {
        const int y = topDown ? row : TestHeight - 1 - row;
        for (int x = 0; x < TestWidth; ++x)
            pixels.push_back(image.pixel(x, y));
    }
    if (!runLength) {
        for (QRgb c : pixels)
            out.append(pixelBytes(c));
        return out;
    }
    // Runs of equal pixels (crossing row ends, as the format allows), with a
    // raw packet for the first two pixels so both packet kinds occur.
    out.append(char(1)).append(pixelBytes(pixels[0])).append(pixelBytes(pixels[1]));
    for (size_t i = 2; i < pixels.size();) {
        size_t run = 1;
        while (i + run < pixels.size() && run < 128 && pixels[i + run] == pixels[i])
            ++run;
        out.append(char(0x80 | (run - 1))).append(pixelBytes(pixels[i]));
        i += run;
    }
    return out;
}

// ---- JPEG 2000 made with OpenJPEG's encoder -------------------------------

struct OutputStream {
    QByteArray bytes;
    qint64 position = 0;
    void Reach(qint64 end)
    {
        if (end > bytes.size())
            bytes.resize(end, '\0');
    }
};

OPJ_SIZE_T WriteOut(void *buffer, OPJ_SIZE_T n, void *user)
{
    auto *s = static_cast<OutputStream *>(user);
    s->Reach(s->position + qint64(n));
    std::memcpy(s->bytes.data() + s->position, buffer, n);
    s->position += qint64(n);
    return n;
}

OPJ_OFF_T SkipOut(OPJ_OFF_T n, void *user)
{
    auto *s = static_cast<OutputStream *>(user);
    s->position += n;
    s->Reach(s->position);
    return n;
}

OPJ_BOOL SeekOut(OPJ_OFF_T position, void *user)
{
    auto *s = static_cast<OutputStream *>(user);
    s->position = position;
    s->Reach(position);
    return OPJ_TRUE;
}

void Silent(const char *, void *) {}

struct J2kOptions {
    bool jp2 = false;
    int components = 3;
    int precision = 8;
    int subsampling = 1; // of the two chroma components
};

QByteArray EncodeJpeg2000(const J2kOptions &o)
{
    const QImage image = MakeQuadrants(o.components == 4);
    opj_image_cmptparm_t parameters[4];
    std::memset(parameters, 0, sizeof parameters);
    for (int i = 0; i < o.components; ++i) {
        const int d = (i == 1 || i == 2) ? o.subsampling : 1;
        parameters[i].dx = parameters[i].dy = OPJ_UINT32(d);
        parameters[i].w = OPJ_UINT32((TestWidth + d - 1) / d);
        parameters[i].h = OPJ_UINT32((TestHeight + d - 1) / d);
        parameters[i].prec = OPJ_UINT32(o.precision);
    }
    opj_image_t *im = opj_image_create(OPJ_UINT32(o.components), parameters,
                                       o.components == 1 ? OPJ_CLRSPC_GRAY : OPJ_CLRSPC_SRGB);
    im->x1 = TestWidth;
    im->y1 = TestHeight;
    if (o.components == 4)
        im->comps[3].alpha = 1;
    const int top = (1 << o.precision) - 1;
    for (int i = 0; i < o.components; ++i) {
        opj_image_comp_t &c = im->comps[i];
        for (OPJ_UINT32 y = 0; y < c.h; ++y)
            for (OPJ_UINT32 x = 0; x < c.w; ++x) {
                const QRgb p = image.pixel(int(x * c.dx), int(y * c.dy));
                const int v = o.components == 1 ? qGray(p)
                            : i == 0 ? qRed(p) : i == 1 ? qGreen(p) : i == 2 ? qBlue(p) : qAlpha(p);
                c.data[y * c.w + x] = (v * top + 127) / 255;
            }
    }
    opj_cparameters_t encoding;
    opj_set_default_encoder_parameters(&encoding);
    encoding.tcp_numlayers = 1;
    encoding.tcp_rates[0] = 0; // lossless
    encoding.cp_disto_alloc = 1;
    encoding.numresolution = 3;
    encoding.tcp_mct = char(o.components >= 3 && o.subsampling == 1 ? 1 : 0);

    OutputStream out;
    opj_codec_t *codec = opj_create_compress(o.jp2 ? OPJ_CODEC_JP2 : OPJ_CODEC_J2K);
    opj_set_info_handler(codec, Silent, nullptr);
    opj_set_warning_handler(codec, Silent, nullptr);
    opj_set_error_handler(codec, Silent, nullptr);
    opj_stream_t *stream = opj_stream_create(OPJ_J2K_STREAM_CHUNK_SIZE, OPJ_FALSE);
    opj_stream_set_user_data(stream, &out, nullptr);
    opj_stream_set_write_function(stream, WriteOut);
    opj_stream_set_skip_function(stream, SkipOut);
    opj_stream_set_seek_function(stream, SeekOut);
    const bool ok = opj_setup_encoder(codec, &encoding, im) && opj_start_compress(codec, im, stream)
                    && opj_encode(codec, stream) && opj_end_compress(codec, stream);
    opj_stream_destroy(stream);
    opj_destroy_codec(codec);
    opj_image_destroy(im);
    if (!ok)
        ADD_FAILURE() << "OpenJPEG could not encode the test picture";
    return out.bytes;
}

class PicturesTest : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        RegisterJpegDecoder();
        RegisterPngDecoder();
        RegisterJpeg2000Decoder();
        RegisterTgaDecoder();
        RegisterTiffDecoder();
    }

    // Loads from memory; the picture is freed with the test.
    const QImage *Load(const QByteArray &bytes)
    {
        const ObjectNumber n = LoadImageFromMemory(NewObjectNumber, bytes.constData(), bytes.size());
        if (!n)
            return nullptr;
        loaded.push_back(n);
        return GetImage(GetImageHandle(n));
    }

    void TearDown() override
    {
        for (ObjectNumber n : loaded)
            FreeImage(n);
    }

    std::vector<ObjectNumber> loaded;
};

TEST_F(PicturesTest, QtFormatsRoundTripFromMemoryAndFile)
{
    const struct {
        const char *format;
        int tolerance;
    } cases[] = {{"png", 0}, {"jpeg", 24}, {"bmp", 0}, {"tiff", 0}, {"ico", 0}};
    TestSupport::ScratchFolder folder;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.format);
        const QByteArray bytes = WriteWithQt(MakeQuadrants(), c.format);
        const QImage *fromMemory = Load(bytes);
        ASSERT_NE(fromMemory, nullptr);
        ExpectQuadrants(*fromMemory, c.tolerance);

        const QString path = folder.File(QString("picture.") + c.format);
        ASSERT_TRUE(TestSupport::WriteBytes(path, bytes));
        const ObjectNumber n = LoadImageFile(NewObjectNumber, path);
        ASSERT_NE(n, 0);
        loaded.push_back(n);
        EXPECT_EQ(GetImageWidth(n), TestWidth);
        EXPECT_EQ(GetImageHeight(n), TestHeight);
    }
}

TEST_F(PicturesTest, TgaPlainAndRunLengthInBothRowOrders)
{
    const struct {
        int depth;
        bool runLength, topDown;
        int tolerance;
        Check check;
    } cases[] = {
        {24, false, false, 0, Colour},
        {24, true, false, 0, Colour},
        {32, false, true, 0, ColourAndAlpha},
        {32, true, true, 0, ColourAndAlpha},
        {16, false, false, 8, Colour},
        {16, true, true, 8, Colour},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.depth << " bits, rle " << c.runLength << ", top-down " << c.topDown);
        const QImage *image = Load(MakeTga(c.depth, c.runLength, c.topDown));
        ASSERT_NE(image, nullptr);
        ExpectQuadrants(*image, c.tolerance, c.check);
    }
}

TEST_F(PicturesTest, Jpeg2000CodestreamsAndJp2Files)
{
    const struct {
        const char *name;
        J2kOptions options;
        int tolerance;
        Check check;
    } cases[] = {
        {"RGB codestream", {false, 3, 8, 1}, 1, Colour},
        {"RGB JP2 file", {true, 3, 8, 1}, 1, Colour},
        {"grey", {false, 1, 8, 1}, 1, Grey},
        {"RGBA JP2 file", {true, 4, 8, 1}, 1, ColourAndAlpha},
        {"subsampled chroma", {false, 3, 8, 2}, 1, Colour},
        {"12 bits", {false, 3, 12, 1}, 2, Colour},
        {"4 bits", {true, 3, 4, 1}, 9, Colour},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QImage *image = Load(EncodeJpeg2000(c.options));
        ASSERT_NE(image, nullptr);
        ExpectQuadrants(*image, c.tolerance, c.check);
    }
}

TEST_F(PicturesTest, Jpeg2000WithTwoComponentsIsRefused)
{
    EXPECT_EQ(Load(EncodeJpeg2000({false, 2, 8, 1})), nullptr);
}

// A JPEG 2000 file with count comment segments put into its main header, or
// into the header of its first tile-part.
QByteArray WithComments(const QByteArray &file, int count, bool inTilePart)
{
    QByteArray bytes = file;
    const qsizetype box = bytes.indexOf("jp2c");
    const qsizetype sot = bytes.indexOf(QByteArrayView("\xFF\x90", 2), std::max<qsizetype>(box, 0));
    if (sot < 0) {
        ADD_FAILURE() << "no tile-part";
        return {};
    }
    const QByteArray comments = QByteArray("\xFF\x64\x00\x05\x00\x01x", 7).repeated(count);
    if (inTilePart) {
        bytes.insert(sot + 12, comments);
        char *psot = bytes.data() + sot + 6;
        qToBigEndian<quint32>(qFromBigEndian<quint32>(psot) + quint32(comments.size()), psot);
    } else {
        bytes.insert(sot, comments);
    }
    if (box >= 4) { // the codestream box grows too
        char *length = bytes.data() + box - 4;
        qToBigEndian<quint32>(qFromBigEndian<quint32>(length) + quint32(comments.size()), length);
    }
    return bytes;
}

// What a fuzz input stands for (see FuzzSupport.h).
QByteArray GrownFixture(const char *name)
{
    const QByteArray raw = TestSupport::ReadFixture(name);
    return FuzzSupport::Grown(reinterpret_cast<const uint8_t *>(raw.constData()), size_t(raw.size()));
}

// OpenJPEG reads a header of many small segments in time that grows with the
// square of their number, and sets up every declared tile: such headers are
// refused before OpenJPEG reads anything, real pictures still decode.
TEST_F(PicturesTest, Jpeg2000HeadersAreCheckedBeforeDecoding)
{
    const QByteArray j2k = EncodeJpeg2000({});
    const QByteArray jp2 = EncodeJpeg2000({true});
    QByteArray pixelTiles = j2k; // SIZ: XTsiz at 24, YTsiz at 28
    qToBigEndian<quint32>(1, pixelTiles.data() + 24);
    qToBigEndian<quint32>(1, pixelTiles.data() + 28);
    using enum Jpeg2000HeaderCheck;
    const struct {
        const char *name;
        QByteArray bytes;
        Jpeg2000HeaderCheck check;
    } cases[] = {
        {"codestream", j2k, Accepted},
        {"JP2 file", jp2, Accepted},
        {"a hundred comments in the main header", WithComments(j2k, 100, false), Accepted},
        {"a hundred comments in the tile-part header", WithComments(j2k, 100, true), Accepted},
        {"JP2 file with a hundred comments", WithComments(jp2, 100, false), Accepted},
        {"5000 comments in the main header", WithComments(j2k, 5000, false), TooManySegments},
        {"5000 comments in the tile-part header", WithComments(j2k, 5000, true), TooManySegments},
        {"JP2 file with 5000 comments", WithComments(jp2, 5000, false), TooManySegments},
        {"one tile for each pixel", pixelTiles, TooManyTiles},
        // Fuzzer finds: 48 MB main headers of small and unknown segments.
        {"fuzz input a", GrownFixture("pictures/jpeg2000-slow-a.bin"), TooManySegments},
        {"fuzz input b", GrownFixture("pictures/jpeg2000-slow-b.bin"), TooManySegments},
        {"12721653 x 5 pixels in 338 bytes", TestSupport::ReadFixture("pictures/jpeg2000-338-bytes.j2k"), TooLarge},
        {"PNG", WriteWithQt(MakeQuadrants(), "png"), NotJpeg2000},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CheckJpeg2000Header(c.bytes.constData(), c.bytes.size()), c.check);
        if (c.check == Accepted)
            EXPECT_NE(Load(c.bytes), nullptr);
        else if (c.check != NotJpeg2000)
            EXPECT_EQ(Load(c.bytes), nullptr);
    }
}

TEST_F(PicturesTest, DamagedDataGivesZero)
{
    const QByteArray png = WriteWithQt(MakeQuadrants(), "png");
    const QByteArray tiff = WriteWithQt(MakeQuadrants(), "tiff");
    const QByteArray j2k = EncodeJpeg2000({});
    const QByteArray jp2 = EncodeJpeg2000({true});
    const QByteArray tga = MakeTga(24, false, false);
    const QByteArray rle = MakeTga(32, true, true);

    QByteArray random(4096, 0);
    std::mt19937 generator(7);
    for (char &b : random)
        b = char(generator());

    // A codestream whose size field claims 60000 x 60000 pixels.
    QByteArray huge = j2k;
    const char big[] = {0, 0, char(0xEA), 0x60};
    huge.replace(8, 4, big, 4);  // Xsiz
    huge.replace(12, 4, big, 4); // Ysiz

    QByteArray hugeTga = tga.left(18 + 3 + 30);
    hugeTga[12] = hugeTga[13] = hugeTga[14] = hugeTga[15] = char(0xFF);

    const struct {
        const char *name;
        QByteArray bytes;
    } cases[] = {
        {"random bytes", random},
        {"PNG signature then random bytes", png.left(8) + random},
        {"PNG cut in half", png.left(png.size() / 2)},
        {"PNG header only", png.left(40)},
        {"TIFF cut in half", tiff.left(tiff.size() / 2)},
        {"J2K cut in half", j2k.left(j2k.size() / 2)},
        {"J2K header only", j2k.left(60)},
        {"J2K magic then random bytes", j2k.left(4) + random},
        {"J2K claiming a huge size", huge},
        {"JP2 cut in half", jp2.left(jp2.size() / 2)},
        {"JP2 signature only", jp2.left(12)},
        {"TGA cut in half", tga.left(tga.size() / 2)},
        {"run-length TGA cut short", rle.left(rle.size() - 3)},
        {"TGA claiming a huge size", hugeTga},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(LoadImageFromMemory(NewObjectNumber, c.bytes.constData(), c.bytes.size()), 0);
    }
    EXPECT_EQ(LoadImageFromMemory(NewObjectNumber, png.constData(), 0), 0);
    EXPECT_EQ(LoadImageFromMemory(NewObjectNumber, nullptr, 100), 0);
    EXPECT_EQ(LoadImageFile(NewObjectNumber, "/nonexistent/picture.png"), 0);
}

// Qt's JPEG reader may hand back the part it could read: either a picture of
// the full size or nothing, never a crash.
TEST_F(PicturesTest, TruncatedJpegNeverCrashes)
{
    const QByteArray jpeg = WriteWithQt(MakeQuadrants(), "jpeg");
    for (qsizetype cut : {qsizetype(3), qsizetype(200), jpeg.size() / 2, jpeg.size() - 2}) {
        SCOPED_TRACE(cut);
        if (const QImage *image = Load(jpeg.left(cut))) {
            EXPECT_EQ(image->width(), TestWidth);
            EXPECT_EQ(image->height(), TestHeight);
        }
    }
}

TEST_F(PicturesTest, FailedLoadKeepsThePictureUnderThatNumber)
{
    const QByteArray png = WriteWithQt(MakeQuadrants(), "png");
    constexpr ObjectNumber Number = 4711;
    ASSERT_EQ(LoadImageFromMemory(Number, png.constData(), png.size()), Number);
    loaded.push_back(Number);
    EXPECT_EQ(LoadImageFromMemory(Number, png.constData(), 20), 0);
    EXPECT_EQ(GetImageWidth(Number), TestWidth);

    // A good load replaces it.
    const QByteArray small = WriteWithQt(MakeQuadrants().scaled(8, 6), "png");
    EXPECT_EQ(LoadImageFromMemory(Number, small.constData(), small.size()), Number);
    EXPECT_EQ(GetImageWidth(Number), 8);
}

TEST_F(PicturesTest, HandlesFollowThePicture)
{
    const QByteArray png = WriteWithQt(MakeQuadrants(), "png");
    const ObjectNumber n = LoadImageFromMemory(NewObjectNumber, png.constData(), png.size());
    ASSERT_NE(n, 0);
    EXPECT_EQ(GetImageHandle(n), n);
    EXPECT_NE(GetImage(n), nullptr);
    FreeImage(n);
    EXPECT_EQ(GetImageHandle(n), 0);
    EXPECT_EQ(GetImage(n), nullptr);
    EXPECT_EQ(GetImageWidth(n), 0);
    EXPECT_EQ(GetImageHandle(0), 0);
}

TEST_F(PicturesTest, ScalingSmoothOrFast)
{
    // Black and white halves: smoothing blends them at the seam, the fast
    // resize only copies pixels.
    QImage halves(2, 1, QImage::Format_RGB32);
    halves.setPixel(0, 0, qRgb(0, 0, 0));
    halves.setPixel(1, 0, qRgb(255, 255, 255));
    const QByteArray png = WriteWithQt(halves, "png");

    auto greysAfter = [&](int mode) {
        const ObjectNumber n = LoadImageFromMemory(NewObjectNumber, png.constData(), png.size());
        loaded.push_back(n);
        EXPECT_EQ(mode < 0 ? ScaleImage(n, 16, 3) : ScaleImageWithMode(n, 16, 3, mode), 1);
        EXPECT_EQ(GetImageWidth(n), 16);
        EXPECT_EQ(GetImageHeight(n), 3);
        int greys = 0;
        for (int x = 0; x < 16; ++x) {
            const int v = qRed(GetImage(n)->pixel(x, 1));
            greys += v > 10 && v < 245;
        }
        return greys;
    };
    EXPECT_GT(greysAfter(-1), 0);
    EXPECT_GT(greysAfter(0), 0);
    EXPECT_EQ(greysAfter(1), 0);

    const ObjectNumber n = LoadImageFromMemory(NewObjectNumber, png.constData(), png.size());
    loaded.push_back(n);
    EXPECT_EQ(ScaleImage(n, 0, 5), 0);
    EXPECT_EQ(GetImageWidth(n), 2);
    EXPECT_EQ(ScaleImage(987654, 10, 10), 0);
}

TEST_F(PicturesTest, WorkerThreadLoadsPictures)
{
    const QByteArray j2k = EncodeJpeg2000({});
    const QByteArray jpeg = WriteWithQt(MakeQuadrants(), "jpeg");
    ObjectNumber results[2] = {};
    const ObjectNumber thread = StartThread([&](qintptr) {
        results[0] = LoadImageFromMemory(NewObjectNumber, j2k.constData(), j2k.size());
        results[1] = LoadImageFromMemory(NewObjectNumber, jpeg.constData(), jpeg.size());
    }, 0);
    ASSERT_NE(thread, 0);
    WaitForThread(thread);
    for (ObjectNumber n : results) {
        ASSERT_NE(n, 0);
        loaded.push_back(n);
        ExpectQuadrants(*GetImage(n), 24);
    }
}

} // namespace
