// Writing XML: trees as a whole, and documents element by element.
#include "Toolkit/Files.h"
#include "Toolkit/Xml.h"
#include "Toolkit/XmlInternal.h"


#include <vector>

using XmlInternal::TreeOf;

namespace {

// ---------------------------------------------------------------- writing

bool IsWritable(char16_t u)
{
    if (u < 0x20)
        return u == '\t' || u == '\n' || u == '\r';
    return u != 0xFFFE && u != 0xFFFF;
}

void AppendEscaped(QString &out, const QString &text, bool attribute)
{
    for (QChar c : text) {
        const char16_t u = c.unicode();
        if (!IsWritable(u))
            continue;
        switch (u) {
        case '&': out += u"&amp;"; break;
        case '<': out += u"&lt;"; break;
        case '>': out += u"&gt;"; break;
        // A parser turns a raw CR into LF, and a raw TAB or LF inside an
        // attribute into a blank: written as references they come back.
        case '\r': out += u"&#13;"; break;
        case '"': out += attribute ? u"&quot;" : u"\""; break;
        case '\t': out += attribute ? u"&#9;" : u"\t"; break;
        case '\n': out += attribute ? u"&#10;" : u"\n"; break;
        default: out += c;
        }
    }
}

void AppendPlain(QString &out, const QString &text)
{
    for (QChar c : text)
        if (IsWritable(c.unicode()))
            out += c;
}

constexpr auto LineEnd = u"\r\n";

// The start of a node; a node without children is written whole.
void WriteStart(QString &out, const XmlNode *node, int depth, bool reFormat)
{
    if (reFormat)
        out += QString(2 * depth, u' ');
    switch (node->type) {
    case XmlNodeElement:
        out += u'<';
        AppendPlain(out, node->name);
        for (const auto &[name, value] : node->attributes) {
            out += u' ';
            AppendPlain(out, name);
            out += u"=\"";
            AppendEscaped(out, value, true);
            out += u'"';
        }
        if (!node->firstChild && node->text.isEmpty()) {
            out += u"/>";
            break;
        }
        out += u'>';
        AppendEscaped(out, node->text, false);
        if (node->firstChild) {
            if (reFormat)
                out += LineEnd;
            return;
        }
        out += u"</";
        AppendPlain(out, node->name);
        out += u'>';
        break;
    case XmlNodeComment:
        out += u"<!--";
        AppendPlain(out, node->text);
        out += u"-->";
        break;
    case XmlNodeInstruction:
        out += u"<?";
        AppendPlain(out, node->name);
        if (!node->text.isEmpty()) {
            out += u' ';
            AppendPlain(out, node->text);
        }
        out += u"?>";
        break;
    case XmlNodeDocType:
        out += u"<!DOCTYPE ";
        AppendPlain(out, node->name);
        if (!node->text.isEmpty()) {
            out += u' ';
            AppendPlain(out, node->text);
        }
        out += u'>';
        break;
    default:
        return;
    }
    // Outside the main element a line break changes no data.
    if (reFormat || depth == 0)
        out += LineEnd;
}

void WriteEnd(QString &out, const XmlNode *node, int depth, bool reFormat)
{
    if (reFormat)
        out += QString(2 * depth, u' ');
    out += u"</";
    AppendPlain(out, node->name);
    out += u'>';
    if (reFormat || depth == 0)
        out += LineEnd;
}

// Iterative, so that no nesting depth can exhaust the stack.
QString SerializeTree(const XmlTree &tree)
{
    QString out = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n");
    std::vector<std::pair<const XmlNode *, int>> open;
    const XmlNode *node = tree.root->firstChild;
    int depth = 0;
    while (node) {
        WriteStart(out, node, depth, tree.reFormat);
        if (node->type == XmlNodeElement && node->firstChild) {
            open.emplace_back(node, depth);
            node = node->firstChild;
            ++depth;
            continue;
        }
        while (node && !node->nextSibling) {
            if (open.empty()) {
                node = nullptr;
                break;
            }
            std::tie(node, depth) = open.back();
            open.pop_back();
            WriteEnd(out, node, depth, tree.reFormat);
        }
        if (node)
            node = node->nextSibling;
    }
    return out;
}

// Drops the blanks that start each line after the first and turns every
// run of line breaks into one (the first of the run).
QString TidyText(const QString &text)
{
    QString out;
    out.reserve(text.size());
    const qsizetype n = text.size();
    qsizetype i = 0;
    while (i < n) {
        const QChar c = text[i];
        if (c != u'\r' && c != u'\n') {
            out += c;
            ++i;
            continue;
        }
        out += c;
        if (c == u'\r' && i + 1 < n && text[i + 1] == u'\n')
            out += u'\n';
        while (i < n && (text[i] == u'\r' || text[i] == u'\n' || text[i] == u' ' || text[i] == u'\t'))
            ++i;
    }
    return out;
}

bool IsBlankText(const QString &text)
{
    return std::all_of(text.begin(), text.end(), [](QChar c) {
        return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n';
    });
}

} // namespace

