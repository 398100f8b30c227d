#include "Toolkit/Files.h"
#include "Toolkit/Xml.h"

#include "FileSizeLimit.h"
#include "TestSupport.h"
#include "XmlCutLog.h"

#include <QDir>
#include <QRandomGenerator>
#include <QUrl>

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <ctime>
#include <functional>
#include <limits>
#include <sys/resource.h>

namespace {

using TestSupport::ScratchFolder;

ObjectNumber Parse(const QByteArray &bytes, ObjectNumber number = NewObjectNumber)
{
    return ParseXmlBuffer(number, bytes.constData(), bytes.size());
}

// Frees the tree when the test ends, whatever happens.
struct TreeGuard {
    ObjectNumber tree;
    ~TreeGuard() { FreeXmlTree(tree); }
};

// Depth-first listing of a tree: one line per node, "type name [attrs] {text}".
void Describe(XmlNode *node, int depth, QStringList &out)
{
    for (; node; node = GetXmlNextSibling(node)) {
        QString line = QString(depth, u'.') + QString::number(GetXmlNodeType(node)) + " " + GetXmlNodeName(node);
        BeginXmlAttributes(node);
        while (NextXmlAttribute(node))
            line += " @" + GetXmlAttributeName(node) + "=" + GetXmlAttributeValue(node);
        line += " {" + GetXmlNodeText(node) + "}";
        out << line;
        Describe(GetXmlFirstChild(node), depth + 1, out);
    }
}

QStringList Describe(ObjectNumber tree)
{
    QStringList out;
    Describe(GetXmlFirstChild(GetXmlRootNode(tree)), 0, out);
    return out;
}

} // namespace

TEST(Xml, WalksWholeDocument)
{
    const QByteArray doc =
        "<?xml version=\"1.0\"?>\n"
        "<?style sheet.css?>\n"
        "<!DOCTYPE recipeml SYSTEM \"recipeml.dtd\">\n"
        "<!-- before -->\n"
        "<recipeml version=\"0.5\" b=\"2\" a=\"&lt;1&gt;\">"
        "Head<title lang=\"en\">Soup &amp; bread</title>mid<![CDATA[<raw> & ]]>dle"
        "<!--note--><?pi data?><empty/>tail"
        "<ing><qty>1</qty><item>salt</item></ing>"
        "</recipeml>";
    const ObjectNumber tree = Parse(doc);
    TreeGuard guard{tree};
    ASSERT_NE(tree, 0);
    EXPECT_EQ(GetXmlErrorMessage(tree), "");
    EXPECT_EQ(GetXmlErrorLine(tree), 0);

    XmlNode *root = GetXmlRootNode(tree);
    EXPECT_EQ(GetXmlNodeType(root), XmlNodeRoot);
    EXPECT_EQ(GetXmlNodeName(GetXmlMainNode(tree)), "recipeml");

    const QStringList expected = {
        "5 style {sheet.css}",
        "4 recipeml {SYSTEM \"recipeml.dtd\"}",
        "2  { before }",
        // Own text gathers the character data between the children, CDATA
        // included; the children's text is not part of it.
        "1 recipeml @version=0.5 @b=2 @a=<1> {Headmid<raw> & dletail}",
        ".1 title @lang=en {Soup & bread}",
        ".2  {note}",
        ".5 pi {data}",
        ".1 empty {}",
        ".1 ing {}",
        "..1 qty {1}",
        "..1 item {salt}",
    };
    EXPECT_EQ(Describe(tree), expected);

    XmlNode *main = GetXmlMainNode(tree);
    EXPECT_EQ(GetXmlAttribute(main, "a"), "<1>");
    EXPECT_EQ(GetXmlAttribute(main, "missing"), "");
    // A walk that ran off the end stays there until begun again.
    BeginXmlAttributes(main);
    while (NextXmlAttribute(main)) {
    }
    EXPECT_EQ(NextXmlAttribute(main), 0);
    EXPECT_EQ(GetXmlAttributeName(main), "");
    BeginXmlAttributes(main);
    EXPECT_EQ(GetXmlAttributeName(main), "");
    ASSERT_EQ(NextXmlAttribute(main), 1);
    EXPECT_EQ(GetXmlAttributeName(main), "version");
}

TEST(Xml, Windows1252AndLatin1FilesDecodeWithTheCodePage)
{
    for (const char *name : {"windows-1252.xml", "iso-8859-1.xml", "utf8-bom.xml"}) {
        SCOPED_TRACE(name);
        const ObjectNumber tree = Parse(TestSupport::ReadFixture(QString("xml/") + name));
        TreeGuard guard{tree};
        ASSERT_NE(tree, 0);
        EXPECT_EQ(GetXmlErrorMessage(tree), "");
        XmlNode *main = GetXmlMainNode(tree);
        EXPECT_EQ(GetXmlAttribute(main, "title"), u"Caf\u00E9 \u20AC");
        XmlNode *price = GetXmlFirstChild(main);
        EXPECT_EQ(GetXmlNodeText(price), u"\u20AC 5");
        EXPECT_EQ(GetXmlNodeText(GetXmlNextSibling(price)), u"Don\u2019t burn the cr\u00E8me");
    }
}

TEST(Xml, EncodingNamesFromTheDeclaration)
{
    auto declaring = [](const char *name) {
        return "<?xml version=\"1.0\" encoding=\"" + QByteArray(name) + "\"?>";
    };
    const QByteArray cp1252 = "\x80\x92\xE9";
    const QByteArray utf8 = QString::fromUtf16(u"\u20AC\u2019\u00E9").toUtf8();
    const struct {
        QByteArray prolog;
        QByteArray text;
    } cases[] = {
        {declaring("WINDOWS-1252"), cp1252},
        {declaring("cp1252"), cp1252},
        {declaring("iso-8859-1"), cp1252},
        {declaring("ISO_8859-1"), cp1252},
        {declaring("Latin1"), cp1252},
        {declaring("UTF-8"), utf8},
        {"", utf8}, // no encoding named: UTF-8
        {"\xEF\xBB\xBF" + declaring("windows-1252"), utf8}, // the mark outweighs the declaration
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.prolog.constData());
        const ObjectNumber tree = Parse(c.prolog + "<a>" + c.text + "</a>");
        TreeGuard guard{tree};
        EXPECT_EQ(GetXmlErrorMessage(tree), "");
        EXPECT_EQ(GetXmlNodeText(GetXmlMainNode(tree)), u"\u20AC\u2019\u00E9");
    }
}

