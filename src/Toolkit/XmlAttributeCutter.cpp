// The attribute value cutter: one pass over each piece of a streamed
// document before expat sees it.
#include "Toolkit/XmlAttributeCutter.h"

#include "Toolkit/TextCodec.h"

#include <QByteArrayView>

#include <algorithm>
#include <cstring>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace XmlInternal {

namespace {

// Finds the first of up to three bytes. Most runs the cutter passes are a
// few bytes long (a name, a short text between tags), too short for a call
// of memchr to pay, so the bytes are compared sixteen at a time inline.
class ByteFinder {
public:
    ByteFinder(char a, char b, char c) : a(a), b(b), c(c)
    {
#if defined(__SSE2__)
        va = _mm_set1_epi8(a);
        vb = _mm_set1_epi8(b);
        vc = _mm_set1_epi8(c);
#endif
    }
    explicit ByteFinder(char a) : ByteFinder(a, a, a) {}

    // The offset of the first such byte, or size when there is none.
    qsizetype In(const char *p, qsizetype size) const
    {
        qsizetype i = 0;
#if defined(__SSE2__)
        for (; i + 16 <= size; i += 16) {
            const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p + i));
            const __m128i hit =
                _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(x, va), _mm_cmpeq_epi8(x, vb)), _mm_cmpeq_epi8(x, vc));
            if (const int bits = _mm_movemask_epi8(hit))
                return i + __builtin_ctz(unsigned(bits));
        }
#endif
        for (; i < size; ++i)
            if (p[i] == a || p[i] == b || p[i] == c)
                return i;
        return size;
    }

private:
    char a, b, c;
#if defined(__SSE2__)
    __m128i va, vb, vc;
#endif
};

inline qsizetype FindAny(const char *p, qsizetype size, char a, char b, char c)
{
    return ByteFinder(a, b, c).In(p, size);
}

inline qsizetype Find(const char *p, qsizetype size, char a)
{
    return ByteFinder(a).In(p, size);
}

// Whether a byte ends an element's name in a start tag.
inline bool IsNameEnd(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '/' || c == '>';
}

inline int HexDigit(unsigned char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// One past the largest character: a longer code is not a character, and
// counting stops growing there.
constexpr quint32 PastLargestCode = 0x110000;

} // namespace

void AttributeCutter::Filter(QByteArray &piece)
{
    if (off)
        return;
    char *data = piece.data();
    const qsizetype size = piece.size();
    lastOpenFound = false;
    quoteAt = nullptr;
    qsizetype kept = 0;
    qsizetype i = 0;
    // Keeps the next n bytes as they stand.
    auto keep = [&](qsizetype n) {
        if (kept != i)
            memmove(data + kept, data + i, size_t(n));
        kept += n;
        i += n;
        previous = static_cast<unsigned char>(data[kept - 1]);
    };
    while (i < size) {
        if (state == State::Text) {
            if (const qsizetype n = PlainTags(data + i, size - i); n > 0) {
                keep(n);
                continue;
            }
        }
        if (state == State::Value && cutting) {
            if (const qsizetype n = DropRun(data + i, size - i); n > 0) {
                previous = static_cast<unsigned char>(data[i + n - 1]);
                i += n;
                continue;
            }
        } else if (const qsizetype n = Run(data + i, size - i); n > 0) {
            keep(n);
            continue;
        }
        const auto c = static_cast<unsigned char>(data[i++]);
        ++examined;
        if (Take(c))
            data[kept++] = char(c);
        previous = c;
        if (off) {
            // The declarations begin here: the rest goes to the parser as it stands.
            if (kept != i)
                memmove(data + kept, data + i, size_t(size - i));
            kept += size - i;
            break;
        }
    }
    piece.truncate(kept);
}

