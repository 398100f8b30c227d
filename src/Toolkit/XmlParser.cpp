// Reading XML with expat: whole documents into trees, and streams.
#include "Toolkit/Xml.h"
#include "Toolkit/XmlAttributeCutter.h"
#include "Toolkit/XmlInternal.h"

#include "Toolkit/Files.h"
#include "Toolkit/TextCodec.h"

#include <QList>
#include <QPair>
#include <QSaveFile>

#include <expat.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <type_traits>
#include <vector>

using XmlInternal::AttributeCutter;

namespace {

// ---------------------------------------------------------------- parsing

// Deeper documents are not recipes; the program's readers walk trees
// recursively, so a hostile nesting depth must not reach them.
constexpr int MaxElementDepth = 1000;

// Names under which documents announce Windows-1252 or ISO-8859-1. Files
// labelled ISO-8859-1 really hold Windows-1252 (0x80 is the euro sign), so
// both are read with the Windows-1252 table.
bool IsWindows1252Name(QByteArrayView name)
{
    QByteArray key;
    for (char c : name)
        if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))
            key += c;
        else if (c >= 'A' && c <= 'Z')
            key += char(c - 'A' + 'a');
    static const char *const names[] = {
        "windows1252", "cp1252", "xcp1252", "mscp1252", "iso88591", "iso885911987",
        "88591", "latin1", "l1", "isoir100", "ibm819", "cp819", "csisolatin1"};
    for (const char *n : names)
        if (key == n)
            return true;
    return false;
}

// The encoding named in the XML declaration at the very start, if any.
QByteArray DeclaredEncoding(const char *data, qint64 length)
{
    const QByteArrayView head(data, std::min<qint64>(length, 1024));
    if (!head.startsWith("<?xml") || head.size() < 6)
        return {};
    const char after = head[5];
    if (after != ' ' && after != '\t' && after != '\r' && after != '\n')
        return {};
    const qsizetype end = head.indexOf("?>");
    const QByteArrayView decl = end < 0 ? head : head.first(end);
    qsizetype i = decl.indexOf("encoding");
    if (i < 0)
        return {};
    i += 8;
    auto skipBlanks = [&] {
        while (i < decl.size() && (decl[i] == ' ' || decl[i] == '\t' || decl[i] == '\r' || decl[i] == '\n'))
            ++i;
    };
    skipBlanks();
    if (i >= decl.size() || decl[i] != '=')
        return {};
    ++i;
    skipBlanks();
    if (i >= decl.size() || (decl[i] != '"' && decl[i] != '\''))
        return {};
    const char quote = decl[i++];
    const qsizetype close = decl.indexOf(quote, i);
    if (close < 0)
        return {};
    return decl.sliced(i, close - i).toByteArray();
}

// UTF-16 announces itself by a byte-order mark or by a zero byte beside
// the first "<"; expat detects it on its own.
bool LooksLikeUtf16(const char *data, qint64 length)
{
    if (length < 2)
        return false;
    const auto b0 = static_cast<unsigned char>(data[0]);
    const auto b1 = static_cast<unsigned char>(data[1]);
    return (b0 == 0xFF && b1 == 0xFE) || (b0 == 0xFE && b1 == 0xFF) || b0 == 0 || b1 == 0;
}

// Valid UTF-8, allowing a file cut off inside its last character: a
// truncated UTF-8 file is still UTF-8.
bool IsUtf8Document(const char *data, qint64 length)
{
    qint64 end = length;
    qint64 i = length;
    while (i > 0 && length - i < 3 && (static_cast<unsigned char>(data[i - 1]) & 0xC0) == 0x80)
        --i;
    if (i > 0) {
        const auto lead = static_cast<unsigned char>(data[i - 1]);
        int need = 1;
        if (lead >= 0xC2 && lead <= 0xDF)
            need = 2;
        else if (lead >= 0xE0 && lead <= 0xEF)
            need = 3;
        else if (lead >= 0xF0 && lead <= 0xF4)
            need = 4;
        if (need > 1 && length - (i - 1) < need)
            end = i - 1;
    }
    return IsValidUtf8(QByteArrayView(data, end));
}

