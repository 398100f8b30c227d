#include "Toolkit/Pictures.h"

#include "Toolkit/Files.h"

#include <QBuffer>
#include <QByteArray>
#include <QHash>
#include <QImage>
#include <QImageReader>

#include <openjpeg.h>

#include <algorithm>
#include <cstring>
#include <mutex>
#include <vector>

namespace {

enum class Decoder { Jpeg, Png, Jpeg2000, Tga, Tiff };

std::mutex decoderMutex;
std::vector<Decoder> registeredDecoders;

Toolkit::ObjectTable<QImage> pictures;

// Pictures larger than this are refused before anything is allocated: a few
// damaged header bytes must not make us reserve gigabytes. The limit holds
// for what a decoder keeps while it decodes (OpenJPEG: four bytes for every
// sample of every component) as well as for the finished picture; Qt's
// readers are given the same limit.
constexpr qint64 MaxDecodeBytes = 256LL * 1024 * 1024;
constexpr qint64 MaxPixels = MaxDecodeBytes / 4;

// A JPEG 2000 picture: OpenJPEG's samples (four bytes each; a JP2 palette
// turns one component into up to four) and the finished picture.
bool SamplesFitTheLimit(qint64 pixels, qint64 samples)
{
    return pixels <= MaxPixels && samples <= (MaxDecodeBytes - pixels * 4) / 4;
}

void Register(Decoder decoder)
{
    std::lock_guard<std::mutex> lock(decoderMutex);
    if (std::find(registeredDecoders.begin(), registeredDecoders.end(), decoder) == registeredDecoders.end())
        registeredDecoders.push_back(decoder);
}

bool StartsWith(QByteArrayView data, const char *magic, qsizetype length)
{
    return data.size() >= length && std::memcmp(data.data(), magic, size_t(length)) == 0;
}

// ---- Qt's readers -----------------------------------------------------------

QImage ReadWithQt(QByteArrayView data, const char *format)
{
    QByteArray bytes = QByteArray::fromRawData(data.data(), data.size());
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, format);
    reader.setDecideFormatFromContent(false);
    reader.setAllocationLimit(int(MaxDecodeBytes / (1024 * 1024)));
    QImage image;
    if (!reader.read(&image))
        return {};
    // The buffer wraps the caller's bytes: make sure nothing still points there.
    image.detach();
    return image;
}

// ---- JPEG 2000 through OpenJPEG --------------------------------------------

const char J2kMagic[] = "\xFF\x4F\xFF\x51";
const char Jp2Magic[] = "\x00\x00\x00\x0C\x6A\x50\x20\x20\x0D\x0A\x87\x0A";

struct MemoryStream {
    const unsigned char *data;
    OPJ_OFF_T size;
    OPJ_OFF_T position;
};

OPJ_SIZE_T StreamRead(void *buffer, OPJ_SIZE_T count, void *user)
{
    auto *s = static_cast<MemoryStream *>(user);
    const OPJ_OFF_T left = s->size - s->position;
    if (left <= 0)
        return OPJ_SIZE_T(-1);
    const OPJ_SIZE_T n = std::min<OPJ_SIZE_T>(count, OPJ_SIZE_T(left));
    std::memcpy(buffer, s->data + s->position, n);
    s->position += OPJ_OFF_T(n);
    return n;
}

OPJ_OFF_T StreamSkip(OPJ_OFF_T count, void *user)
{
    auto *s = static_cast<MemoryStream *>(user);
    if (s->position + count < 0 || s->position + count > s->size)
        return -1;
    s->position += count;
    return count;
}

OPJ_BOOL StreamSeek(OPJ_OFF_T position, void *user)
{
    auto *s = static_cast<MemoryStream *>(user);
    if (position < 0 || position > s->size)
        return OPJ_FALSE;
    s->position = position;
    return OPJ_TRUE;
}

void Quiet(const char *, void *) {}