// The text and tags from here that pass at once, counted but not looked
// into: everything before the piece's last "<", or before an earlier "<!" or
// "<?". Every "<" on the way begins a start or an end tag (a well-formed
// document holds no other), and each of those tags ends before the next "<",
// so it lies whole in this piece: the parser holds no more of it than the
// piece, and its values reach the handler as the parser gives them, a value
// past its limit marked there. Only the tag that may run on into the next
// piece, and the markup where quotes are no values, need a closer look.
qsizetype AttributeCutter::PlainTags(const char *data, qsizetype size)
{
    // The rest of the piece always ends where the piece ends, so its last
    // "<" is found once, however often the cutter comes back to text.
    if (!lastOpenFound) {
        lastOpen = static_cast<const char *>(memrchr(data, '<', size_t(size)));
        lastOpenFound = true;
        examined += lastOpen ? data + size - lastOpen : size;
    }
    if (!lastOpen || lastOpen < data)
        return size;
    // data[end] is the last "<", so the byte after each "<" before it is
    // in the piece.
    qsizetype end = lastOpen - data;
    qint64 starts = 0;
    qsizetype i = 0;
#if defined(__SSE2__)
    const __m128i lt = _mm_set1_epi8('<'), slash = _mm_set1_epi8('/'), bang = _mm_set1_epi8('!'),
                  question = _mm_set1_epi8('?');
    for (; i + 16 <= end; i += 16) {
        const int open = _mm_movemask_epi8(_mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i *>(data + i)), lt));
        if (!open)
            continue;
        const __m128i next = _mm_loadu_si128(reinterpret_cast<const __m128i *>(data + i + 1));
        const int closing = _mm_movemask_epi8(_mm_cmpeq_epi8(next, slash));
        const int markup =
            open & _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(next, bang), _mm_cmpeq_epi8(next, question)));
        if (markup) {
            const int before = (markup & -markup) - 1; // the bits below the first
            tag += starts + __builtin_popcount(unsigned(open & ~closing & before));
            examined += i + 16;
            return i + __builtin_ctz(unsigned(markup));
        }
        starts += __builtin_popcount(unsigned(open & ~closing));
    }
#endif
    for (; i < end; ++i) {
        if (data[i] != '<')
            continue;
        const char next = data[i + 1];
        if (next == '!' || next == '?') {
            end = i;
            break;
        }
        if (next != '/')
            ++starts;
    }
    tag += starts;
    examined += end;
    return end;
}

// How many bytes from here pass as they stand in the present state without
// changing it, up to the next byte that Take must see.
qsizetype AttributeCutter::Run(const char *data, qsizetype size)
{
    switch (state) {
    case State::Text: // only at a "<": PlainTags passed the rest
        return 0;
    case State::EndTag: {
        const qsizetype end = Find(data, size, '>');
        examined += end;
        return end;
    }
    case State::Comment:
    case State::CData:
    case State::Instruction: {
        // Up to the next ">", keeping count of the closing characters
        // ("--", "]]", "?") just before it.
        const char closer = state == State::Comment ? '-' : state == State::CData ? ']' : '?';
        const qsizetype end = Find(data, size, '>');
        qsizetype k = end;
        while (k > 0 && data[k - 1] == closer)
            --k;
        examined += end + (end - k);
        run = k == 0 ? int(std::min<qsizetype>(run + end, 2)) : int(std::min<qsizetype>(end - k, 2));
        return end;
    }
    case State::Name: {
        qsizetype n = 0;
        while (n < size && !IsNameEnd(data[n]))
            ++n;
        examined += n;
        name.append(data, size_t(n));
        return n;
    }
    case State::Tag: { // the inside of a tag up to a value or its end
        const qsizetype end = FindAny(data, size, '"', '\'', '>');
        examined += end;
        return end;
    }
    case State::Value: {
        // The closing quote is looked for once in a piece: a value of many
        // references or line breaks comes back here after each of them.
        if (!quoteAt) {
            quoteAt = data + Find(data, size, char(quote));
            examined += quoteAt - data;
        }
        const qsizetype end = quoteAt - data;
        if (limit < 0) // nothing to count
            return end;
        if (reference != Reference::None)
            return ReferenceRun(data, size);
        // A value that ends in this piece within the limit as its bytes
        // stand passes at once: what the parser makes of a byte is one
        // byte at most, and of a reference no more than its spelling.
        if (end < size && length + end <= limit) {
            length += end;
            return end;
        }
        // Plain bytes, each one byte of the value, up to where it ends, a
        // reference or a CR begins, or the limit is near.
        if (previous == '\r')
            return 0;
        const qsizetype most = std::min<qint64>(end, std::max<qint64>(0, limit + 1 - length));
        const qsizetype n = FindAny(data, most, '&', '\r', '&');
        examined += n;
        length += n;
        return n;
    }
    default:
        return 0;
    }
}