int XMLCALL UnknownEncoding(void *, const XML_Char *name, XML_Encoding *info)
{
    if (!IsWindows1252Name(name))
        return XML_STATUS_ERROR;
    for (int i = 0; i < 256; ++i)
        info->map[i] = Windows1252ToUnicode(static_cast<unsigned char>(i));
    info->data = nullptr;
    info->convert = nullptr;
    info->release = nullptr;
    return XML_STATUS_OK;
}

struct ParseContext {
    XML_Parser parser = nullptr;
    XmlTree *tree = nullptr;
    XmlNode *current = nullptr;
    // Character data of the open elements, outermost first, gathered as
    // UTF-8 and converted once when the element ends.
    std::vector<QByteArray> texts;
    QString abortMessage;

    void CloseElement()
    {
        current->text = QString::fromUtf8(texts.back());
        texts.pop_back();
        current = current->parent;
    }
};

void XMLCALL StartElement(void *data, const XML_Char *name, const XML_Char **atts)
{
    auto *ctx = static_cast<ParseContext *>(data);
    if (int(ctx->texts.size()) >= MaxElementDepth) {
        ctx->abortMessage = QStringLiteral("elements nested too deeply");
        XML_StopParser(ctx->parser, XML_FALSE);
        return;
    }
    XmlNode *node = ctx->tree->Append(ctx->current, XmlNodeElement);
    node->name = QString::fromUtf8(name);
    for (const XML_Char **a = atts; a[0]; a += 2)
        node->attributes.append({QString::fromUtf8(a[0]), QString::fromUtf8(a[1])});
    ctx->current = node;
    ctx->texts.emplace_back();
}

void XMLCALL EndElement(void *data, const XML_Char *)
{
    auto *ctx = static_cast<ParseContext *>(data);
    if (!ctx->texts.empty())
        ctx->CloseElement();
}

// CDATA sections arrive here as well: their content is the element's text.
void XMLCALL CharacterData(void *data, const XML_Char *s, int len)
{
    auto *ctx = static_cast<ParseContext *>(data);
    if (!ctx->texts.empty())
        ctx->texts.back().append(s, len);
}

void XMLCALL Comment(void *data, const XML_Char *text)
{
    auto *ctx = static_cast<ParseContext *>(data);
    ctx->tree->Append(ctx->current, XmlNodeComment)->text = QString::fromUtf8(text);
}

void XMLCALL ProcessingInstruction(void *data, const XML_Char *target, const XML_Char *text)
{
    auto *ctx = static_cast<ParseContext *>(data);
    XmlNode *node = ctx->tree->Append(ctx->current, XmlNodeInstruction);
    node->name = QString::fromUtf8(target);
    node->text = QString::fromUtf8(text);
}

QString QuotedLiteral(const XML_Char *value)
{
    const QString s = QString::fromUtf8(value);
    const QChar quote = s.contains(u'"') ? u'\'' : u'"';
    return quote + s + quote;
}

void XMLCALL StartDoctype(void *data, const XML_Char *name, const XML_Char *sysid,
                          const XML_Char *pubid, int)
{
    auto *ctx = static_cast<ParseContext *>(data);
    XmlNode *node = ctx->tree->Append(ctx->current, XmlNodeDocType);
    node->name = QString::fromUtf8(name);
    if (pubid)
        node->text = "PUBLIC " + QuotedLiteral(pubid) + " " + QuotedLiteral(sysid ? sysid : "");
    else if (sysid)
        node->text = "SYSTEM " + QuotedLiteral(sysid);
}

} // namespace