TEST(Xml, UndeclaredEightBitDocumentIsReadAsWindows1252)
{
    const QString utf16 = QString::fromUtf16(u"<a><b>\u00E9</b></a>"); // little-endian here
    const struct {
        QByteArray doc;
        QString text; // of the first child of the main element
        bool fault;
    } cases[] = {
        {"<a><b>caf\xE9 \x80 5</b></a>", QString::fromUtf16(u"caf\u00E9 \u20AC 5"), false},
        {"<?xml version=\"1.0\"?>\r\n<a><b>Don\x92t</b></a>", QString::fromUtf16(u"Don\u2019t"), false},
        // UTF-8 cut off inside its last character is still UTF-8.
        {"<a><b>caf\xC3\xA9</b><c>\xE2\x82", QString::fromUtf16(u"caf\u00E9"), true},
        // UTF-16 is recognised by expat itself.
        {"\xFF\xFE" + QByteArray(reinterpret_cast<const char *>(utf16.utf16()), utf16.size() * 2),
         QString::fromUtf16(u"\u00E9"), false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.doc.toHex().constData());
        const ObjectNumber tree = Parse(c.doc);
        TreeGuard guard{tree};
        EXPECT_EQ(GetXmlNodeText(GetXmlFirstChild(GetXmlMainNode(tree))), c.text);
        EXPECT_EQ(GetXmlErrorMessage(tree).isEmpty(), !c.fault) << GetXmlErrorMessage(tree).toStdString();
    }
}

TEST(Xml, MalformedDocumentKeepsWhatWasRead)
{
    const QByteArray doc = "<a>\n<b k=\"v\">one</b>\n<c>tw";
    const ObjectNumber tree = Parse(doc);
    TreeGuard guard{tree};
    ASSERT_NE(tree, 0);
    const QStringList expected = {"1 a {\n\n}", ".1 b @k=v {one}", ".1 c {tw}"};
    EXPECT_EQ(Describe(tree), expected);
    EXPECT_NE(GetXmlErrorMessage(tree), "");
    EXPECT_EQ(GetXmlErrorLine(tree), 3);

    // A fault in the middle: the message and line are expat's.
    const ObjectNumber bad = Parse("<a>\n<b>1</b>\n\n<c>2</d></a>");
    TreeGuard badGuard{bad};
    EXPECT_EQ(GetXmlErrorMessage(bad), "mismatched tag");
    EXPECT_EQ(GetXmlErrorLine(bad), 4);
    EXPECT_EQ(GetXmlNodeText(GetXmlFirstChild(GetXmlMainNode(bad))), "1");

    // A declared UTF-8 document with a byte that is no UTF-8 stops there.
    const ObjectNumber latin = Parse("<?xml version=\"1.0\" encoding=\"UTF-8\"?><a><b>ok</b><c>caf\xE9</c></a>");
    TreeGuard latinGuard{latin};
    EXPECT_EQ(GetXmlNodeText(GetXmlFirstChild(GetXmlMainNode(latin))), "ok");
    EXPECT_NE(GetXmlErrorMessage(latin), "");
}

TEST(Xml, GarbageNeverCrashes)
{
    EXPECT_EQ(ParseXmlBuffer(NewObjectNumber, nullptr, 10), 0);
    EXPECT_EQ(ParseXmlBuffer(NewObjectNumber, "<a/>", -1), 0);

    QList<QByteArray> inputs = {QByteArray(), QByteArray("\0\0\0\0", 4), "<", "<<<>>>&&&;",
                                "\xFF\xFE<\0a\0/\0>\0", "<a b=\"1\" b=\"2\"/>", "<?xml encoding=\"nonsense\"?><a/>"};
    QRandomGenerator random(1234);
    for (int i = 0; i < 50; ++i) {
        QByteArray bytes(random.bounded(1, 4000), '\0');
        for (char &b : bytes)
            b = char(random.bounded(256));
        if (i % 2)
            bytes.prepend("<?xml version=\"1.0\" encoding=\"windows-1252\"?><r>");
        inputs << bytes;
    }

    for (const QByteArray &bytes : inputs) {
        const ObjectNumber tree = ParseXmlBuffer(NewObjectNumber, bytes.constData(), bytes.size());
        ASSERT_NE(tree, 0);
        Describe(tree);
        FormatXmlTree(tree, XmlReFormat);
        SaveXmlTreeToBuffer(tree);
        FreeXmlTree(tree);
    }

    // Nesting deep enough to exhaust a recursive walker's stack stops early.
    const QByteArray deep = QByteArray("<a>").repeated(200000);
    const ObjectNumber tree = Parse(deep);
    TreeGuard guard{tree};
    EXPECT_NE(GetXmlErrorMessage(tree), "");
    int depth = 0;
    for (XmlNode *n = GetXmlMainNode(tree); n; n = GetXmlFirstChild(n))
        ++depth;
    EXPECT_LE(depth, 1000);
}

