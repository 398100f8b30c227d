#pragma once
// XML trees: documents parsed with expat or built by the program, walked
// node by node and written as UTF-8. Trees are numbered objects (see
// Objects.h); nodes belong to their tree and live until it is freed.
// nullptr stands for "no node" everywhere.
#include "Toolkit/Objects.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <functional>

struct XmlNode;

// Node types. Character data is no node of its own but the text of its
// element; CDATA content counts as text too, so XmlNodeCData never occurs.
constexpr int XmlNodeRoot = 0;
constexpr int XmlNodeElement = 1;
constexpr int XmlNodeComment = 2;
constexpr int XmlNodeCData = 3;
constexpr int XmlNodeDocType = 4;
constexpr int XmlNodeInstruction = 5;

// FormatXmlTree flag: tidy texts and indent by two blanks per level.
constexpr int XmlReFormat = 0x80;

// Parses a whole document. The encoding comes from the document (UTF-8 when
// it names none); documents declaring windows-1252 or ISO-8859-1 are read as
// Windows-1252. A malformed document keeps what was read before the fault;
// GetXmlErrorMessage/GetXmlErrorLine tell what went wrong. External entities
// and DTDs are never loaded. 0 only when no tree could be made.
ObjectNumber ParseXmlBuffer(ObjectNumber number, const void *memory, qint64 length);
ObjectNumber CreateXmlTree(ObjectNumber number);
void FreeXmlTree(ObjectNumber tree);
void FreeAllXmlTrees();

QString GetXmlErrorMessage(ObjectNumber tree); // "" when the parse went well
int GetXmlErrorLine(ObjectNumber tree);        // 0 when the parse went well

XmlNode *GetXmlRootNode(ObjectNumber tree); // the document node
XmlNode *GetXmlMainNode(ObjectNumber tree); // the first element under it

// A new element as the parent's last child. Only elements and the document
// node take elements, and the document node only one.
XmlNode *AppendXmlElement(XmlNode *parent);
void SetXmlNodeName(XmlNode *node, const QString &name);
void SetXmlNodeText(XmlNode *node, const QString &text);

int GetXmlNodeType(XmlNode *node); // -1 for no node
// Element: its name; processing instruction: its target; DOCTYPE: the
// document type's name.
QString GetXmlNodeName(XmlNode *node);
// Element: its own character data (CDATA included) without that of its
// children; comment: its content; processing instruction: its data;
// DOCTYPE: the external identifier, if any.
QString GetXmlNodeText(XmlNode *node);
XmlNode *GetXmlFirstChild(XmlNode *node);
XmlNode *GetXmlNextSibling(XmlNode *node);

// Attributes in document order: BeginXmlAttributes, then NextXmlAttribute
// until it gives 0, reading the current attribute's name and value.
void BeginXmlAttributes(XmlNode *node);
int NextXmlAttribute(XmlNode *node);
QString GetXmlAttributeName(XmlNode *node);
QString GetXmlAttributeValue(XmlNode *node);
QString GetXmlAttribute(XmlNode *node, const QString &name); // "" when absent

// XmlReFormat: texts lose the blanks at line starts and repeated line breaks
// (and elements with children lose text that is only white space); the tree
// is then written with one element per line, indented two blanks per level,
// with CR LF line ends.
void FormatXmlTree(ObjectNumber tree, int flags);

// The declaration of XML 1.0 in UTF-8, then the tree. An element's own text
// is written before its children. Control characters other than TAB, LF and
// CR cannot stand in XML 1.0 and are dropped. The file is replaced only once
// it is written completely. 1 on success, 0 otherwise.
int SaveXmlTree(ObjectNumber tree, const QString &fileName);
QByteArray SaveXmlTreeToBuffer(ObjectNumber tree); // empty for no tree

// ---------------------------------------------------------------- streaming
// Documents of any size read piece by piece: only the open elements' own
// texts are held, never the whole document or tree.

