#include "Modules/Import/Import.h"

#include <QByteArray>

#include <algorithm>

namespace {

// Reads the recipes element by element as the parser meets them; only the
// recipe being read is held.
class MasterCook2Reader : public ImportXmlHandler {
public:
    MasterCook2Reader(const ImportRecipeSink &store, ImportReadReport &report) : store(store), report(report) {}

    void StartElement(const QString &name, const XmlAttributeList &attributes) override
    {
        if (name == u"RcpE"_name) {
            Finish();
            open = true;
            ++position;
            startLine = line;
            for (const auto &[n, v] : attributes) {
                if (n == u"name"_name)
                    record.Title = v;
                else if (n == u"author"_name)
                    record.Owner = v;
            }
        } else if (name == u"Serv"_name) {
            for (const auto &[n, v] : attributes)
                if (n == u"qty"_name)
                    record.Serves = v;
        } else if (name == u"IngR"_name) {
            inIngredient = true;
            quantity.clear();
            unit.clear();
            item.clear();
            preparation.clear();
            for (const auto &[n, v] : attributes) {
                if (n == u"name"_name)
                    item = v;
                else if (n == u"unit"_name)
                    unit = v;
                else if (n == u"qty"_name)
                    quantity = v;
            }
        }
    }

    void EndElement(const QString &name, const QString &text) override
    {
        if (name == u"CatT"_name) {
            AddCategories(record.Categories, ImportXmlText(text));
        } else if (name == u"DirT"_name) {
            // Many elements add to these: they grow no further than a field
            // too long for the store.
            AppendFieldText(record.Instructions, ImportXmlLines(text));
            AppendFieldText(record.Instructions, u"\n");
        } else if (name == u"IPrp"_name && inIngredient) {
            const QString note = ImportXmlText(text);
            if (!note.isEmpty()) {
                if (!preparation.isEmpty())
                    AppendFieldText(preparation, u" ");
                AppendFieldText(preparation, note);
            }
        } else if (name == u"IngR"_name && inIngredient) {
            // A preparation note follows the item as the text format writes it.
            if (!preparation.isEmpty())
                item = item.isEmpty() ? preparation : item + QStringLiteral(" -- ") + preparation;
            AppendIngredientEntry(record.Ingredients, quantity, unit, item);
            inIngredient = false;
        } else if (name == u"RcpE"_name) {
            open = false;
        }
    }

    // The recipe pending when the file ends; one cut off by a fault is
    // stored as gathered when it holds more than its title.
    void End(const XmlStreamResult &result) override
    {
        if (open && !result.errorMessage.isEmpty()) {
            EndCutOffElements(result, u"RcpE"_name);
            HandOverCutOffRecipe(record, startLine, result.errorLine, store, report);
            position = 0;
            return;
        }
        Finish();
    }

private:
    // Hands the pending recipe to the store, or drops it when it has no
    // title; either way the next recipe starts empty.
    void Finish()
    {
        if (position == 0)
            return;
        if (record.Title.trimmed().isEmpty()) {
            ++report.skipped;
            report.Warn(QStringLiteral("Recipe %1: no title, skipped.").arg(position));
        } else {
            store(record);
            ++report.recipes;
        }
        record = RecipeRecordType();
        inIngredient = false;
    }

    const ImportRecipeSink &store;
    ImportReadReport &report;
    RecipeRecordType record;
    int position = 0; // "RcpE" elements met so far; the pending one's number
    int startLine = 0; // where the pending recipe began
    bool open = false; // the pending recipe's element has not ended yet
    bool inIngredient = false;
    QString quantity, unit, item, preparation;
};

// Blanks out standalone declarations near the start, as the format's own
// reader did; the document keeps its length.
void BlankStandalone(QByteArray &doc)
{
    qsizetype head = std::min<qsizetype>(doc.size(), 100);
    if (const qsizetype zero = doc.first(head).indexOf('\0'); zero >= 0)
        head = zero;
    for (const QByteArrayView text : {QByteArrayView("standalone=\"yes\""), QByteArrayView("standalone=\"no\"")})
        for (qsizetype i = doc.indexOf(text); i >= 0 && i + text.size() <= head; i = doc.indexOf(text, i + 1))
            doc.replace(i, text.size(), QByteArray(text.size(), ' '));
}

} // namespace

void ImportMasterCook2File(XmlByteSource &source, const ImportRecipeSink &store, ImportReadReport &report)
{
    MasterCook2Reader reader(store, report);
    ReadImportXml(source, reader, report, BlankStandalone);
}