TEST(Xml, ExternalEntitiesAreNeverLoaded)
{
    ScratchFolder scratch;
    const QString secret = scratch.File("secret.txt");
    ASSERT_TRUE(TestSupport::WriteBytes(secret, "SECRET-CONTENT"));
    const QByteArray url = QUrl::fromLocalFile(secret).toEncoded();
    const QByteArray docs[] = {
        "<!DOCTYPE x [<!ENTITY e SYSTEM \"file:///etc/passwd\">]><x>&e;</x>",
        "<!DOCTYPE x [<!ENTITY e SYSTEM \"" + url + "\">]><x>a&e;b</x>",
        "<!DOCTYPE x [<!ENTITY e SYSTEM \"" + secret.toUtf8() + "\">]><x>a&e;b</x>",
        "<!DOCTYPE x [<!ENTITY % p SYSTEM \"" + url + "\"> %p;]><x>a&e;b</x>",
        "<!DOCTYPE x SYSTEM \"" + url + "\"><x>a&e;b</x>",
    };
    for (const QByteArray &doc : docs) {
        SCOPED_TRACE(doc.constData());
        const ObjectNumber tree = Parse(doc);
        TreeGuard guard{tree};
        const QString text = GetXmlNodeText(GetXmlMainNode(tree));
        EXPECT_FALSE(text.contains("root:"));
        EXPECT_FALSE(text.contains("SECRET"));
    }
}

TEST(Xml, EntityExpansionBombIsStopped)
{
    QByteArray doc = "<!DOCTYPE lolz [<!ENTITY l0 \"lollollollollollollollollollol\">";
    for (int i = 1; i <= 9; ++i)
        doc += "<!ENTITY l" + QByteArray::number(i) + " \"" + ("&l" + QByteArray::number(i - 1) + ";").repeated(10) + "\">";
    doc += "]><lolz>&l9;</lolz>";
    const ObjectNumber tree = Parse(doc);
    TreeGuard guard{tree};
    ASSERT_NE(tree, 0);
    EXPECT_NE(GetXmlErrorMessage(tree), "");
    EXPECT_LT(GetXmlNodeText(GetXmlMainNode(tree)).size(), 100 * 1000 * 1000);

    // Ordinary internal entities still expand.
    const ObjectNumber ok = Parse("<!DOCTYPE a [<!ENTITY who \"chef\">]><a>the &who;</a>");
    TreeGuard okGuard{ok};
    EXPECT_EQ(GetXmlNodeText(GetXmlMainNode(ok)), "the chef");
}

TEST(Xml, BuildFormatSaveAndReadBack)
{
    const ObjectNumber tree = CreateXmlTree(NewObjectNumber);
    TreeGuard guard{tree};
    ASSERT_NE(tree, 0);
    EXPECT_EQ(GetXmlMainNode(tree), nullptr);
    XmlNode *main = AppendXmlElement(GetXmlRootNode(tree));
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(AppendXmlElement(GetXmlRootNode(tree)), nullptr); // one main element only
    SetXmlNodeName(main, "SkilletBinder");
    XmlNode *item = AppendXmlElement(main);
    SetXmlNodeName(item, "RecipeItem");
    const QString title = QString::fromUtf16(u"Cr\u00E8me br\u00FBl\u00E9e \u20AC5 <fish> & \"chips\"\x01\x0B");
    const QString texts[] = {title, "", "line 1\r\n    line 2\n\n\n  line 3"};
    const char *names[] = {"Title", "Notes", "Instructions"};
    for (int i = 0; i < 3; ++i) {
        XmlNode *field = AppendXmlElement(item);
        SetXmlNodeName(field, names[i]);
        SetXmlNodeText(field, texts[i]);
    }
    SetXmlNodeName(AppendXmlElement(main), "RecipeItem");

    FormatXmlTree(tree, XmlReFormat);
    ScratchFolder scratch;
    const QString path = scratch.File("out.xml");
    ASSERT_EQ(SaveXmlTree(tree, path), 1);
    const QByteArray saved = TestSupport::ReadBytes(path);
    const QByteArray expected =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
        "<SkilletBinder>\r\n"
        "  <RecipeItem>\r\n"
        "    <Title>" + QString::fromUtf16(u"Cr\u00E8me br\u00FBl\u00E9e \u20AC5").toUtf8() + " &lt;fish&gt; &amp; \"chips\"</Title>\r\n"
        "    <Notes/>\r\n"
        "    <Instructions>line 1&#13;\nline 2\nline 3</Instructions>\r\n"
        "  </RecipeItem>\r\n"
        "  <RecipeItem/>\r\n"
        "</SkilletBinder>\r\n";
    EXPECT_EQ(saved, expected);
    EXPECT_EQ(SaveXmlTreeToBuffer(tree), expected);

    const ObjectNumber back = Parse(saved);
    TreeGuard backGuard{back};
    EXPECT_EQ(GetXmlErrorMessage(back), "");
    XmlNode *field = GetXmlFirstChild(GetXmlFirstChild(GetXmlMainNode(back)));
    EXPECT_EQ(GetXmlNodeText(field), u"Cr\u00E8me br\u00FBl\u00E9e \u20AC5 <fish> & \"chips\"");
    field = GetXmlNextSibling(GetXmlNextSibling(field));
    EXPECT_EQ(GetXmlNodeText(field), "line 1\r\nline 2\nline 3");
}