// One component sample scaled to 0..255.
int SampleToByte(const opj_image_comp_t &c, int x, int y)
{
    const int sx = std::clamp(x, 0, int(c.w) - 1);
    const int sy = std::clamp(y, 0, int(c.h) - 1);
    qint64 v = c.data[qint64(sy) * c.w + sx];
    if (c.sgnd)
        v += qint64(1) << (c.prec - 1);
    const qint64 max = (qint64(1) << c.prec) - 1;
    v = std::clamp<qint64>(v, 0, max);
    if (c.prec == 8)
        return int(v);
    if (c.prec > 8)
        return int(v >> (c.prec - 8));
    return int(v * 255 / max);
}

QImage ImageFromOpenJpeg(const opj_image_t &im)
{
    const int n = int(im.numcomps);
    if (n != 1 && n != 3 && n != 4)
        return {};
    if (im.color_space == OPJ_CLRSPC_CMYK || im.color_space == OPJ_CLRSPC_EYCC)
        return {};
    if (im.x1 <= im.x0 || im.y1 <= im.y0)
        return {};
    const qint64 width = qint64(im.x1) - im.x0, height = qint64(im.y1) - im.y0;
    if (width * height > MaxPixels)
        return {};
    for (int i = 0; i < n; ++i) {
        const opj_image_comp_t &c = im.comps[i];
        if (!c.data || c.w == 0 || c.h == 0 || c.dx == 0 || c.dy == 0 || c.prec < 1 || c.prec > 31)
            return {};
    }
    const bool ycc = n >= 3 && im.color_space == OPJ_CLRSPC_SYCC;
    QImage image(int(width), int(height), n == 4 ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    if (image.isNull())
        return {};
    for (int y = 0; y < height; ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        const qint64 gy = qint64(im.y0) + y; // position on the reference grid
        for (int x = 0; x < width; ++x) {
            const qint64 gx = qint64(im.x0) + x;
            int v[4] = {0, 0, 0, 255};
            for (int i = 0; i < n; ++i) {
                const opj_image_comp_t &c = im.comps[i];
                // Each component sample covers dx by dy points of the grid.
                v[i] = SampleToByte(c, int(gx / c.dx - c.x0), int(gy / c.dy - c.y0));
            }
            if (n == 1) {
                v[1] = v[2] = v[0];
            } else if (ycc) {
                const double luma = v[0], cb = v[1] - 128.0, cr = v[2] - 128.0;
                v[0] = std::clamp(int(luma + 1.402 * cr + 0.5), 0, 255);
                v[1] = std::clamp(int(luma - 0.344136 * cb - 0.714136 * cr + 0.5), 0, 255);
                v[2] = std::clamp(int(luma + 1.772 * cb + 0.5), 0, 255);
            }
            line[x] = qRgba(v[0], v[1], v[2], v[3]);
        }
    }
    return image;
}

// ---- what a JPEG 2000 header declares, read before OpenJPEG reads it ----------
// OpenJPEG keeps an index entry for every marker segment of a header and
// grows that index by a hundred entries at a time, which costs time in the
// square of the number of segments wherever realloc copies (a few hundred
// bytes repeated into a 48 MB main header of tiny segments take minutes under
// AddressSanitizer); it also sets up every declared tile and component before
// its own checks run. So the headers are walked here first, the way OpenJPEG
// walks them, and a picture is refused when they hold more segments than any
// real picture needs, or declare more than the limit or than the bytes could
// hold.

// More segments than a header or a tile ever needs (a real main header holds
// a dozen or so; even 4096 packed packet headers of 64 KB each fit).
constexpr int MaxHeaderSegments = 4096;
// The smallest tile-part: its SOT segment and the SOD marker.
constexpr qint64 MinTilePartBytes = 14;

const quint32 SocMarker = 0xFF4F, SizMarker = 0xFF51, SotMarker = 0xFF90, SodMarker = 0xFF93;

// The markers OpenJPEG reads as segments with a length; it steps over any
// other two bytes at a time until it meets one of these.
bool OpenJpegKnowsMarker(quint32 marker)
{
    switch (marker) {
    case 0xFF90: case 0xFF52: case 0xFF53: case 0xFF5E: case 0xFF5C: case 0xFF5D: case 0xFF5F:
    case 0xFF51: case 0xFF55: case 0xFF57: case 0xFF58: case 0xFF60: case 0xFF61: case 0xFF91:
    case 0xFF63: case 0xFF64: case 0xFF74: case 0xFF78: case 0xFF50: case 0xFF59: case 0xFF75:
    case 0xFF77:
        return true;
    default:
        return false;
    }
}

class CodestreamWalk {
public:
    CodestreamWalk(QByteArrayView codestream, bool jp2)
        : p(reinterpret_cast<const unsigned char *>(codestream.data())), size(codestream.size()), jp2(jp2)
    {
    }

    Jpeg2000HeaderCheck Check()
    {
        quint32 marker = 0;
        if (!Read16(marker) || marker != SocMarker || !Read16(marker) || marker != SizMarker)
            return Jpeg2000HeaderCheck::NotJpeg2000;
        const Jpeg2000HeaderCheck siz = CheckSiz();
        if (siz != Jpeg2000HeaderCheck::Accepted)
            return siz;
        // The main header, up to the first tile-part.
        int segments = 1;
        for (;;) {
            const Step step = NextSegment(SotMarker, marker, segments);
            if (step == Step::TooMany)
                return Jpeg2000HeaderCheck::TooManySegments;
            if (step == Step::End)
                return Jpeg2000HeaderCheck::Accepted; // OpenJPEG stops here too
            if (marker == SotMarker)
                break;
        }
        // The tile-parts, each header up to its SOD, then over its data.
        QHash<quint32, int> tileSegments;
        for (;;) {
            const qint64 start = position - 2;
            quint32 length = 0, tile = 0, partLength = 0;
            if (!Read16(length) || length != 10 || !Read16(tile) || !Read32(partLength) || !Skip(2))
                return Jpeg2000HeaderCheck::Accepted;
            int &count = tileSegments[tile];
            if (++count > MaxHeaderSegments)
                return Jpeg2000HeaderCheck::TooManySegments;
            for (;;) {
                const Step step = NextSegment(SodMarker, marker, count);
                if (step == Step::TooMany)
                    return Jpeg2000HeaderCheck::TooManySegments;
                if (step == Step::End)
                    return Jpeg2000HeaderCheck::Accepted;
                if (marker == SodMarker)
                    break;
            }
            // A tile-part of length 0 runs to the end; one shorter than its
            // header or not ending on the next tile-part leaves the rest to
            // OpenJPEG's own checks. So no byte is walked twice.
            if (partLength == 0 || partLength < quint64(position - start) || partLength > quint64(size - start))
                return Jpeg2000HeaderCheck::Accepted;
            position = start + partLength;
            if (!Read16(marker) || marker != SotMarker)
                return Jpeg2000HeaderCheck::Accepted;
        }
    }

private:
    enum class Step { Segment, End, TooMany };

    bool Read16(quint32 &v)
    {
        if (size - position < 2)
            return false;
        v = quint32(p[position]) << 8 | p[position + 1];
        position += 2;
        return true;
    }

    bool Read8(quint32 &v)
    {
        if (size - position < 1)
            return false;
        v = p[position++];
        return true;
    }

    bool Read32(quint32 &v)
    {
        quint32 high = 0, low = 0;
        if (!Read16(high) || !Read16(low))
            return false;
        v = high << 16 | low;
        return true;
    }

    bool Skip(qint64 n)
    {
        if (n < 0 || size - position < n)
            return false;
        position += n;
        return true;
    }

    // Reads the next marker into marker and, unless it is stop, steps over
    // its segment, counting it; an unknown marker is stepped over as
    // OpenJPEG does and counted as one more segment.
    Step NextSegment(quint32 stop, quint32 &marker, int &segments)
    {
        if (!Read16(marker) || marker < 0xFF00)
            return Step::End;
        if (!OpenJpegKnowsMarker(marker) && marker != stop) {
            do {
                if (!Read16(marker))
                    return Step::End;
            } while (marker < 0xFF00 || (!OpenJpegKnowsMarker(marker) && marker != stop));
            if (++segments > MaxHeaderSegments)
                return Step::TooMany;
        }
        if (marker == stop)
            return Step::Segment;
        quint32 length = 0;
        if (!Read16(length) || length < 2 || !Skip(length - 2))
            return Step::End;
        return ++segments > MaxHeaderSegments ? Step::TooMany : Step::Segment;
    }

    Jpeg2000HeaderCheck CheckSiz()
    {
        quint32 length = 0, capabilities = 0, x1 = 0, y1 = 0, x0 = 0, y0 = 0, tileWidth = 0, tileHeight = 0,
                tileX0 = 0, tileY0 = 0, components = 0;
        if (!Read16(length) || !Read16(capabilities) || !Read32(x1) || !Read32(y1) || !Read32(x0) || !Read32(y0)
            || !Read32(tileWidth) || !Read32(tileHeight) || !Read32(tileX0) || !Read32(tileY0)
            || !Read16(components))
            return Jpeg2000HeaderCheck::NotJpeg2000;
        // Only one, three or four components make a picture, and a JP2
        // palette makes at most four of fewer.
        if (components < 1 || components > 4 || length != 38 + 3 * components)
            return Jpeg2000HeaderCheck::NotJpeg2000;
        if (x1 <= x0 || y1 <= y0 || tileWidth == 0 || tileHeight == 0 || tileX0 > x0 || tileY0 > y0
            || quint64(tileX0) + tileWidth <= x0 || quint64(tileY0) + tileHeight <= y0)
            return Jpeg2000HeaderCheck::NotJpeg2000;
        const qint64 pixels = qint64(x1 - x0) * qint64(y1 - y0);
        if (pixels > MaxPixels)
            return Jpeg2000HeaderCheck::TooLarge;
        qint64 samples = 0;
        for (quint32 i = 0; i < components; ++i) {
            quint32 depth = 0, dx = 0, dy = 0;
            if (!Read8(depth) || !Read8(dx) || !Read8(dy) || dx == 0 || dy == 0)
                return Jpeg2000HeaderCheck::NotJpeg2000;
            const auto span = [](quint32 from, quint32 to, quint32 step) {
                return qint64((quint64(to) + step - 1) / step - (quint64(from) + step - 1) / step);
            };
            samples += span(x0, x1, dx) * span(y0, y1, dy);
        }
        if (!SamplesFitTheLimit(pixels, jp2 && components == 1 ? samples * 4 : samples))
            return Jpeg2000HeaderCheck::TooLarge;
        const quint64 across = (quint64(x1) - tileX0 + tileWidth - 1) / tileWidth;
        const quint64 down = (quint64(y1) - tileY0 + tileHeight - 1) / tileHeight;
        // Every tile needs a tile-part of its own.
        if (across * down > quint64(size / MinTilePartBytes))
            return Jpeg2000HeaderCheck::TooManyTiles;
        return Jpeg2000HeaderCheck::Accepted;
    }

    const unsigned char *p;
    qint64 size;
    qint64 position = 0;
    bool jp2;
};

// The codestream of a JP2 file: the contents of its first top-level
// codestream box, or nothing.
QByteArrayView Jp2Codestream(QByteArrayView data)
{
    qint64 at = 0;
    while (data.size() - at >= 8) {
        const auto *b = reinterpret_cast<const unsigned char *>(data.data()) + at;
        quint64 length = quint64(b[0]) << 24 | quint64(b[1]) << 16 | quint64(b[2]) << 8 | b[3];
        qint64 header = 8;
        if (length == 1) {
            if (data.size() - at < 16)
                return {};
            length = 0;
            for (int i = 8; i < 16; ++i)
                length = length << 8 | b[i];
            header = 16;
        }
        const qint64 left = data.size() - at;
        if (length == 0)
            length = quint64(left);
        if (length < quint64(header))
            return {};
        if (std::memcmp(b + 4, "jp2c", 4) == 0)
            return data.sliced(at + header, qint64(std::min<quint64>(length, quint64(left))) - header);
        if (length >= quint64(left))
            return {};
        at += qint64(length);
    }
    return {};
}

// Whether what the header promises can be decoded within the limit: the
// samples OpenJPEG will hold for each component, plus the finished picture.
// Only one, three or four components make a picture.
bool Jpeg2000FitsTheLimit(const opj_image_t &im, bool jp2)
{
    if (im.x1 <= im.x0 || im.y1 <= im.y0)
        return false;
    const qint64 n = im.numcomps;
    if (n != 1 && n != 3 && n != 4)
        return false;
    const qint64 pixels = qint64(im.x1 - im.x0) * qint64(im.y1 - im.y0);
    if (pixels > MaxPixels)
        return false;
    qint64 samples = 0;
    for (qint64 i = 0; i < n; ++i)
        samples += qint64(im.comps[i].w) * qint64(im.comps[i].h);
    return SamplesFitTheLimit(pixels, jp2 && n == 1 ? samples * 4 : samples);
}

QImage ReadJpeg2000(QByteArrayView data)
{
    if (CheckJpeg2000Header(data.data(), data.size()) != Jpeg2000HeaderCheck::Accepted)
        return {};
    const bool jp2 = StartsWith(data, Jp2Magic, 12);
    MemoryStream source{reinterpret_cast<const unsigned char *>(data.data()), OPJ_OFF_T(data.size()), 0};

    opj_stream_t *stream = opj_stream_create(OPJ_J2K_STREAM_CHUNK_SIZE, OPJ_TRUE);
    if (!stream)
        return {};
    opj_stream_set_user_data(stream, &source, nullptr);
    opj_stream_set_user_data_length(stream, OPJ_UINT64(data.size()));
    opj_stream_set_read_function(stream, StreamRead);
    opj_stream_set_skip_function(stream, StreamSkip);
    opj_stream_set_seek_function(stream, StreamSeek);

    opj_codec_t *codec = opj_create_decompress(jp2 ? OPJ_CODEC_JP2 : OPJ_CODEC_J2K);
    opj_image_t *image = nullptr;
    QImage result;
    if (codec) {
        opj_set_info_handler(codec, Quiet, nullptr);
        opj_set_warning_handler(codec, Quiet, nullptr);
        opj_set_error_handler(codec, Quiet, nullptr);
        opj_dparameters_t parameters;
        opj_set_default_decoder_parameters(&parameters);
        if (opj_setup_decoder(codec, &parameters) && opj_read_header(stream, codec, &image) && image
            && Jpeg2000FitsTheLimit(*image, jp2) && opj_decode(codec, stream, image)
            && opj_end_decompress(codec, stream))
            result = ImageFromOpenJpeg(*image);
    }
    if (image)
        opj_image_destroy(image);
    if (codec)
        opj_destroy_codec(codec);
    opj_stream_destroy(stream);
    return result;
}

// ---- TGA ----------------------------------------------------------------------
// Qt's own TGA reader only takes files with the version 2 footer and no run-
// length coding, which leaves out most TGA files; this reads true-colour
// pictures (types 2 and 10) of 15, 16, 24 or 32 bits.

struct TgaHeader {
    int idLength, colourMapType, imageType, mapLength, mapDepth, width, height, depth, descriptor;
    qsizetype dataStart;
};

int Word(const unsigned char *p) { return p[0] | (p[1] << 8); }

bool ReadTgaHeader(QByteArrayView data, TgaHeader &h)
{
    if (data.size() < 18)
        return false;
    const auto *p = reinterpret_cast<const unsigned char *>(data.data());
    h = {p[0], p[1], p[2], Word(p + 5), p[7], Word(p + 12), Word(p + 14), p[16], p[17], 0};
    if (h.colourMapType > 1 || (h.imageType != 2 && h.imageType != 10))
        return false;
    if (h.width == 0 || h.height == 0)
        return false;
    if (h.depth != 15 && h.depth != 16 && h.depth != 24 && h.depth != 32)
        return false;
    qsizetype mapBytes = 0;
    if (h.colourMapType == 1) {
        if (h.mapDepth != 15 && h.mapDepth != 16 && h.mapDepth != 24 && h.mapDepth != 32)
            return false;
        mapBytes = qsizetype(h.mapLength) * ((h.mapDepth + 7) / 8);
    }
    h.dataStart = 18 + h.idLength + mapBytes;
    return h.dataStart <= data.size();
}

QRgb TgaPixel(const unsigned char *p, int bytes, bool alpha)
{
    if (bytes == 2) {
        const int w = Word(p);
        const int r = (w >> 10) & 31, g = (w >> 5) & 31, b = w & 31;
        return qRgb(r * 255 / 31, g * 255 / 31, b * 255 / 31);
    }
    return qRgba(p[2], p[1], p[0], bytes == 4 && alpha ? p[3] : 255);
}

QImage ReadTga(QByteArrayView data)
{
    TgaHeader h;
    if (!ReadTgaHeader(data, h))
        return {};
    const int bytes = (h.depth + 7) / 8;
    const bool alpha = bytes == 4 && (h.descriptor & 0x0F) != 0;
    const qint64 count = qint64(h.width) * h.height;
    const qint64 available = data.size() - h.dataStart;
    // Refuse before allocating when the data cannot possibly fill the picture
    // (a run packet covers at most 128 pixels).
    if (count > MaxPixels || count > (h.imageType == 2 ? available / bytes : available * 128))
        return {};

    QImage image(h.width, h.height, alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    if (image.isNull())
        return {};
    const auto *p = reinterpret_cast<const unsigned char *>(data.data()) + h.dataStart;
    const auto *end = reinterpret_cast<const unsigned char *>(data.data()) + data.size();
    qint64 done = 0;
    auto put = [&](QRgb pixel) {
        reinterpret_cast<QRgb *>(image.scanLine(int(done / h.width)))[done % h.width] = pixel;
        ++done;
    };
    while (done < count) {
        if (h.imageType == 2) {
            put(TgaPixel(p, bytes, alpha));
            p += bytes;
            continue;
        }
        if (p >= end)
            return {};
        const int packet = *p++;
        const qint64 run = std::min<qint64>((packet & 0x7F) + 1, count - done);
        if (packet & 0x80) {
            if (end - p < bytes)
                return {};
            const QRgb pixel = TgaPixel(p, bytes, alpha);
            p += bytes;
            for (qint64 i = 0; i < run; ++i)
                put(pixel);
        } else {
            if (end - p < run * bytes)
                return {};
            for (qint64 i = 0; i < run; ++i, p += bytes)
                put(TgaPixel(p, bytes, alpha));
        }
    }
    // Rows are stored bottom-up unless the descriptor says top-down.
    const bool rightToLeft = h.descriptor & 0x10;
    const bool topDown = h.descriptor & 0x20;
    if (rightToLeft || !topDown)
        image = image.mirrored(rightToLeft, !topDown);
    return image;
}

// ---- choosing a decoder -------------------------------------------------------

bool Accepts(Decoder decoder, QByteArrayView data)
{
    switch (decoder) {
    case Decoder::Jpeg:
        return StartsWith(data, "\xFF\xD8\xFF", 3);
    case Decoder::Png:
        return StartsWith(data, "\x89PNG\r\n\x1A\n", 8);
    case Decoder::Jpeg2000:
        return StartsWith(data, J2kMagic, 4) || StartsWith(data, Jp2Magic, 12);
    case Decoder::Tga: {
        TgaHeader h;
        return ReadTgaHeader(data, h);
    }
    case Decoder::Tiff:
        return StartsWith(data, "II*\0", 4) || StartsWith(data, "MM\0*", 4);
    }
    return false;
}

QImage Decode(Decoder decoder, QByteArrayView data)
{
    switch (decoder) {
    case Decoder::Jpeg: return ReadWithQt(data, "jpeg");
    case Decoder::Png: return ReadWithQt(data, "png");
    case Decoder::Jpeg2000: return ReadJpeg2000(data);
    case Decoder::Tga: return ReadTga(data);
    case Decoder::Tiff: return ReadWithQt(data, "tiff");
    }
    return {};
}

QImage DecodePicture(QByteArrayView data)
{
    if (StartsWith(data, "BM", 2))
        return ReadWithQt(data, "bmp");
    if (StartsWith(data, "\0\0\1\0", 4))
        return ReadWithQt(data, "ico");
    std::vector<Decoder> decoders;
    {
        std::lock_guard<std::mutex> lock(decoderMutex);
        decoders = registeredDecoders;
    }
    for (Decoder d : decoders)
        if (Accepts(d, data))
            return Decode(d, data);
    return {};
}

ObjectNumber StorePicture(ObjectNumber number, QImage image)
{
    if (image.isNull())
        return 0;
    return pictures.Put(number, std::make_unique<QImage>(std::move(image)));
}

} // namespace

Jpeg2000HeaderCheck CheckJpeg2000Header(const void *data, qint64 size)
{
    if (!data || size <= 0)
        return Jpeg2000HeaderCheck::NotJpeg2000;
    const QByteArrayView bytes(static_cast<const char *>(data), size);
    if (StartsWith(bytes, J2kMagic, 4))
        return CodestreamWalk(bytes, false).Check();
    if (StartsWith(bytes, Jp2Magic, 12))
        return CodestreamWalk(Jp2Codestream(bytes), true).Check();
    return Jpeg2000HeaderCheck::NotJpeg2000;
}

void RegisterJpegDecoder() { Register(Decoder::Jpeg); }
void RegisterPngDecoder() { Register(Decoder::Png); }
void RegisterJpeg2000Decoder() { Register(Decoder::Jpeg2000); }
void RegisterTgaDecoder() { Register(Decoder::Tga); }
void RegisterTiffDecoder() { Register(Decoder::Tiff); }

ObjectNumber LoadImageFile(ObjectNumber number, const QString &fileName)
{
    // A plain file only (a pipe would wait for good, a device never end),
    // and none larger than any picture the limit lets decode.
    QByteArray bytes;
    if (!ReadWholeFile(fileName, MaxDecodeBytes, bytes) || bytes.isEmpty())
        return 0;
    return StorePicture(number, DecodePicture(bytes));
}

ObjectNumber LoadImageFromMemory(ObjectNumber number, const void *data, qint64 size)
{
    if (!data || size <= 0)
        return 0;
    return StorePicture(number, DecodePicture(QByteArrayView(static_cast<const char *>(data), size)));
}

int ScaleImageWithMode(ObjectNumber picture, int width, int height, int mode)
{
    QImage *image = pictures.Get(picture);
    if (!image || width <= 0 || height <= 0)
        return 0;
    QImage scaled = image->scaled(width, height, Qt::IgnoreAspectRatio,
                                  mode == 0 ? Qt::SmoothTransformation : Qt::FastTransformation);
    if (scaled.isNull())
        return 0;
    *image = std::move(scaled);
    return 1;
}

int ScaleImage(ObjectNumber picture, int width, int height)
{
    return ScaleImageWithMode(picture, width, height, 0);
}

ObjectNumber GetImageHandle(ObjectNumber picture)
{
    return pictures.Get(picture) ? picture : 0;
}

const QImage *GetImage(ObjectNumber handle)
{
    return pictures.Get(handle);
}

int GetImageWidth(ObjectNumber picture)
{
    const QImage *image = pictures.Get(picture);
    return image ? image->width() : 0;
}

int GetImageHeight(ObjectNumber picture)
{
    const QImage *image = pictures.Get(picture);
    return image ? image->height() : 0;
}

void FreeImage(ObjectNumber picture)
{
    pictures.Free(picture);
}