namespace XmlInternal {

void ParseInto(XmlTree &tree, const char *data, qint64 length)
{
    // An ISO-8859-1 label is overridden so that expat's own Latin-1 decoder
    // does not turn 0x80-0x9F into C1 controls; the override then reaches
    // UnknownEncoding. A UTF-8 byte-order mark outweighs a declaration that
    // an editor left behind.
    // A document that names no encoding and is not UTF-8 is an old 8-bit
    // file saved without a declaration: Windows-1252.
    const char *encoding = nullptr;
    if (QByteArrayView(data, std::min<qint64>(length, 3)) == QByteArrayView("\xEF\xBB\xBF")) {
        encoding = "UTF-8";
    } else {
        const QByteArray declared = DeclaredEncoding(data, length);
        if (IsWindows1252Name(declared)
            || (declared.isEmpty() && !LooksLikeUtf16(data, length) && !IsUtf8Document(data, length)))
            encoding = "windows-1252";
    }

    XML_Parser parser = XML_ParserCreate(encoding);
    if (!parser) {
        tree.errorMessage = QStringLiteral("out of memory");
        return;
    }
    std::unique_ptr<std::remove_pointer_t<XML_Parser>, decltype(&XML_ParserFree)> guard(parser, XML_ParserFree);

    ParseContext ctx;
    ctx.parser = parser;
    ctx.tree = &tree;
    ctx.current = tree.root;
    XML_SetUserData(parser, &ctx);
    XML_SetElementHandler(parser, StartElement, EndElement);
    XML_SetCharacterDataHandler(parser, CharacterData);
    XML_SetCommentHandler(parser, Comment);
    XML_SetProcessingInstructionHandler(parser, ProcessingInstruction);
    XML_SetStartDoctypeDeclHandler(parser, StartDoctype);
    XML_SetUnknownEncodingHandler(parser, UnknownEncoding, nullptr);
    // No external entity handler is ever installed: expat then reads no
    // external DTD or entity, and references to them are skipped.
    XML_SetParamEntityParsing(parser, XML_PARAM_ENTITY_PARSING_NEVER);

    const char *p = length > 0 ? data : "";
    qint64 left = length;
    do {
        const int n = int(std::min<qint64>(left, INT_MAX / 2));
        const bool last = n == left;
        if (XML_Parse(parser, p, n, last ? XML_TRUE : XML_FALSE) != XML_STATUS_OK) {
            tree.errorMessage = !ctx.abortMessage.isEmpty()
                ? ctx.abortMessage
                : QString::fromUtf8(XML_ErrorString(XML_GetErrorCode(parser)));
            tree.errorLine = std::max(1, int(XML_GetCurrentLineNumber(parser)));
            break;
        }
        p += n;
        left -= n;
    } while (left > 0);

    // Elements still open after a fault keep the text read so far.
    while (!ctx.texts.empty())
        ctx.CloseElement();
}

} // namespace XmlInternal

using XmlInternal::Trees;

ObjectNumber ParseXmlBuffer(ObjectNumber number, const void *memory, qint64 length)
{
    if (length < 0 || (!memory && length > 0))
        return 0;
    auto tree = std::make_unique<XmlTree>();
    ParseInto(*tree, static_cast<const char *>(memory), length);
    return Trees().Put(number, std::move(tree));
}

// ---------------------------------------------------------------- streaming

XmlByteSource XmlByteSource::FromFile(ObjectNumber file)
{
    XmlByteSource source{QByteArrayView()};
    source.file = file;
    return source;
}

qint64 XmlByteSource::Read(char *buffer, qint64 size)
{
    if (file)
        return std::max<qint64>(0, ReadFileData(file, buffer, size));
    const qint64 n = std::min<qint64>(size, data.size() - pos);
    if (n <= 0)
        return 0;
    memcpy(buffer, data.data() + pos, size_t(n));
    pos += n;
    return n;
}

void XmlByteSource::Rewind()
{
    if (file)
        SeekFilePosition(file, start);
    pos = 0;
}