TEST(Xml, SaveKeepsDataOfAParsedTree)
{
    // Attribute values with quotes and white space, comments and a DOCTYPE
    // survive a save without formatting; texts are left as they were.
    const QByteArray doc =
        "<!DOCTYPE r SYSTEM \"r.dtd\"><!--c--><r a=\"x&quot;&#9;y&#10;z&#13;\">  keep\n  me  <b>2&gt;1</b></r>";
    const ObjectNumber tree = Parse(doc);
    TreeGuard guard{tree};
    const QByteArray saved = SaveXmlTreeToBuffer(tree);
    EXPECT_EQ(saved,
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
              "<!DOCTYPE r SYSTEM \"r.dtd\">\r\n"
              "<!--c-->\r\n"
              "<r a=\"x&quot;&#9;y&#10;z&#13;\">  keep\n  me  <b>2&gt;1</b></r>\r\n");
    const ObjectNumber back = Parse(saved);
    TreeGuard backGuard{back};
    EXPECT_EQ(Describe(back), Describe(tree));

    // Formatting a pretty-printed document replaces its indentation.
    const ObjectNumber pretty = Parse("<r>\n\t<b>\n\t\tone\n\n\t\ttwo\n\t</b>\n\t<c/>\n</r>");
    TreeGuard prettyGuard{pretty};
    FormatXmlTree(pretty, XmlReFormat);
    EXPECT_EQ(SaveXmlTreeToBuffer(pretty),
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
              "<r>\r\n"
              "  <b>\none\ntwo\n</b>\r\n"
              "  <c/>\r\n"
              "</r>\r\n");
}

TEST(Xml, FailedSaveLeavesTheOldFile)
{
    const ObjectNumber tree = CreateXmlTree(NewObjectNumber);
    TreeGuard guard{tree};
    XmlNode *main = AppendXmlElement(GetXmlRootNode(tree));
    SetXmlNodeName(main, "big");
    SetXmlNodeText(main, QString(200000, u'x'));

    ScratchFolder scratch;
    EXPECT_EQ(SaveXmlTree(tree, scratch.File("missing/folder/out.xml")), 0);
    EXPECT_EQ(SaveXmlTree(tree, scratch.Path()), 0);
    EXPECT_EQ(SaveXmlTree(tree, ""), 0);
    EXPECT_EQ(SaveXmlTree(0, scratch.File("none.xml")), 0);

    // A write that fails half-way (here: over the file-size limit) must not
    // have touched the file it was to replace.
    const QString path = scratch.File("old.xml");
    ASSERT_TRUE(TestSupport::WriteBytes(path, "<old/>"));
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    small.rlim_cur = 100000;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const int result = SaveXmlTree(tree, path);
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_EQ(result, 0);
    EXPECT_EQ(TestSupport::ReadBytes(path), "<old/>");
    EXPECT_EQ(QDir(scratch.Path()).entryList(QDir::Files), QStringList{"old.xml"});

    EXPECT_EQ(SaveXmlTree(tree, path), 1);
    EXPECT_EQ(TestSupport::ReadBytes(path).size(), 200000 + 53);
}

TEST(Xml, NumbersAndMissingNodes)
{
    const ObjectNumber fixed = 7;
    ASSERT_EQ(Parse("<first/>", fixed), fixed);
    ASSERT_EQ(Parse("<second/>", fixed), fixed); // replaces the first tree
    EXPECT_EQ(GetXmlNodeName(GetXmlMainNode(fixed)), "second");
    FreeXmlTree(fixed);
    EXPECT_EQ(GetXmlRootNode(fixed), nullptr);
    EXPECT_EQ(GetXmlErrorMessage(fixed), "");

    EXPECT_EQ(GetXmlNodeType(nullptr), -1);
    EXPECT_EQ(GetXmlNodeName(nullptr), "");
    EXPECT_EQ(GetXmlNodeText(nullptr), "");
    EXPECT_EQ(GetXmlFirstChild(nullptr), nullptr);
    EXPECT_EQ(GetXmlNextSibling(nullptr), nullptr);
    EXPECT_EQ(AppendXmlElement(nullptr), nullptr);
    EXPECT_EQ(NextXmlAttribute(nullptr), 0);
    EXPECT_EQ(SaveXmlTreeToBuffer(fixed), QByteArray());

    const ObjectNumber a = CreateXmlTree(NewObjectNumber);
    const ObjectNumber b = CreateXmlTree(NewObjectNumber);
    EXPECT_NE(a, b);
    FreeAllXmlTrees();
    EXPECT_EQ(GetXmlRootNode(a), nullptr);
    EXPECT_EQ(GetXmlRootNode(b), nullptr);
}

namespace {

// A document of n recipe elements, each with its title.
QByteArray RecipesDocument(int n)
{
    QByteArray doc = "<recipes>";
    for (int i = 0; i < n; ++i)
        doc += "<recipe><title>Recipe " + QByteArray::number(i) + "</title></recipe>";
    return doc + "</recipes>";
}

// The CPU time this thread has used: unlike the time on a clock, it does
// not grow while other work shares the machine.
qint64 ThreadCpuNanoseconds()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return qint64(t.tv_sec) * 1000000000 + t.tv_nsec;
}

// The least CPU time of a few parses of the document.
qint64 ParseCost(const QByteArray &doc, int runs)
{
    qint64 least = std::numeric_limits<qint64>::max();
    for (int i = 0; i < runs; ++i) {
        const qint64 start = ThreadCpuNanoseconds();
        const ObjectNumber tree = Parse(doc);
        least = std::min(least, ThreadCpuNanoseconds() - start);
        FreeXmlTree(tree);
    }
    return least;
}

} // namespace

TEST(Xml, LargeDocumentsParseInLinearTime)
{
    constexpr int Elements = 200000;
    const QByteArray doc = RecipesDocument(Elements);
    const ObjectNumber tree = Parse(doc);
    TreeGuard guard{tree};
    int count = 0;
    XmlNode *last = nullptr;
    for (XmlNode *n = GetXmlFirstChild(GetXmlMainNode(tree)); n; n = GetXmlNextSibling(n)) {
        ++count;
        last = n;
    }
    EXPECT_EQ(count, Elements);
    EXPECT_EQ(GetXmlNodeText(GetXmlFirstChild(last)), "Recipe 199999");
    EXPECT_EQ(SaveXmlTreeToBuffer(tree).size(), doc.size() + 42);

    // Four times the elements cost about four times as much; a parse that
    // walked the siblings for each new one would cost sixteen times. The
    // bound leaves room for a machine busy with other work.
    const qint64 quarter = ParseCost(RecipesDocument(Elements / 4), 3);
    const qint64 whole = ParseCost(doc, 2);
    EXPECT_LT(whole, 10 * quarter) << "a quarter took " << quarter / 1000000 << " ms of CPU, the whole "
                                   << whole / 1000000 << " ms";
}

