#include "Modules/Import/Import.h"

#include <vector>

namespace {

// One recipe per "recipe" element; a document without any is one recipe.
// Only the recipe being read is held.
class RecipeMLReader : public XmlStreamHandler {
public:
    RecipeMLReader(const ImportRecipeSink &store, ImportReadReport &report) : store(store), report(report) {}

    void StartElement(const QString &name, const XmlAttributeList &) override
    {
        path.push_back(name);
        if (name == u"recipe") {
            if (open)
                Finish();
            else if (!sawRecipe)
                record = RecipeRecordType(); // what stood before the first recipe
            sawRecipe = true;
            open = true;
            startLine = line;
        } else if (name == u"ing" && Active()) {
            ingredient = Ingredient();
            inIngredient = true;
        } else if (name == u"yield" && Active()) {
            yieldQuantity.clear();
            yieldUnit.clear();
        }
    }

    void EndElement(const QString &name, const QString &text) override
    {
        path.pop_back();
        if (name == u"recipe") {
            if (open)
                Finish();
            return;
        }
        if (!Active())
            return;
        const QString t = ImportXmlText(text);
        if (name == u"title") {
            // A division's title heads its part; it never renames the recipe.
            if (Inside(u"ing-div") || Inside(u"ingredients"))
                record.Ingredients += IngredientEntry({}, {}, t);
            else if (Inside(u"dir-div") || Inside(u"directions"))
                record.Instructions += t + u'\n';
            else if (record.Title.isEmpty())
                record.Title = t;
        } else if (name == u"cat") {
            AddCategories(record.Categories, t);
        } else if (name == u"qty" || name == u"unit") {
            // The amount of a structured yield stays in the yield.
            QString &part = Inside(u"yield") ? (name == u"qty" ? yieldQuantity : yieldUnit)
                            : inIngredient   ? (name == u"qty" ? ingredient.quantity : ingredient.unit)
                                             : scratch;
            if (part.isEmpty())
                part = t;
            scratch.clear();
        } else if (name == u"item" && inIngredient) {
            ingredient.item = ingredient.item.isEmpty() ? t : ingredient.item + u' ' + t;
        } else if (name == u"prep" && inIngredient) {
            ingredient.preparation = ingredient.preparation.isEmpty() ? t : ingredient.preparation + u' ' + t;
        } else if (name == u"ing" && inIngredient) {
            QString item = ingredient.item;
            if (!ingredient.preparation.isEmpty())
                item = item.isEmpty() ? ingredient.preparation : item + QStringLiteral(" -- ") + ingredient.preparation;
            if (!item.isEmpty() || !ingredient.quantity.isEmpty() || !ingredient.unit.isEmpty())
                AppendIngredientEntry(record.Ingredients, ingredient.quantity, ingredient.unit, item);
            inIngredient = false;
        } else if (name == u"yield") {
            QString yield = t;
            for (const QString &part : {yieldQuantity, yieldUnit})
                if (!part.isEmpty())
                    yield = yield.isEmpty() ? part : yield + u' ' + part;
            if (!yield.isEmpty())
                record.Serves = record.Serves.isEmpty() ? yield : record.Serves + u' ' + yield;
        } else if (name == u"step") {
            record.Instructions += t + u'\n';
        }
    }

    void End(const XmlStreamResult &result)
    {
        if (!open && sawRecipe)
            return;
        if (result.errorMessage.isEmpty())
            Finish();
        else if (open || !record.Title.isEmpty() || !record.Ingredients.isEmpty() || !record.Instructions.isEmpty())
            DropCutOffRecipe(record, result.errorLine, report);
    }

private:
    struct Ingredient {
        QString quantity, unit, item, preparation;
    };

    bool Active() const { return open || !sawRecipe; }
    bool Inside(QStringView name) const
    {
        for (const QString &n : path)
            if (n == name)
                return true;
        return false;
    }

    void Finish()
    {
        HandOverImportedRecipe(record, startLine, store, report);
        open = false;
        inIngredient = false;
    }

    const ImportRecipeSink &store;
    ImportReadReport &report;
    RecipeRecordType record;
    std::vector<QString> path; // the open elements, outermost first
    bool open = false;
    bool sawRecipe = false;
    bool inIngredient = false;
    int startLine = 1;
    Ingredient ingredient;
    QString yieldQuantity, yieldUnit, scratch;
};

} // namespace

void ImportRecipeMLFile(XmlByteSource &source, const ImportRecipeSink &store, ImportReadReport &report)
{
    RecipeMLReader reader(store, report);
    const XmlStreamResult result = ParseXmlStream(source, reader);
    if (result.empty)
        return;
    ReportImportXmlStream(result, report);
    reader.End(result);
}

void ImportRecipeMLFile(QByteArrayView bytes, const ImportRecipeSink &store, ImportReadReport &report)
{
    XmlByteSource source(bytes);
    ImportRecipeMLFile(source, store, report);
}
