// XML trees: the numbered trees and the nodes in them.
#include "Toolkit/Xml.h"
#include "Toolkit/XmlInternal.h"

#include <memory>

namespace XmlInternal {

Toolkit::ObjectTable<XmlTree> &Trees()
{
    static Toolkit::ObjectTable<XmlTree> trees;
    return trees;
}

XmlTree *TreeOf(ObjectNumber tree)
{
    return Trees().Get(tree);
}

} // namespace XmlInternal

using XmlInternal::Trees;
using XmlInternal::TreeOf;

// ---------------------------------------------------------------- trees

ObjectNumber CreateXmlTree(ObjectNumber number)
{
    return Trees().Put(number, std::make_unique<XmlTree>());
}

void FreeXmlTree(ObjectNumber tree)
{
    Trees().Free(tree);
}

void FreeAllXmlTrees()
{
    Trees().FreeAll();
}

QString GetXmlErrorMessage(ObjectNumber tree)
{
    XmlTree *t = TreeOf(tree);
    return t ? t->errorMessage : QString();
}

int GetXmlErrorLine(ObjectNumber tree)
{
    XmlTree *t = TreeOf(tree);
    return t ? t->errorLine : 0;
}

XmlNode *GetXmlRootNode(ObjectNumber tree)
{
    XmlTree *t = TreeOf(tree);
    return t ? t->root : nullptr;
}

XmlNode *GetXmlMainNode(ObjectNumber tree)
{
    XmlTree *t = TreeOf(tree);
    if (!t)
        return nullptr;
    for (XmlNode *n = t->root->firstChild; n; n = n->nextSibling)
        if (n->type == XmlNodeElement)
            return n;
    return nullptr;
}

// ---------------------------------------------------------------- nodes

XmlNode *AppendXmlElement(XmlNode *parent)
{
    if (!parent)
        return nullptr;
    if (parent->type == XmlNodeRoot) {
        for (XmlNode *n = parent->firstChild; n; n = n->nextSibling)
            if (n->type == XmlNodeElement)
                return nullptr; // a document has one main element
    } else if (parent->type != XmlNodeElement) {
        return nullptr;
    }
    return parent->tree->Append(parent, XmlNodeElement);
}

void SetXmlNodeName(XmlNode *node, const QString &name)
{
    if (node && (node->type == XmlNodeElement || node->type == XmlNodeInstruction))
        node->name = name;
}

void SetXmlNodeText(XmlNode *node, const QString &text)
{
    if (node && node->type != XmlNodeRoot && node->type != XmlNodeDocType)
        node->text = text;
}

int GetXmlNodeType(XmlNode *node)
{
    return node ? node->type : -1;
}

QString GetXmlNodeName(XmlNode *node)
{
    return node ? node->name : QString();
}

QString GetXmlNodeText(XmlNode *node)
{
    return node ? node->text : QString();
}

XmlNode *GetXmlFirstChild(XmlNode *node)
{
    return node ? node->firstChild : nullptr;
}

XmlNode *GetXmlNextSibling(XmlNode *node)
{
    return node ? node->nextSibling : nullptr;
}

void BeginXmlAttributes(XmlNode *node)
{
    if (node)
        node->attributeCursor = -1;
}

int NextXmlAttribute(XmlNode *node)
{
    if (!node || node->attributeCursor >= node->attributes.size())
        return 0;
    ++node->attributeCursor;
    return node->attributeCursor < node->attributes.size() ? 1 : 0;
}

QString GetXmlAttributeName(XmlNode *node)
{
    if (!node || node->attributeCursor < 0 || node->attributeCursor >= node->attributes.size())
        return {};
    return node->attributes[node->attributeCursor].first;
}

QString GetXmlAttributeValue(XmlNode *node)
{
    if (!node || node->attributeCursor < 0 || node->attributeCursor >= node->attributes.size())
        return {};
    return node->attributes[node->attributeCursor].second;
}

QString GetXmlAttribute(XmlNode *node, const QString &name)
{
    if (!node)
        return {};
    for (const auto &[n, v] : node->attributes)
        if (n == name)
            return v;
    return {};
}