namespace {

// Elements of a streamed document in start order: "name @attr=value {text}".
struct StreamLog : XmlStreamHandler {
    QStringList lines;
    std::vector<qsizetype> open;
    void StartElement(const QString &name, const XmlAttributeList &attributes) override
    {
        QString line = name;
        for (const auto &[n, v] : attributes)
            line += " @" + n + "=" + v;
        open.push_back(lines.size());
        lines << line;
    }
    void EndElement(const QString &, const QString &text) override
    {
        lines[open.back()] += " {" + text + "}";
        open.pop_back();
    }
};

// The same listing from a parsed tree.
void ElementsOf(XmlNode *node, QStringList &out)
{
    for (; node; node = GetXmlNextSibling(node)) {
        if (GetXmlNodeType(node) == XmlNodeElement) {
            QString line = GetXmlNodeName(node);
            BeginXmlAttributes(node);
            while (NextXmlAttribute(node))
                line += " @" + GetXmlAttributeName(node) + "=" + GetXmlAttributeValue(node);
            out << line + " {" + GetXmlNodeText(node) + "}";
        }
        ElementsOf(GetXmlFirstChild(node), out);
    }
}

StreamLog Stream(const QByteArray &bytes, XmlStreamResult *result = nullptr)
{
    StreamLog log;
    XmlByteSource source(bytes);
    const XmlStreamResult r = ParseXmlStream(source, log);
    if (result)
        *result = r;
    return log;
}

} // namespace

// The stream reads every document as the tree does: encodings, entities,
// CDATA, attributes.
TEST(XmlStream, SameElementsAsTheTree)
{
    const QString utf16 = QString::fromUtf16(u"<a><b k=\"\u00E9\">\u00E9</b></a>");
    const QByteArray docs[] = {
        TestSupport::ReadFixture("xml/windows-1252.xml"),
        TestSupport::ReadFixture("xml/iso-8859-1.xml"),
        TestSupport::ReadFixture("xml/utf8-bom.xml"),
        "<a><b>caf\xE9 \x80 5</b></a>",
        "<?xml version=\"1.0\" encoding=\"cp1252\"?><a t='\x92'>x<![CDATA[<&>]]>y<c/>z</a>",
        "<!DOCTYPE a [<!ENTITY who \"chef\">]><a>the &who; &amp; &lt;co&gt;</a>",
        "\xFF\xFE" + QByteArray(reinterpret_cast<const char *>(utf16.utf16()), utf16.size() * 2),
    };
    for (const QByteArray &doc : docs) {
        SCOPED_TRACE(doc.toHex().left(80).constData());
        const ObjectNumber tree = Parse(doc);
        TreeGuard guard{tree};
        QStringList expected;
        ElementsOf(GetXmlRootNode(tree), expected);
        XmlStreamResult result;
        EXPECT_EQ(Stream(doc, &result).lines, expected);
        EXPECT_EQ(result.errorMessage, "");
    }

    // A fault: the same message and line; elements left open get no end.
    XmlStreamResult result;
    const StreamLog log = Stream("<a>\n<b>1</b>\n\n<c>2</d></a>", &result);
    EXPECT_EQ(result.errorMessage, "mismatched tag");
    EXPECT_EQ(result.errorLine, 4);
    EXPECT_EQ(log.lines, (QStringList{"a", "b {1}", "c"}));

    // Nothing at all is no fault but an empty source.
    Stream(QByteArray(), &result);
    EXPECT_TRUE(result.empty);
}

// Documents longer than one piece: a character split between two pieces,
// a Windows-1252 byte far behind the first piece, zero bytes, a file.
TEST(XmlStream, PiecesZeroBytesAndFiles)
{
    const QByteArray filler(65536 - 4, 'x');
    const QByteArray split = "<a>" + filler + "\xC3\xA9</a>"; // "é" across the boundary
    EXPECT_EQ(Stream(split).lines, QStringList{"a {" + filler + u"\u00E9}"_qs});

    const QByteArray late = "<a>" + filler + QByteArray(10000, 'y') + "caf\xE9</a>";
    EXPECT_TRUE(Stream(late).lines.value(0).endsWith(u"caf\u00E9}"_qs));

    XmlStreamResult result;
    EXPECT_EQ(Stream(QByteArray("<a>Almond\0Puff</a>\0", 19), &result).lines, QStringList{"a {AlmondPuff}"});
    EXPECT_EQ(result.droppedZeroBytes, 2);
    EXPECT_EQ(result.errorMessage, "");
    EXPECT_EQ(Stream(QByteArray("\0\0<a>x</a>", 10), &result).lines, QStringList{"a {x}"});
    EXPECT_EQ(result.droppedZeroBytes, 2);

    ScratchFolder scratch;
    const QString path = scratch.File("big.xml");
    QByteArray big = "<list>";
    for (int i = 0; i < 20000; ++i)
        big += "<item n=\"" + QByteArray::number(i) + "\">caf\xC3\xA9</item>";
    big += "</list>";
    ASSERT_TRUE(TestSupport::WriteBytes(path, big));
    const ObjectNumber file = OpenFileToRead(NewObjectNumber, path);
    ASSERT_NE(file, 0);
    StreamLog fromFile;
    XmlByteSource source = XmlByteSource::FromFile(file);
    EXPECT_EQ(ParseXmlStream(source, fromFile).errorMessage, "");
    CloseFile(file);
    EXPECT_EQ(fromFile.lines, Stream(big).lines);
    EXPECT_EQ(fromFile.lines.size(), 20001);
}

