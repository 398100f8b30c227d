#include "Modules/Generic/Generic.h"
#include "Modules/Import/Import.h"
#include "Toolkit/Xml.h"

#include <QByteArray>
#include <QStringView>

#include <algorithm>

namespace {

QString ElementText(XmlNode *node)
{
    return ImportCRLFSpaceTrim(XMLToText(GetXmlNodeText(node)));
}

// Hands the pending recipe to the store, or drops it when it has no
// title; either way the next recipe starts empty.
void FinishRecipe(MasterCook2WalkState &state)
{
    if (state.position == 0)
        return;
    if (state.record.Title.trimmed().isEmpty()) {
        ++state.report->skipped;
        state.report->warnings << QStringLiteral("Recipe %1: no title, skipped.").arg(state.position);
    } else {
        (*state.store)(state.record);
        ++state.report->recipes;
    }
    state.record = RecipeRecordType();
}

// Blanks out standalone declarations near the start, as the format's own
// reader did; the document keeps its length.
void BlankStandalone(QByteArray &doc, qsizetype head, QByteArrayView text)
{
    for (qsizetype i = doc.indexOf(text); i >= 0 && i + text.size() <= head; i = doc.indexOf(text, i + 1))
        doc.replace(i, text.size(), QByteArray(text.size(), ' '));
}

} // namespace

void ImportMasterCook2File_XML(XmlNode *node, int depth, MasterCook2WalkState &state)
{
    if (GetXmlNodeType(node) == XmlNodeElement) {
        const QString name = GetXmlNodeName(node);
        RecipeRecordType &r = state.record;
        if (name == u"RcpE") {
            FinishRecipe(state);
            ++state.position;
            r.Title = GetXmlAttribute(node, QStringLiteral("name"));
            r.Owner = GetXmlAttribute(node, QStringLiteral("author"));
        } else if (name == u"Serv") {
            r.Serves = GetXmlAttribute(node, QStringLiteral("qty"));
        } else if (name == u"CatT") {
            AddCategories(r.Categories, ElementText(node));
        } else if (name == u"IngR") {
            r.Ingredients += IngredientEntry(GetXmlAttribute(node, QStringLiteral("qty")),
                                             GetXmlAttribute(node, QStringLiteral("unit")),
                                             GetXmlAttribute(node, QStringLiteral("name")));
        } else if (name == u"DirT") {
            r.Instructions += ElementText(node);
            r.Instructions += u'\n';
        }
    }
    for (XmlNode *child = GetXmlFirstChild(node); child; child = GetXmlNextSibling(child))
        ImportMasterCook2File_XML(child, depth + 1, state);
}

void ImportMasterCook2File(QByteArrayView bytes, const ImportRecipeSink &store, ImportReadReport &report)
{
    if (bytes.isEmpty())
        return;

    qsizetype head = std::min<qsizetype>(bytes.size(), 100);
    if (const qsizetype zero = bytes.first(head).indexOf('\0'); zero >= 0)
        head = zero;
    const QByteArrayView start = bytes.first(head);
    const QByteArrayView standaloneYes("standalone=\"yes\"");
    const QByteArrayView standaloneNo("standalone=\"no\"");
    QByteArray patched;
    if (start.contains(standaloneYes) || start.contains(standaloneNo)) {
        patched = bytes.toByteArray();
        BlankStandalone(patched, head, standaloneYes);
        BlankStandalone(patched, head, standaloneNo);
        bytes = patched;
    }

    const ObjectNumber tree = ParseXmlBuffer(NewObjectNumber, bytes.data(), bytes.size());
    if (!tree)
        return;
    if (const QString fault = GetXmlErrorMessage(tree); !fault.isEmpty())
        report.warnings << QStringLiteral("Line %1: %2; the rest of the file was not read.")
                               .arg(GetXmlErrorLine(tree))
                               .arg(fault);
    MasterCook2WalkState state;
    state.store = &store;
    state.report = &report;
    if (XmlNode *main = GetXmlMainNode(tree))
        ImportMasterCook2File_XML(main, 0, state);
    FreeXmlTree(tree);
    FinishRecipe(state);
}
