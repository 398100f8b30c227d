#include "Toolkit/TextCodec.h"
#include "Toolkit/Files.h"

#include <cstring>

namespace {

// 0x80..0x9F of Windows-1252; undefined slots keep their own value.
constexpr char16_t HighControlTable[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

} // namespace

char16_t Windows1252ToUnicode(unsigned char byte)
{
    if (byte >= 0x80 && byte <= 0x9F)
        return HighControlTable[byte - 0x80];
    return char16_t(byte);
}

int UnicodeToWindows1252(char32_t ch)
{
    if (ch < 0x80 || (ch >= 0xA0 && ch <= 0xFF))
        return int(ch);
    for (int i = 0; i < 32; ++i)
        if (HighControlTable[i] == ch)
            return 0x80 + i;
    return -1;
}

QString DecodeWindows1252(QByteArrayView bytes)
{
    QString out;
    out.resize(bytes.size());
    QChar *d = out.data();
    for (qsizetype i = 0; i < bytes.size(); ++i)
        d[i] = QChar(Windows1252ToUnicode(static_cast<unsigned char>(bytes[i])));
    return out;
}

namespace {

// Decodes UTF-8 into d (room for bytes.size() units, which UTF-8 never
// exceeds); the number of units written, or -1 when the bytes are not
// valid UTF-8.
qsizetype DecodeUtf8Into(char16_t *d, QByteArrayView bytes)
{
    const auto *p = reinterpret_cast<const unsigned char *>(bytes.data());
    const qsizetype n = bytes.size();
    qsizetype i = 0, o = 0;
    while (i < n) {
        unsigned char c = p[i];
        if (c < 0x80) {
            d[o++] = c;
            ++i;
            continue;
        }
        int len;
        char32_t cp;
        if (c >= 0xC2 && c <= 0xDF) { len = 2; cp = c & 0x1F; }
        else if (c >= 0xE0 && c <= 0xEF) { len = 3; cp = c & 0x0F; }
        else if (c >= 0xF0 && c <= 0xF4) { len = 4; cp = c & 0x07; }
        else return -1;
        if (i + len > n)
            return -1;
        for (int k = 1; k < len; ++k) {
            unsigned char cc = p[i + k];
            if ((cc & 0xC0) != 0x80)
                return -1;
            cp = (cp << 6) | (cc & 0x3F);
        }
        if ((len == 3 && cp < 0x800) || (len == 4 && (cp < 0x10000 || cp > 0x10FFFF))
            || (cp >= 0xD800 && cp <= 0xDFFF))
            return -1;
        if (cp >= 0x10000) {
            d[o++] = char16_t(0xD800 + ((cp - 0x10000) >> 10));
            d[o++] = char16_t(0xDC00 + ((cp - 0x10000) & 0x3FF));
        } else {
            d[o++] = char16_t(cp);
        }
        i += len;
    }
    return o;
}

} // namespace

bool IsValidUtf8(QByteArrayView bytes)
{
    const auto *p = reinterpret_cast<const unsigned char *>(bytes.data());
    const qsizetype n = bytes.size();
    qsizetype i = 0;
    while (i < n) {
        unsigned char c = p[i];
        if (c < 0x80) { ++i; continue; }
        int len;
        char32_t cp;
        if (c >= 0xC2 && c <= 0xDF) { len = 2; cp = c & 0x1F; }
        else if (c >= 0xE0 && c <= 0xEF) { len = 3; cp = c & 0x0F; }
        else if (c >= 0xF0 && c <= 0xF4) { len = 4; cp = c & 0x07; }
        else return false;
        if (i + len > n)
            return false;
        for (int k = 1; k < len; ++k) {
            unsigned char cc = p[i + k];
            if ((cc & 0xC0) != 0x80)
                return false;
            cp = (cp << 6) | (cc & 0x3F);
        }
        // Overlong forms, surrogates and code points past U+10FFFF.
        if ((len == 3 && cp < 0x800) || (len == 4 && (cp < 0x10000 || cp > 0x10FFFF))
            || (cp >= 0xD800 && cp <= 0xDFFF))
            return false;
        i += len;
    }
    return true;
}

QString DecodeTextBytes(QByteArrayView bytes)
{
    QString out;
    DecodeTextBytesInto(out, bytes);
    return out;
}

void DecodeTextBytesInto(QString &out, QByteArrayView bytes)
{
    if (bytes.size() >= 3 && static_cast<unsigned char>(bytes[0]) == 0xEF
        && static_cast<unsigned char>(bytes[1]) == 0xBB && static_cast<unsigned char>(bytes[2]) == 0xBF)
        bytes = bytes.sliced(3);
    // Most lines are plain ASCII: widen them in place in one pass (resize
    // keeps the memory of the previous line) and decode properly otherwise.
    out.resize(bytes.size());
    char16_t *d = reinterpret_cast<char16_t *>(out.data());
    const auto *b = reinterpret_cast<const unsigned char *>(bytes.data());
    unsigned char high = 0;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        d[i] = b[i];
        high |= b[i];
    }
    if (high < 0x80)
        return;
    // Decoded over the widened bytes: the line's memory serves again.
    const qsizetype units = DecodeUtf8Into(d, bytes);
    if (units >= 0) {
        out.resize(units);
        return;
    }
    for (qsizetype i = 0; i < bytes.size(); ++i)
        d[i] = Windows1252ToUnicode(b[i]);
}