// A token far longer than a piece (a picture in an attribute) is scanned a
// bounded number of times: the pieces grow while it stays unfinished, and
// shrink again after it. Long texts need no growth.
TEST(XmlStream, LongTokensAreFedInGrowingPieces)
{
    const qsizetype length = 20 * 1024 * 1024;
    const QByteArray value(length, 'Q');
    const QByteArray tail = [] {
        QByteArray t;
        for (int i = 0; i < 2000; ++i)
            t += "<b>" + QByteArray::number(i) + "</b>";
        return t;
    }();
    const struct {
        const char *name;
        QByteArray doc;
        qint64 mostFeeds; // pieces of 64 KiB would take 320 and more
    } cases[] = {
        {"attribute", "<a><p d=\"" + value + "\"/>" + tail + "</a>", 30},
        {"comment", "<a><!--" + value + "-->" + tail + "</a>", 30},
        {"text", "<a><p>" + value + "</p>" + tail + "</a>", 400},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        struct : XmlStreamHandler {
            qsizetype longest = 0;
            int elements = 0;
            void StartElement(const QString &, const XmlAttributeList &attributes) override
            {
                ++elements;
                for (const auto &a : attributes)
                    longest = std::max(longest, a.second.size());
            }
            void EndElement(const QString &, const QString &text) override
            {
                longest = std::max(longest, text.size());
            }
        } handler;
        XmlByteSource source(c.doc);
        const XmlStreamResult r = ParseXmlStream(source, handler);
        EXPECT_EQ(r.errorMessage, "");
        const bool comment = QByteArrayView(c.name) == "comment";
        EXPECT_EQ(handler.elements, comment ? 2001 : 2002);
        EXPECT_EQ(handler.longest, comment ? 4 : length);
        EXPECT_LE(r.feeds, c.mostFeeds);
        EXPECT_GE(r.feeds, 2);
    }
}

// A handler may refuse values past a length: they arrive empty and marked,
// and the rest of the document reads as before. Entities a document uses
// without defining them are named.
TEST(XmlStream, LongValuesRefusedAndUndefinedEntitiesNamed)
{
    struct : XmlStreamHandler {
        QStringList seen;
        qint64 LongestValue(const QString &element) const override { return element == u"pic" ? 8 : -1; }
        void StartElement(const QString &name, const XmlAttributeList &attributes) override
        {
            seen << name + "@" + attributes.value(0).second + (valueTooLong ? " too long" : "");
        }
        void EndElement(const QString &name, const QString &text) override
        {
            seen << name + "{" + text + "}" + (valueTooLong ? " too long" : "");
        }
    } handler;
    const QByteArray doc = "<!DOCTYPE a SYSTEM \"a.dtd\"><a><pic d='123456789'>12345678</pic>"
                           "<pic d='1234'>123456789</pic><b d='123456789'>&frac12; cup &amp; &frac12;&deg;</b></a>";
    XmlByteSource source(doc);
    const XmlStreamResult r = ParseXmlStream(source, handler);
    EXPECT_EQ(r.errorMessage, "");
    EXPECT_EQ(handler.seen, (QStringList{"a@", "pic@ too long", "pic{12345678}", "pic@1234", "pic{} too long",
                                         "b@123456789", "b{ cup & }", "a{}"}));
    EXPECT_EQ(r.undefinedEntities, (QStringList{"frac12", "deg"}));
}

// A text or value far past the handler's limit is not kept: only its start
// (the limit's worth, at most TooLongValueStart bytes, cut before a
// character that does not fit whole) reaches the handler's stand-in, in
// every way the element can end; what follows reads as before.
TEST(XmlStream, TextPastTheLimitKeepsOnlyItsStart)
{
    struct : XmlStreamHandler {
        qint64 limit = 0;
        QStringList seen;
        qint64 LongestValue(const QString &element) const override { return element == u"a" ? -1 : limit; }
        QString TooLongValue(const QString &element, const QString &start) const override
        {
            return "[" + element + " " + start + "]";
        }
        void StartElement(const QString &name, const XmlAttributeList &attributes) override
        {
            if (!attributes.isEmpty())
                seen << name + "@" + attributes.value(0).second + (valueTooLong ? " too long" : "");
        }
        void EndElement(const QString &name, const QString &text) override
        {
            if (name != u"a")
                seen << name + "{" + text + "}" + (valueTooLong ? " too long" : "");
        }
    } handler;
    const QByteArray far(5 * 1024 * 1024, 'x');
    const QByteArray e = "\xC3\xA9"; // two bytes
    const QByteArray doc = "<a><t>12345678</t><t>123456789" + far + "</t><v d='" + far + "'/><t>" + e.repeated(5) +
                           "</t><n>after</n></a>";

    handler.limit = 8;
    XmlByteSource source(doc);
    XmlStreamResult r = ParseXmlStream(source, handler);
    EXPECT_EQ(r.errorMessage, "");
    EXPECT_EQ(handler.seen, (QStringList{"t{12345678}", "t{[t 12345678]} too long", "v@[v xxxxxxxx] too long", "v{}",
                                         u"t{[t \u00E9\u00E9\u00E9\u00E9]} too long"_qs, "n{after}"}));

    // A limit past TooLongValueStart keeps that many bytes at most.
    handler.limit = 4 * XmlStreamHandler::TooLongValueStart;
    handler.seen.clear();
    const QByteArray odd = "y" + e.repeated(3 * XmlStreamHandler::TooLongValueStart);
    const QByteArray longerDoc = "<a><t>" + odd + "</t><n>after</n></a>";
    XmlByteSource longer(longerDoc);
    EXPECT_EQ(ParseXmlStream(longer, handler).errorMessage, "");
    ASSERT_EQ(handler.seen.size(), 2);
    EXPECT_EQ(handler.seen[0], "t{[t y" + QString(XmlStreamHandler::TooLongValueStart / 2 - 1, QChar(0xE9)) + "]} too long");

    // A document cut inside such a text names the element as too long,
    // with its stand-in.
    handler.limit = 8;
    const QByteArray cutDoc = doc.left(doc.indexOf(far) + far.size() / 2);
    XmlByteSource cut(cutDoc);
    r = ParseXmlStream(cut, handler);
    EXPECT_NE(r.errorMessage, "");
    ASSERT_EQ(r.openAtFault.size(), 2);
    EXPECT_EQ(r.openAtFault[1].name, "t");
    EXPECT_EQ(r.openAtFault[1].text, "[t 12345678]");
    EXPECT_TRUE(r.openAtFault[1].tooLong);
    EXPECT_FALSE(r.openAtFault[0].tooLong);
}