void FormatXmlTree(ObjectNumber tree, int flags)
{
    XmlTree *t = TreeOf(tree);
    if (!t || !(flags & XmlReFormat))
        return;
    for (XmlNode &node : t->nodes) {
        if (node.type != XmlNodeElement)
            continue;
        // White space between child elements is indentation, which the
        // new layout replaces.
        if (node.firstChild && IsBlankText(node.text))
            node.text.clear();
        else
            node.text = TidyText(node.text);
    }
    t->reFormat = true;
}

QByteArray SaveXmlTreeToBuffer(ObjectNumber tree)
{
    XmlTree *t = TreeOf(tree);
    return t ? SerializeTree(*t).toUtf8() : QByteArray();
}

int SaveXmlTree(ObjectNumber tree, const QString &fileName)
{
    XmlTree *t = TreeOf(tree);
    if (!t || fileName.isEmpty())
        return 0;
    const QByteArray bytes = SerializeTree(*t).toUtf8();
    // Written beside the target and put in its place only when whole, so a
    // failed save leaves an existing file as it was.
    const ObjectNumber file = CreateReplacementFile(NewObjectNumber, fileName);
    if (!file)
        return 0;
    if (WriteFileData(file, bytes.constData(), bytes.size()) != bytes.size()) {
        DiscardFile(file);
        return 0;
    }
    return CloseFile(file);
}

// ---------------------------------------------------------------- writing a stream

struct XmlFileWriter::Private {
    QString name;
    ObjectNumber file = 0; // a replacement file: the target stays until Commit
    QString out;
    std::vector<QString> open;
    bool ok = true;
    explicit Private(const QString &fileName) : name(fileName) {}
};

XmlFileWriter::XmlFileWriter(const QString &fileName) : d(new Private(fileName)) {}

XmlFileWriter::~XmlFileWriter()
{
    if (d->file)
        DiscardFile(d->file);
    delete d;
}

bool XmlFileWriter::Open()
{
    d->file = CreateReplacementFile(NewObjectNumber, d->name);
    d->ok = d->file != 0;
    d->out = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n");
    return d->ok;
}

void XmlFileWriter::Flush(bool force)
{
    if (!force && d->out.size() < 256 * 1024)
        return;
    if (d->ok && d->file) {
        const QByteArray bytes = d->out.toUtf8();
        d->ok = WriteFileData(d->file, bytes.constData(), bytes.size()) == bytes.size();
    }
    d->out.clear();
}

void XmlFileWriter::StartElement(const QString &name, const QString &text)
{
    d->out += QString(2 * int(d->open.size()), u' ');
    d->out += u'<';
    AppendPlain(d->out, name);
    d->out += u'>';
    AppendEscaped(d->out, IsBlankText(text) ? QString() : TidyText(text), false);
    d->out += u"\r\n";
    d->open.push_back(name);
}

void XmlFileWriter::EndElement()
{
    if (d->open.empty())
        return;
    const QString name = std::move(d->open.back());
    d->open.pop_back();
    d->out += QString(2 * int(d->open.size()), u' ');
    d->out += u"</";
    AppendPlain(d->out, name);
    d->out += u'>';
    d->out += u"\r\n";
    Flush(false);
}

void XmlFileWriter::TextElement(const QString &name, const QString &text)
{
    d->out += QString(2 * int(d->open.size()), u' ');
    d->out += u'<';
    AppendPlain(d->out, name);
    if (text.isEmpty()) {
        d->out += u"/>";
    } else {
        d->out += u'>';
        AppendEscaped(d->out, TidyText(text), false);
        d->out += u"</";
        AppendPlain(d->out, name);
        d->out += u'>';
    }
    d->out += u"\r\n";
    Flush(false);
}

bool XmlFileWriter::Commit()
{
    while (!d->open.empty())
        EndElement();
    Flush(true);
    const ObjectNumber file = d->file;
    d->file = 0;
    if (!file)
        return false;
    if (!d->ok) {
        DiscardFile(file);
        return false;
    }
    return CloseFile(file) == 1;
}
