#pragma once
// The attribute value cutter of the streaming XML parser. Not for use
// outside src/Toolkit.
#include "Toolkit/Xml.h"

#include <QByteArray>

#include <deque>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace XmlInternal {

// Takes the rest of an attribute value past its element's limit out of the
// bytes before expat sees them: expat holds a start tag whole until it
// ends, however long its values. The value keeps its first bytes (past the
// limit up to the end of a character or reference), and the parse is told
// which values were cut. Only bytes inside a start tag's quoted values are
// ever taken out: comments, CDATA, processing instructions and the document
// type are passed over as they stand, and from the "[" where a document
// type's own declarations begin (they may give attributes defaults and
// define entities that hold elements) nothing more is looked at. Documents
// in UTF-16 are not cut.
class AttributeCutter {
public:
    AttributeCutter(const XmlStreamHandler &handler, bool windows1252) : handler(handler), windows1252(windows1252) {}

    // A value cut short: the start tag it stands in (counted from 1), its
    // attribute (from 0), and the line breaks taken out with it.
    struct Cut {
        qint64 tag;
        int attribute;
        qint64 lineBreaks;
    };
    std::deque<Cut> cuts;

    // The bytes looked at so far, each scan counted: a test reads it to see
    // that the work grows with the document, not with its square.
    qint64 examined = 0;

    // Filters a piece of the document in place; pieces are given in order.
    void Filter(QByteArray &piece);

private:
    enum class State { Text, Open, Bang, Comment, CData, Instruction, DocType, EndTag, Name, Tag, Value };
    // Where an open reference of a value stands: after "&", after "&#",
    // in the digits of «&#...;» or «&#x...;», or in an entity's name.
    enum class Reference { None, Amp, Hash, Decimal, Hex, Name };

    qsizetype PlainTags(const char *data, qsizetype size);
    qsizetype Run(const char *data, qsizetype size);
    qsizetype DropRun(const char *data, qsizetype size);
    qsizetype ReferenceRun(const char *data, qsizetype size);
    bool Take(unsigned char c);
    void DocType(unsigned char c);
    bool Value(unsigned char c);
    void ReferenceByte(unsigned char c);
    void EndReference(qint64 bytes);
    qint64 LimitOf(std::string_view element);

    const XmlStreamHandler &handler;
    const bool windows1252;
    bool off = false;
    // Found once per piece, so no scan starts again from the same place:
    // the piece's last "<" (lastOpenFound tells whether it was looked for),
    // and the closing quote of the value being read (nullptr: not looked
    // for yet in this piece). Bytes from the read position on are never
    // moved, so both stay valid while the piece is filtered.
    bool lastOpenFound = false;
    const char *lastOpen = nullptr;
    const char *quoteAt = nullptr;
    State state = State::Text;
    unsigned char previous = 0;
    // What follows "<!" so far: "--", "[CDATA[" or the start of either.
    char bang[7] = {};
    qsizetype bangLength = 0;
    std::string name; // of the start tag
    // The limits asked so far, by element name (a limit depends on the name
    // only); a document of very many names asks the handler each time.
    std::vector<std::pair<std::string, qint64>> limits;
    size_t lastLimit = 0; // the one asked last
    int run = 0; // closing characters met in a row ("-", "]", "?")
    unsigned char quote = 0;
    qint64 tag = 0;
    int attribute = -1;
    qint64 limit = -1;
    qint64 length = 0; // of the value, as the parser gives it
    Reference reference = Reference::None;
    quint32 code = 0;       // of an open character reference
    char entity[5] = {};    // the start of an open entity name
    qsizetype entityLength = 0;
    bool cutting = false;
    qint64 lineBreaks = 0;
};

} // namespace XmlInternal