// A value past the limit in a start tag never reaches the parser whole: it
// is cut after the limit at a character and outside an entity reference,
// marked, and the lines after it keep their numbers. Quotes in comments,
// CDATA, instructions and the document type are no values; a document type
// with declarations of its own leaves every value to the parser.
TEST(XmlStream, AttributeValuesPastTheLimitAreCutBeforeTheParser)
{
    struct : XmlStreamHandler {
        QStringList seen;
        qint64 LongestValue(const QString &element) const override { return element == u"v" ? 8 : -1; }
        QString TooLongValue(const QString &, const QString &start) const override { return "[" + start + "]"; }
        void StartElement(const QString &name, const XmlAttributeList &attributes) override
        {
            QStringList values;
            for (const auto &[n, v] : attributes)
                values << n + "=" + v;
            seen << QString("%1:%2 %3%4").arg(line).arg(name, values.join(u','), valueTooLong ? " too long" : "");
        }
        void EndElement(const QString &, const QString &) override {}
    } handler;
    const QByteArray lines = QByteArray("x\r\ny\nz\r").repeated(1024 * 1024); // 3 line breaks each
    const QByteArray e = "\xC3\xA9";
    const QByteArray doc = "<a>\n<v d='" + lines + "' e=\"a > b\"/>\n"
                           "<!-- <v d=' -->\n<![CDATA[ <v d=\" ]]>\n<?pi <v d=' ?>\n"
                           "<v d='1234567&amp;&amp;&amp;'/>\n<v d='1234567" + e.repeated(100) + "'/>\n<n/></a>";
    XmlByteSource source(doc);
    const XmlStreamResult r = ParseXmlStream(source, handler);
    EXPECT_EQ(r.errorMessage, "");
    const int after = 2 + 3 * 1024 * 1024;
    EXPECT_EQ(handler.seen, (QStringList{"1:a ", "2:v d=[x y z x ],e=a > b too long",
                                         QString("%1:v d=[1234567&] too long").arg(after + 4),
                                         QString("%1:v d=[1234567] too long").arg(after + 5),
                                         QString("%1:n ").arg(after + 6)}));
    EXPECT_LT(r.feeds, 400);

    // With declarations of its own, the document type may give defaults
    // and define entities that hold elements the cutter never sees: it
    // stands aside from the "[" on, and the parser alone marks the value.
    handler.seen.clear();
    const QByteArray declared = "<!DOCTYPE a [<!ATTLIST v z CDATA 'dflt'><!ENTITY e '<w k=\"1\"/>'>]>\n"
                                "<a>&e;<v d='123456789\n123456789'/>\n<n/></a>";
    XmlByteSource withDefaults(declared);
    EXPECT_EQ(ParseXmlStream(withDefaults, handler).errorMessage, "");
    EXPECT_EQ(handler.seen, (QStringList{"2:a ", "2:w k=1", "2:v d=[12345678],z=dflt too long", "4:n "}));
}

// Documents of every kind of markup, quotes and line ends where values are
// not, read with a small limit and without one: the same elements at the
// same lines, the same values where they fit, and where they do not, marked
// and starting as the whole value starts.
TEST(XmlStream, CuttingValuesChangesNothingElse)
{
    const char *const valueParts[] = {"x", "quite long words here ", "&amp;", "&lt;&gt;", "&#233;", "&#x41;", "'",
                                      "\"", ">", "\r\n", "\n", "\r", "\t", "\xC3\xA9", "\xE2\x82\xAC", "\xF0\x9F\x8D\xB2",
                                      "&#x0000000000000000000000000000000000041;", "&#00000000000000000000000000000000000233;"};
    const char *const between[] = {"\n", "text with ' and \" and > ", "<!-- a ' comment \" <v d=' -->",
                                   "<![CDATA[ <v d=\" ' ]]>", "<?pi d=' \" ?>", "\r\n", "&amp;'"};
    QRandomGenerator rng(36);
    auto pick = [&](const auto &table) { return QByteArray(table[rng.bounded(int(std::size(table)))]); };
    for (int round = 0; round < 300; ++round) {
        QByteArray doc = round % 3 == 0 ? "<?xml version=\"1.0\"?>\n<!DOCTYPE r SYSTEM \"r'.dtd\">\n<r>" : "<r>";
        // Some documents put the end of the first piece (64 KiB) somewhere
        // in their markup after a long text or many empty comments, or
        // inside the "-->" of a long comment.
        if (round % 4 == 1)
            doc += QByteArray(65536 - doc.size() - rng.bounded(1024), 'p');
        else if (round % 8 == 2)
            doc += QByteArray("<!---->").repeated((65536 - doc.size() - rng.bounded(1024)) / 7);
        else if (round % 4 == 3)
            doc += "<!--" + QByteArray(65536 - doc.size() - 4 - (round / 4) % 3, 'c') + "-->";
        int open = 0;
        for (int k = 0; k < 40; ++k) {
            const int what = rng.bounded(4);
            if (what == 0 && open > 0) {
                doc += "</e>";
                --open;
            } else if (what == 3) {
                doc += pick(between);
            } else {
                doc += "<e";
                for (int a = rng.bounded(3); a > 0; --a) {
                    const char quote = rng.bounded(2) ? '"' : '\'';
                    QByteArray value;
                    for (int v = rng.bounded(12); v > 0; --v) {
                        const QByteArray part = pick(valueParts);
                        if (!part.contains(quote))
                            value += part;
                    }
                    doc += " a" + QByteArray::number(a) + "=" + quote + value + quote + (rng.bounded(2) ? "\n" : "");
                }
                if (rng.bounded(4) == 0) {
                    doc += "/>";
                } else {
                    doc += ">";
                    ++open;
                }
            }
        }
        doc += QByteArray("</e>").repeated(open) + "</r>";
        XmlCutLog whole, cut;
        cut.limit = 16;
        XmlByteSource a(doc), b(doc);
        const XmlStreamResult r1 = ParseXmlStream(a, whole);
        const XmlStreamResult r2 = ParseXmlStream(b, cut);
        ASSERT_EQ(r1.errorMessage, "") << doc.toStdString();
        ASSERT_EQ(r2.errorMessage, "") << doc.toStdString();
        ASSERT_EQ(whole.seen.size(), cut.seen.size()) << doc.toStdString();
        for (qsizetype i = 0; i < whole.seen.size(); ++i) {
            const QString &w = whole.seen[i];
            const QString &c = cut.seen[i];
            if (c == w)
                continue;
            // Only what is longer than the limit differs, and it begins as
            // the whole begins.
            const qsizetype mark = c.indexOf(u'\x01');
            ASSERT_GE(mark, 0) << doc.toStdString() << "\n" << w.toStdString() << "\n" << c.toStdString();
            EXPECT_EQ(c.left(mark), w.left(mark));
            EXPECT_GT(w.mid(mark).toUtf8().size(), 16);
            EXPECT_TRUE(w.mid(mark).startsWith(c.mid(mark + 1))) << w.toStdString() << "\n" << c.toStdString();
        }
    }
}