// The digits of an open character reference, or the bytes of an entity's
// name, that go on from here, taken as ReferenceByte takes them one by one;
// the byte that ends the reference is left to it.
qsizetype AttributeCutter::ReferenceRun(const char *data, qsizetype size)
{
    qsizetype n = 0;
    if (reference == Reference::Decimal) {
        for (; n < size && data[n] >= '0' && data[n] <= '9'; ++n)
            code = std::min<quint32>(code * 10 + quint32(data[n] - '0'), PastLargestCode);
    } else if (reference == Reference::Hex) {
        for (int digit; n < size && (digit = HexDigit(static_cast<unsigned char>(data[n]))) >= 0; ++n)
            code = std::min<quint32>(code * 16 + quint32(digit), PastLargestCode);
    } else if (reference == Reference::Name) {
        for (; n < size && !memchr(" \t\r\n<>&\"';", data[n], 10); ++n) {
            if (entityLength < qsizetype(sizeof entity))
                entity[entityLength] = data[n];
            entityLength = std::min<qsizetype>(entityLength + 1, sizeof entity + 1);
        }
    }
    examined += n;
    return n;
}

// The bytes of a value being cut, up to its closing quote, with the line
// breaks among them as the parser counts them (CR LF is one).
qsizetype AttributeCutter::DropRun(const char *data, qsizetype size)
{
    qsizetype i = 0;
    for (;;) {
        i += FindAny(data + i, size - i, char(quote), '\r', '\n');
        if (i >= size || data[i] == char(quote)) {
            examined += i;
            return i;
        }
        if (data[i] == '\r' || (i > 0 ? data[i - 1] : char(previous)) != '\r')
            ++lineBreaks;
        ++i;
    }
}

// Whether the byte stays.
bool AttributeCutter::Take(unsigned char c)
{
    switch (state) {
    case State::Text:
        if (c == '<')
            state = State::Open;
        return true;
    case State::Open:
        if (c == '!') {
            state = State::Bang;
            bangLength = 0;
        } else if (c == '?') {
            state = State::Instruction;
            run = 0;
        } else if (c == '/') {
            state = State::EndTag;
        } else {
            state = State::Name;
            ++tag;
            attribute = -1;
            name.assign(1, char(c));
        }
        return true;
    case State::Bang:
        // "<!--", "<![CDATA[" or the document type.
        // Leaves this state before it could hold more than "[CDATA[".
        bang[bangLength++] = char(c);
        if (const QByteArrayView seen(bang, bangLength); seen == "--") {
            state = State::Comment;
            run = 0;
        } else if (seen == "[CDATA[") {
            state = State::CData;
            run = 0;
        } else if (!QByteArrayView("--").startsWith(seen) && !QByteArrayView("[CDATA[").startsWith(seen)) {
            state = State::DocType;
            quote = 0;
            for (const char b : seen)
                DocType(static_cast<unsigned char>(b));
        }
        return true;
    case State::Comment: // ends at "-->"
        if (c == '>' && run >= 2)
            state = State::Text;
        run = c == '-' ? run + 1 : 0;
        return true;
    case State::CData: // ends at "]]>"
        if (c == '>' && run >= 2)
            state = State::Text;
        run = c == ']' ? run + 1 : 0;
        return true;
    case State::Instruction: // ends at "?>"
        if (c == '>' && run >= 1)
            state = State::Text;
        run = c == '?' ? 1 : 0;
        return true;
    case State::DocType:
        DocType(c);
        return true;
    case State::EndTag:
        if (c == '>')
            state = State::Text;
        return true;
    case State::Name:
        if (IsNameEnd(char(c))) {
            state = State::Tag;
            return Take(c);
        }
        name += char(c);
        return true;
    case State::Tag:
        if (c == '"' || c == '\'') {
            if (attribute < 0)
                limit = LimitOf(name);
            state = State::Value;
            quote = c;
            quoteAt = nullptr;
            ++attribute;
            length = 0;
            reference = Reference::None;
            cutting = false;
        } else if (c == '>') {
            state = State::Text;
        }
        return true;
    case State::Value:
        return Value(c);
    }
    return true;
}

