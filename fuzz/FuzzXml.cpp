// The XML layer: any bytes parse without a fault; a document that parses
// cleanly is written, and the written text parses cleanly again into the
// same tree. Documents over 1 MB (grown ones) are only parsed: two trees and
// two dumps of a million nodes take long under the sanitizers, and the
// round trip gains nothing from the size.
#include "FuzzSupport.h"

#include "Toolkit/Xml.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace {

constexpr qsizetype RoundTripLimit = 1024 * 1024;

// The tree as text: type, name, own text and attributes of every node, in
// document order, with the depth.
QString Dump(ObjectNumber tree)
{
    QString out;
    std::vector<std::pair<XmlNode *, int>> stack; // depth first, siblings in order
    auto pushChildren = [&stack](XmlNode *parent, int depth) {
        const std::size_t at = stack.size();
        for (XmlNode *c = GetXmlFirstChild(parent); c; c = GetXmlNextSibling(c))
            stack.emplace_back(c, depth);
        std::reverse(stack.begin() + std::ptrdiff_t(at), stack.end());
    };
    pushChildren(GetXmlRootNode(tree), 0);
    while (!stack.empty()) {
        const auto [node, depth] = stack.back();
        stack.pop_back();
        out += QString("%1 %2 <%3> [%4]").arg(depth).arg(GetXmlNodeType(node)).arg(GetXmlNodeName(node),
                                                                                  GetXmlNodeText(node));
        BeginXmlAttributes(node);
        while (NextXmlAttribute(node))
            out += " " + GetXmlAttributeName(node) + "=[" + GetXmlAttributeValue(node) + "]";
        out += "\n";
        pushChildren(node, depth + 1);
    }
    return out;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    FuzzSupport::StartQt();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray input = FuzzSupport::Grown(data, size, FuzzSupport::MaxGrownText);
    const ObjectNumber first = ParseXmlBuffer(NewObjectNumber, input.constData(), input.size());
    if (!first)
        return 0;
    if (!GetXmlErrorMessage(first).isEmpty()) {
        FreeXmlTree(first);
        return 0;
    }
    if (input.size() > RoundTripLimit) {
        FreeXmlTree(first);
        return 0;
    }
    const QString tree = Dump(first);
    const QByteArray written = SaveXmlTreeToBuffer(first);
    FreeXmlTree(first);

    const ObjectNumber second = ParseXmlBuffer(NewObjectNumber, written.constData(), written.size());
    FUZZ_CHECK(second != 0, QString::fromUtf8(written));
    FUZZ_CHECK(GetXmlErrorMessage(second).isEmpty(),
               GetXmlErrorMessage(second) + "\n---- written:\n" + QString::fromUtf8(written));
    const QString again = Dump(second);
    FreeXmlTree(second);
    FUZZ_CHECK(again == tree, "first:\n" + tree + "---- after writing and reading again:\n" + again);
    return 0;
}