// Where a streamed document's bytes come from: memory, or an open file of
// Files.h read from its current position.
class XmlByteSource {
public:
    explicit XmlByteSource(QByteArrayView data) : data(data) {}
    static XmlByteSource FromFile(ObjectNumber file);
    // Up to size bytes into buffer; 0 at the end.
    qint64 Read(char *buffer, qint64 size);
    // Back to where reading began.
    void Rewind();

private:
    QByteArrayView data;
    qint64 pos = 0;
    ObjectNumber file = 0;
    qint64 start = 0;
};

using XmlAttributeList = QList<QPair<QString, QString>>;

// Receives the elements of a streamed document in document order.
class XmlStreamHandler {
public:
    virtual ~XmlStreamHandler() = default;
    virtual void StartElement(const QString &name, const XmlAttributeList &attributes) = 0;
    // text: the element's own character data (CDATA included), without
    // that of its children.
    virtual void EndElement(const QString &name, const QString &text) = 0;
    // The longest own text and attribute value (in UTF-8 bytes) the handler
    // takes of an element; a longer one is never held whole: past the limit
    // only its start is kept, and it arrives as TooLongValue gives it, with
    // valueTooLong set for that call. An attribute value is cut from the
    // document before the parser would hold its start tag whole, so what it
    // held past its start is not read at all, nor checked (an 8-bit or
    // UTF-8 document without declarations in its document type). -1: no
    // limit. Asked ahead of the parser too: it must depend on the name only.
    virtual qint64 LongestValue(const QString &element) const
    {
        Q_UNUSED(element);
        return -1;
    }
    // What a value longer than LongestValue arrives as, given its start (its
    // first bytes up to the limit, at most TooLongValueStart of them, cut at
    // a character): "" unless the handler stands something in for it.
    virtual QString TooLongValue(const QString &element, const QString &start) const
    {
        Q_UNUSED(element);
        Q_UNUSED(start);
        return {};
    }
    static constexpr qint64 TooLongValueStart = 1024;
    int line = 0; // the document's line where the element begins or ends
    bool valueTooLong = false;
};

struct XmlStreamResult {
    bool empty = false;        // the source held no byte
    QString errorMessage;      // "" when the document was read to its end
    int errorLine = 0;         // the line of the fault
    qint64 droppedZeroBytes = 0;
    // Entities the document uses but does not define (its DTD outside the
    // document is never read): left out of the text, each name once.
    QStringList undefinedEntities;
    // How many times the parser was handed bytes: a large token that stays
    // unfinished makes the pieces grow, so it is scanned a bounded number
    // of times.
    qint64 feeds = 0;
    // The elements a fault left open, outermost first, each with its own
    // text read up to the fault (as TooLongValue gives it, tooLong set, when
    // it grew past the handler's limit): a file cut inside a text still
    // gives what stands before the cut.
    struct OpenElement {
        QString name;
        QString text;
        bool tooLong = false;
    };
    QList<OpenElement> openAtFault;
};

// Parses a document from source with the encoding rules of ParseXmlBuffer.
// Zero bytes cannot stand in an 8-bit or UTF-8 document and are dropped
// (counted in the result); a UTF-16 document keeps them. firstPiece, when
// given, may change the first bytes read (at most 64 KiB) before parsing.
// Elements still open at a fault get no EndElement; the result names them
// (openAtFault).
XmlStreamResult ParseXmlStream(XmlByteSource &source, XmlStreamHandler &handler,
                               const std::function<void(QByteArray &)> &firstPiece = {});

// Writes a document element by element straight into a file, in the layout
// SaveXmlTree gives a tree formatted with XmlReFormat (UTF-8 declaration,
// one element per line, two blanks of indent per level, CR LF line ends),
// so that a document of any size never needs a tree. The file replaces an
// older one only when Commit succeeds.
class XmlFileWriter {
public:
    explicit XmlFileWriter(const QString &fileName);
    ~XmlFileWriter();
    XmlFileWriter(const XmlFileWriter &) = delete;
    XmlFileWriter &operator=(const XmlFileWriter &) = delete;

    bool Open();
    // An element whose children follow, with its own text before them.
    void StartElement(const QString &name, const QString &text = QString());
    void EndElement();
    // An element with text only.
    void TextElement(const QString &name, const QString &text);
    // true when every byte reached the file and it replaced the target.
    bool Commit();

private:
    void Flush(bool force);
    struct Private;
    Private *d;
};