const char *LineEnd(const char *begin, const char *end)
{
    // One pass: a search for LF first and CR before it would go over the
    // rest of the text for every line of a file whose lines end in CR alone.
    for (const char *p = begin; p < end; ++p) {
        const unsigned char c = static_cast<unsigned char>(*p);
        if (c <= '\r' && (c == '\n' || c == '\r' || c == 0))
            return p;
    }
    return end;
}

namespace {

// Bytes read from the source at a time; a line longer than this makes the
// next read as long as the line so far, so long lines stay linear too.
constexpr qsizetype ReadChunk = 1 << 20;

// The first CR or LF from p, counting the zero bytes passed over.
const char *LineEndCountingZeros(const char *p, const char *end, qsizetype &zeros)
{
    for (; p < end; ++p) {
        const unsigned char c = static_cast<unsigned char>(*p);
        if (c <= '\r') {
            if (c == '\n' || c == '\r')
                return p;
            if (c == 0)
                ++zeros;
        }
    }
    return end;
}

} // namespace

TextLineReader TextLineReader::FromFile(qintptr file)
{
    TextLineReader reader{QByteArrayView()};
    reader.file = file;
    return reader;
}

bool TextLineReader::Fill()
{
    if (sourceDone)
        return false;
    // Drop what was handed out already, so the window holds one line at most.
    if (windowPos > 0) {
        window.remove(0, windowPos);
        windowPos = 0;
    }
    const qsizetype want = qMax(ReadChunk, window.size());
    QByteArray raw;
    QByteArray &into = utf16 ? raw : window;
    const qsizetype old = into.size();
    into.resize(old + want);
    qsizetype got;
    if (file) {
        got = qMax<qint64>(0, ReadFileData(file, into.data() + old, want));
    } else {
        got = qMin(want, data.size() - dataPos);
        if (got > 0)
            std::memcpy(into.data() + old, data.data() + dataPos, size_t(got));
        dataPos += got;
    }
    into.resize(old + got);
    if (got == 0) {
        sourceDone = true;
        return false;
    }
    if (utf16)
        window += QString((*decoder)(raw)).toUtf8();
    return true;
}