namespace {

constexpr qint64 StreamPiece = 64 * 1024;

// Whether the rest of the source, after head, is UTF-8 as well; a sequence
// cut by a piece boundary is completed by the next piece, and one cut by the
// end of the file still counts (a truncated UTF-8 file is still UTF-8).
bool RestIsUtf8(XmlByteSource &source, QByteArray pending)
{
    QByteArray piece(StreamPiece, Qt::Uninitialized);
    for (;;) {
        // Keep back the bytes of a sequence that may go on in the next piece.
        qsizetype keep = 0;
        for (qsizetype i = pending.size(); i > 0 && pending.size() - i < 3; --i) {
            const auto b = static_cast<unsigned char>(pending[i - 1]);
            if ((b & 0xC0) == 0x80)
                continue;
            if (b >= 0xC0)
                keep = pending.size() - (i - 1);
            break;
        }
        const qint64 n = source.Read(piece.data(), piece.size());
        if (n <= 0)
            return IsUtf8Document(pending.constData(), pending.size());
        if (!IsValidUtf8(QByteArrayView(pending).first(pending.size() - keep)))
            return false;
        pending = pending.right(keep);
        pending.append(piece.constData(), n);
    }
}

void DropZeroBytes(QByteArray &bytes, qint64 &dropped)
{
    const qsizetype before = bytes.size();
    bytes.removeIf([](char c) { return c == '\0'; });
    dropped += before - bytes.size();
}

// An open element of a streamed document.
struct OpenElement {
    QString name;
    QByteArray text; // its own character data, as UTF-8; only its start once tooLong
    qint64 limit = -1; // the longest text and values its handler takes
    bool tooLong = false; // its text grew past the limit
};

// How many bytes of a value past its limit are kept for the handler's
// stand-in: the limit's worth at most, cut before a character that does not
// fit whole.
qsizetype TooLongStartSize(const char *value, qsizetype length, qint64 limit)
{
    qsizetype n = qsizetype(std::min<qint64>({qint64(length), limit, XmlStreamHandler::TooLongValueStart}));
    while (n > 0 && n < length && (static_cast<unsigned char>(value[n]) & 0xC0) == 0x80)
        --n;
    return n;
}

struct StreamContext {
    XML_Parser parser = nullptr;
    XmlStreamHandler *handler = nullptr;
    XmlStreamResult *result = nullptr;
    AttributeCutter *cutter = nullptr; // nullptr: nothing is cut
    std::vector<OpenElement> open; // outermost first
    QString abortMessage;
    qint64 events = 0; // handler calls since the last feed
    qint64 tags = 0;   // start tags met
    qint64 lineBreaksCut = 0; // taken out with the values cut so far