void AttributeCutter::DocType(unsigned char c)
{
    if (quote) {
        if (c == quote)
            quote = 0;
    } else if (c == '"' || c == '\'') {
        quote = c;
    } else if (c == '[') {
        off = true;
    } else if (c == '>') {
        state = State::Text;
    }
}

bool AttributeCutter::Value(unsigned char c)
{
    if (c == quote) {
        state = State::Tag;
        if (cutting)
            cuts.push_back({tag, attribute, lineBreaks});
        return true;
    }
    if (cutting) {
        // Line breaks as the parser counts them: CR LF is one.
        if (c == '\r' || (c == '\n' && previous != '\r'))
            ++lineBreaks;
        return false;
    }
    // Past the limit the value is cut before the next character that
    // begins outside a reference, however long the reference is spelt.
    const bool startsCharacter = windows1252 || (c & 0xC0) != 0x80;
    if (limit >= 0 && length > limit && startsCharacter && reference == Reference::None) {
        cutting = true;
        lineBreaks = 0;
        return Value(c);
    }
    // The length counts the value as the parser gives it: a reference as
    // what it stands for, CR LF as one blank.
    if (reference != Reference::None)
        ReferenceByte(c);
    else if (c == '&')
        reference = Reference::Amp;
    else if (!(c == '\n' && previous == '\r'))
        ++length;
    return true;
}

// A byte of an open reference. Only its value and the start of an entity's
// name are kept, so a reference of any length costs nothing more.
void AttributeCutter::ReferenceByte(unsigned char c)
{
    if (reference == Reference::Amp) {
        if (c == '#') {
            reference = Reference::Hash;
            code = 0;
            return;
        }
        reference = Reference::Name;
        entityLength = 0;
    } else if (reference == Reference::Hash) {
        if (c == 'x') {
            reference = Reference::Hex;
            return;
        }
        reference = Reference::Decimal;
    }
    if (c == ';') {
        if (reference == Reference::Name) {
            // The predefined entities stand for one byte; the document
            // defines no other (its declarations stop the cutter).
            const QByteArrayView name(entity, std::min<qsizetype>(entityLength, sizeof entity));
            const bool predefined = entityLength <= qsizetype(sizeof entity)
                                    && (name == "amp" || name == "lt" || name == "gt" || name == "apos" || name == "quot");
            EndReference(predefined ? 1 : 0);
        } else {
            EndReference(code < 0x80 ? 1 : code < 0x800 ? 2 : code < 0x10000 ? 3 : 4);
        }
        return;
    }
    bool goesOn = false;
    if (reference == Reference::Decimal) {
        goesOn = c >= '0' && c <= '9';
        if (goesOn)
            code = std::min<quint32>(code * 10 + (c - '0'), PastLargestCode);
    } else if (reference == Reference::Hex) {
        const int digit = HexDigit(c);
        goesOn = digit >= 0;
        if (goesOn)
            code = std::min<quint32>(code * 16 + quint32(digit), PastLargestCode);
    } else {
        goesOn = !memchr(" \t\r\n<>&\"'", c, 9);
        if (goesOn) {
            if (entityLength < qsizetype(sizeof entity))
                entity[entityLength] = char(c);
            entityLength = std::min<qsizetype>(entityLength + 1, sizeof entity + 1);
        }
    }
    if (!goesOn) {
        // No reference after all (the parser refuses the document): the
        // byte counts as it stands.
        reference = Reference::None;
        if (c == '&')
            reference = Reference::Amp;
        else if (!(c == '\n' && previous == '\r'))
            ++length;
    }
}

void AttributeCutter::EndReference(qint64 bytes)
{
    length += bytes;
    reference = Reference::None;
}

qint64 AttributeCutter::LimitOf(std::string_view element)
{
    if (!limits.empty() && limits[lastLimit].first == element)
        return limits[lastLimit].second;
    for (size_t k = 0; k < limits.size(); ++k)
        if (limits[k].first == element) {
            lastLimit = k;
            return limits[k].second;
        }
    const QByteArrayView bytes(element.data(), qsizetype(element.size()));
    const qint64 value = handler.LongestValue(windows1252 ? DecodeWindows1252(bytes) : QString::fromUtf8(bytes));
    if (limits.size() < 64) {
        lastLimit = limits.size();
        limits.emplace_back(element, value);
    }
    return value;
}

} // namespace XmlInternal