void TextLineReader::Start()
{
    started = true;
    Fill();
    const auto byte = [&](qsizetype i) { return i < window.size() ? static_cast<unsigned char>(window[i]) : -1; };
    if (byte(0) == 0xEF && byte(1) == 0xBB && byte(2) == 0xBF) {
        windowPos = 3;
    } else if ((byte(0) == 0xFF && byte(1) == 0xFE) || (byte(0) == 0xFE && byte(1) == 0xFF)) {
        // «ÿþ» may also begin an 8-bit text: UTF-16 has zero high bytes
        // (line ends, blanks, digits), 8-bit text next to none.
        const qsizetype high = byte(0) == 0xFF ? 3 : 2;
        bool zeroHighByte = false;
        for (qsizetype i = high; i < window.size() && !zeroHighByte; i += 2)
            zeroHighByte = window[i] == 0;
        if (!zeroHighByte)
            return;
        // Lines of a UTF-16 file become UTF-8 as they are read; the rest of
        // the reader then works on bytes as for any other file.
        utf16 = byte(0) == 0xFF ? 1 : 2;
        decoder = std::make_unique<QStringDecoder>(utf16 == 1 ? QStringConverter::Utf16LE
                                                              : QStringConverter::Utf16BE);
        const QByteArray raw = window.sliced(2);
        window = QString((*decoder)(raw)).toUtf8();
    }
}

bool TextLineReader::AtEnd()
{
    if (!started)
        Start();
    while (windowPos >= window.size())
        if (!Fill())
            return true;
    return false;
}

qsizetype TextLineReader::LineEndLength(qsizetype at)
{
    // CR LF and LF CR are one line end. A CR LF file converted once more
    // ends every line in CR CR LF: when the file's first line end is that,
    // each one is a line end too, not a line end and an empty line.
    qsizetype length = 1;
    const char first = window[at];
    const char second = at + 1 < window.size() ? window[at + 1] : 0;
    if ((first == '\r' && second == '\n') || (first == '\n' && second == '\r'))
        length = 2;
    else if (first == '\r' && second == '\r' && at + 2 < window.size() && window[at + 2] == '\n' && doubledEnds != 0)
        length = 3;
    if (doubledEnds < 0)
        doubledEnds = length == 3 ? 1 : 0;
    return length;
}

void TextLineReader::KeepCutHead(QByteArrayView bytes)
{
    cutHead.resize(0);
    for (qsizetype i = 0; i < bytes.size() && cutHead.size() < CutLineHead; ++i)
        if (bytes[i] != 0)
            cutHead += bytes[i];
    // A UTF-8 character cut in two would make the head read as 8-bit text.
    for (qsizetype back = 1; back <= 3 && back <= cutHead.size(); ++back) {
        const auto c = static_cast<unsigned char>(cutHead[cutHead.size() - back]);
        if (c < 0x80)
            break;
        if (c >= 0xC0) {
            const int length = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : 2;
            if (length > back)
                cutHead.chop(back);
            break;
        }
    }
}

bool TextLineReader::Next(QString &line)
{
    if (AtEnd())
        return false;
    bool cut = false;
    for (;;) {
        const char *begin = window.constData() + windowPos;
        const char *end = window.constData() + window.size();
        const char *p = LineEndCountingZeros(begin + scanned, end, lineZeros);
        if (p == end && !sourceDone) {
            if (!cut && TooLong(end - begin)) {
                KeepCutHead(QByteArrayView(begin, end));
                cut = true;
            }
            if (cut) {
                // Read past the rest of the line without keeping it.
                windowPos = window.size();
                scanned = 0;
            } else {
                scanned = end - begin;
            }
            Fill();
            continue;
        }
        QByteArrayView bytes(begin, p - begin);
        if (!cut && TooLong(bytes.size())) {
            KeepCutHead(bytes);
            cut = true;
        }
        if (cut) {
            DecodeTextBytesInto(line, cutHead);
            line.resize(line.size() + longestLine + 1, QChar(0xFFFD));
            cutHead = QByteArray();
        } else {
            if (lineZeros > 0) {
                clean.resize(0);
                for (char c : bytes)
                    if (c != 0)
                        clean += c;
                bytes = clean;
            }
            DecodeTextBytesInto(line, bytes);
        }
        droppedZeroBytes += lineZeros;
        lineZeros = 0;
        qsizetype next = p - window.constData();
        if (p < end) {
            // The bytes after the line end's first may still be unread.
            while (next + 2 >= window.size() && !sourceDone) {
                windowPos = next;
                Fill();
                next = windowPos;
            }
            next += LineEndLength(next);
        }
        windowPos = next;
        scanned = 0;
        ++lineNumber;
        return true;
    }
}