    // The document's line where the parser stands.
    int Line() const { return int(XML_GetCurrentLineNumber(parser) + lineBreaksCut); }
};

void XMLCALL StreamStart(void *data, const XML_Char *name, const XML_Char **atts)
{
    auto *ctx = static_cast<StreamContext *>(data);
    ++ctx->events;
    if (int(ctx->open.size()) >= MaxElementDepth) {
        ctx->abortMessage = QStringLiteral("elements nested too deeply");
        XML_StopParser(ctx->parser, XML_FALSE);
        return;
    }
    OpenElement &element = ctx->open.emplace_back();
    element.name = QString::fromUtf8(name);
    element.limit = ctx->handler->LongestValue(element.name);
    ++ctx->tags;
    ctx->handler->line = ctx->Line();
    // The values of this tag that were cut before the parser saw them; the
    // line breaks taken out with them count from here on.
    std::deque<AttributeCutter::Cut> *cuts = ctx->cutter ? &ctx->cutter->cuts : nullptr;
    while (cuts && !cuts->empty() && cuts->front().tag < ctx->tags)
        cuts->pop_front();
    bool tooLong = false;
    XmlAttributeList attributes;
    int index = 0;
    for (const XML_Char **a = atts; a[0]; a += 2, ++index) {
        bool cut = false;
        if (cuts && !cuts->empty() && cuts->front().tag == ctx->tags && cuts->front().attribute == index) {
            cut = true;
            ctx->lineBreaksCut += cuts->front().lineBreaks;
            cuts->pop_front();
        }
        // A value over the limit is never turned into a text of twice its size.
        if (const qsizetype length = qsizetype(strlen(a[1])); cut || (element.limit >= 0 && length > element.limit)) {
            tooLong = true;
            const QString start = QString::fromUtf8(a[1], TooLongStartSize(a[1], length, element.limit));
            attributes.append({QString::fromUtf8(a[0]), ctx->handler->TooLongValue(element.name, start)});
        } else {
            attributes.append({QString::fromUtf8(a[0]), QString::fromUtf8(a[1], length)});
        }
    }
    ctx->handler->valueTooLong = tooLong;
    ctx->handler->StartElement(element.name, attributes);
    ctx->handler->valueTooLong = false;
}

void XMLCALL StreamEnd(void *data, const XML_Char *)
{
    auto *ctx = static_cast<StreamContext *>(data);
    ++ctx->events;
    if (ctx->open.empty())
        return;
    OpenElement &element = ctx->open.back();
    const QString text = element.tooLong ? ctx->handler->TooLongValue(element.name, QString::fromUtf8(element.text))
                                         : QString::fromUtf8(element.text);
    const QString name = std::move(element.name);
    const bool tooLong = element.tooLong;
    ctx->open.pop_back();
    ctx->handler->line = ctx->Line();
    ctx->handler->valueTooLong = tooLong;
    ctx->handler->EndElement(name, text);
    ctx->handler->valueTooLong = false;
}

void XMLCALL StreamText(void *data, const XML_Char *s, int len)
{
    auto *ctx = static_cast<StreamContext *>(data);
    ++ctx->events;
    if (ctx->open.empty() || ctx->open.back().tooLong)
        return;
    OpenElement &element = ctx->open.back();
    if (element.limit >= 0 && element.text.size() + len > element.limit) {
        // The rest of the text is passed over; its start stays for the
        // handler's stand-in, and the text held so far is let go.
        element.tooLong = true;
        // (A few bytes more than the start, to see where its last character ends.)
        QByteArray &text = element.text;
        const qsizetype wanted = XmlStreamHandler::TooLongValueStart + 4;
        if (text.size() < wanted)
            text.append(s, std::min<qsizetype>(len, wanted - text.size()));
        text = text.first(TooLongStartSize(text.constData(), text.size(), element.limit));
        return;
    }
    element.text.append(s, len);
}

// An entity the document refers to but never defines: its definition would
// be in the DTD outside the document, which is never read.
void XMLCALL StreamSkippedEntity(void *data, const XML_Char *name, int isParameterEntity)
{
    auto *ctx = static_cast<StreamContext *>(data);
    ++ctx->events;
    if (isParameterEntity)
        return;
    QStringList &names = ctx->result->undefinedEntities;
    const QString entity = QString::fromUtf8(name);
    if (names.size() < 100 && !names.contains(entity))
        names << entity;
}

// Bytes from the source until size bytes are read or the source ends.
qint64 ReadPiece(XmlByteSource &source, QByteArray &buffer, qint64 size)
{
    if (buffer.size() < size)
        buffer.resize(size);
    qint64 got = 0;
    while (got < size) {
        const qint64 m = source.Read(buffer.data() + got, size - got);
        if (m <= 0)
            break;
        got += m;
    }
    return got;
}

// The most one feed hands the parser: expat takes an int.
constexpr qint64 LargestPiece = 256LL * 1024 * 1024;

} // namespace