// The file writer lays a document out as a formatted tree is saved.
TEST(XmlStream, FileWriterMatchesTheFormattedTree)
{
    ScratchFolder scratch;
    const QString path = scratch.File("w.xml");
    {
        XmlFileWriter writer(path);
        ASSERT_TRUE(writer.Open());
        writer.StartElement("SkilletBinder");
        writer.StartElement("RecipeItem");
        writer.TextElement("Title", QString::fromUtf16(u"Cr\u00E8me \u20AC5 <fish> & \"chips\"\x01"));
        writer.TextElement("Notes", "");
        writer.TextElement("Instructions", "line 1\r\n    line 2\n\n\n  line 3");
        writer.StartElement("PictureName", "pie.jpg");
        writer.TextElement("PictureType", "jpg");
        writer.EndElement();
        writer.EndElement();
        ASSERT_TRUE(writer.Commit());
    }
    const QByteArray expected = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
                                "<SkilletBinder>\r\n"
                                "  <RecipeItem>\r\n"
                                "    <Title>" + QString::fromUtf16(u"Cr\u00E8me \u20AC5").toUtf8()
                                + " &lt;fish&gt; &amp; \"chips\"</Title>\r\n"
                                  "    <Notes/>\r\n"
                                  "    <Instructions>line 1&#13;\nline 2\nline 3</Instructions>\r\n"
                                  "    <PictureName>pie.jpg\r\n"
                                  "      <PictureType>jpg</PictureType>\r\n"
                                  "    </PictureName>\r\n"
                                  "  </RecipeItem>\r\n"
                                  "</SkilletBinder>\r\n";
    EXPECT_EQ(TestSupport::ReadBytes(path), expected);

    // Nothing is replaced until the writer commits, and a writer that
    // cannot open leaves no file.
    ASSERT_TRUE(TestSupport::WriteBytes(path, "old"));
    {
        XmlFileWriter abandoned(path);
        ASSERT_TRUE(abandoned.Open());
        abandoned.StartElement("x");
    }
    EXPECT_EQ(TestSupport::ReadBytes(path), "old");
    XmlFileWriter nowhere(scratch.File("no/such/dir/x.xml"));
    EXPECT_FALSE(nowhere.Open());
    EXPECT_FALSE(nowhere.Commit());
}

// A small document (an export of a few recipes, a backup's XML) that the disk
// takes only in part is a failed write, whichever writer wrote it, and the
// file it was to replace stays.
TEST(XmlStream, ADocumentCutShortIsNotCommitted)
{
    ScratchFolder scratch;
    const QString path = scratch.File("old.xml");
    const ObjectNumber tree = CreateXmlTree(NewObjectNumber);
    TreeGuard guard{tree};
    XmlNode *root = AppendXmlElement(GetXmlRootNode(tree));
    SetXmlNodeName(root, "r");
    for (int i = 0; i < 100; ++i) {
        XmlNode *item = AppendXmlElement(root);
        SetXmlNodeName(item, "item");
        SetXmlNodeText(item, QString(50, u'x'));
    }
    const std::function<bool()> writers[] = {
        [&] {
            XmlFileWriter writer(path);
            if (!writer.Open())
                return false;
            writer.StartElement("r");
            for (int i = 0; i < 100; ++i)
                writer.TextElement("item", QString(50, u'x'));
            return writer.Commit();
        },
        [&] { return SaveXmlTree(tree, path) == 1; },
    };
    for (const auto &write : writers) {
        ASSERT_TRUE(TestSupport::WriteBytes(path, "<old/>"));
        {
            TestSupport::FileSizeLimit limit(2048);
            EXPECT_FALSE(write());
        }
        EXPECT_EQ(TestSupport::ReadBytes(path), "<old/>");
        EXPECT_EQ(QDir(scratch.Path()).entryList(QDir::Files), QStringList{"old.xml"});
        EXPECT_TRUE(write());
        EXPECT_GT(TestSupport::ReadBytes(path).size(), 5000);
    }
}
