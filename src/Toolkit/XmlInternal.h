#pragma once
// The tree behind the numbered XML trees, shared by the parser, the tree
// operations and the writer. Not for use outside src/Toolkit.
#include "Toolkit/Objects.h"
#include "Toolkit/Xml.h"

#include <QList>
#include <QPair>
#include <QString>

#include <deque>

namespace XmlInternal {
struct XmlTree;
}
using XmlInternal::XmlTree;

struct XmlNode {
    XmlTree *tree = nullptr; // the owner, which allocates new children
    int type = XmlNodeElement;
    QString name;
    QString text;
    QList<QPair<QString, QString>> attributes;
    qsizetype attributeCursor = -1;
    XmlNode *parent = nullptr;
    XmlNode *firstChild = nullptr;
    XmlNode *lastChild = nullptr;
    XmlNode *nextSibling = nullptr;
};

namespace XmlInternal {

struct XmlTree {
    // Nodes never move in a deque, so node pointers stay valid while the
    // tree grows, and a tree of any depth is freed without recursion.
    std::deque<XmlNode> nodes;
    XmlNode *root = nullptr;
    bool reFormat = false;
    QString errorMessage;
    int errorLine = 0;

    XmlTree()
    {
        root = &nodes.emplace_back();
        root->type = XmlNodeRoot;
        root->tree = this;
    }

    XmlNode *Append(XmlNode *parent, int type)
    {
        XmlNode *node = &nodes.emplace_back();
        node->tree = this;
        node->type = type;
        node->parent = parent;
        if (parent->lastChild)
            parent->lastChild->nextSibling = node;
        else
            parent->firstChild = node;
        parent->lastChild = node;
        return node;
    }
};

} // namespace XmlInternal

namespace XmlInternal {

// The numbered trees.
Toolkit::ObjectTable<XmlTree> &Trees();
XmlTree *TreeOf(ObjectNumber tree);
// Parses a whole document into the tree (see ParseXmlBuffer).
void ParseInto(XmlTree &tree, const char *data, qint64 length);

} // namespace XmlInternal