XmlStreamResult ParseXmlStream(XmlByteSource &source, XmlStreamHandler &handler,
                               const std::function<void(QByteArray &)> &firstPiece)
{
    XmlStreamResult result;
    QByteArray piece(StreamPiece, Qt::Uninitialized);
    qint64 n = source.Read(piece.data(), piece.size());
    if (n <= 0) {
        result.empty = true;
        return result;
    }
    piece.resize(n);
    // UTF-16 shows a byte-order mark or a zero byte beside the first "<";
    // any other zero byte at the start is damage, dropped below.
    const bool utf16 = piece.startsWith("\xFF\xFE") || piece.startsWith("\xFE\xFF") || piece.startsWith(QByteArrayView("\0<", 2))
                       || piece.startsWith(QByteArrayView("<\0", 2));

    // The encoding, as ParseInto chooses it; a document that names none is
    // scanned once to learn whether all of it is UTF-8.
    const char *encoding = nullptr;
    if (piece.startsWith("\xEF\xBB\xBF")) {
        encoding = "UTF-8";
    } else {
        const QByteArray declared = DeclaredEncoding(piece.constData(), piece.size());
        if (IsWindows1252Name(declared))
            encoding = "windows-1252";
        else if (declared.isEmpty() && !utf16 && !RestIsUtf8(source, piece))
            encoding = "windows-1252";
    }
    source.Rewind();
    piece.resize(StreamPiece);
    n = source.Read(piece.data(), piece.size());
    piece.resize(std::max<qint64>(n, 0));
    if (!utf16)
        DropZeroBytes(piece, result.droppedZeroBytes);
    if (firstPiece)
        firstPiece(piece);

    XML_Parser parser = XML_ParserCreate(encoding);
    if (!parser) {
        result.errorMessage = QStringLiteral("out of memory");
        result.errorLine = 1;
        return result;
    }
    std::unique_ptr<std::remove_pointer_t<XML_Parser>, decltype(&XML_ParserFree)> guard(parser, XML_ParserFree);
    StreamContext ctx;
    ctx.parser = parser;
    ctx.handler = &handler;
    ctx.result = &result;
    std::optional<AttributeCutter> cutter;
    if (!utf16) {
        cutter.emplace(handler, encoding && strcmp(encoding, "windows-1252") == 0);
        ctx.cutter = &*cutter;
        cutter->Filter(piece);
    }
    XML_SetUserData(parser, &ctx);
    XML_SetElementHandler(parser, StreamStart, StreamEnd);
    XML_SetCharacterDataHandler(parser, StreamText);
    XML_SetSkippedEntityHandler(parser, StreamSkippedEntity);
    XML_SetUnknownEncodingHandler(parser, UnknownEncoding, nullptr);
    // No external entity handler: nothing outside the document is read.
    XML_SetParamEntityParsing(parser, XML_PARAM_ENTITY_PARSING_NEVER);

    // This expat scans an unfinished token again from its beginning each
    // time it is fed more bytes, so a token of many pieces (an attribute
    // holding a picture) would cost the square of its length. While a piece
    // gives the handler nothing, the token is still open: the next piece is
    // twice as long, so the token is scanned a bounded number of times and
    // the memory held stays a small multiple of it.
    qint64 pieceSize = StreamPiece;
    QByteArray next;
    for (;;) {
        const qint64 m = ReadPiece(source, next, pieceSize);
        const bool last = m <= 0;
        ctx.events = 0;
        ++result.feeds;
        if (XML_Parse(parser, piece.constData(), int(piece.size()), last ? XML_TRUE : XML_FALSE) != XML_STATUS_OK) {
            result.errorMessage = !ctx.abortMessage.isEmpty()
                ? ctx.abortMessage
                : QString::fromUtf8(XML_ErrorString(XML_GetErrorCode(parser)));
            result.errorLine = std::max(1, ctx.Line());
            for (const OpenElement &element : ctx.open) {
                const QString start = QString::fromUtf8(element.text);
                result.openAtFault.append(
                    {element.name, element.tooLong ? handler.TooLongValue(element.name, start) : start, element.tooLong});
            }
            break;
        }
        if (last)
            break;
        pieceSize = ctx.events == 0 && piece.size() > 0 ? std::min(pieceSize * 2, LargestPiece) : StreamPiece;
        std::swap(piece, next);
        piece.resize(m);
        if (!utf16)
            DropZeroBytes(piece, result.droppedZeroBytes);
        if (cutter)
            cutter->Filter(piece);
    }
    return result;
}
