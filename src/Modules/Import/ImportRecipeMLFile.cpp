#include "Modules/Import/Import.h"

#include <vector>

namespace {

// One recipe per "recipe" element; a document without any is one recipe.
// Only the recipe being read is held.
class RecipeMLReader : public ImportXmlHandler {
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
        } else if (!Active()) {
            return;
        } else if (name == u"ing") {
            ingredient = Ingredient();
            inIngredient = true;
        } else if (name == u"alt-ing" && inIngredient) {
            // An alternative follows its ingredient as an entry of its own.
            AppendIngredient();
            ingredient = Ingredient();
            ingredient.alternative = true;
        } else if (name == u"yield") {
            yieldQuantity.clear();
            yieldUnit.clear();
        } else if (name == u"directions") {
            directionSteps = false;
        } else if (name == u"step" || name == u"dir-div") {
            directionSteps = true;
        } else if (IsAmountPart(name)) {
            amountParts.emplace_back();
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
            else
                record.Title = t;
        } else if (name == u"cat") {
            AddCategories(record.Categories, t);
        } else if ((name == u"n" || name == u"d") && !amountParts.empty()) {
            amountParts.back() << t;
        } else if (IsAmountPart(name) && !amountParts.empty()) {
            // A structured amount keeps its numbers: a fraction «1/2», a
            // range «1-2», a whole number and a fraction «2 1/2».
            QStringList parts = std::move(amountParts.back());
            amountParts.pop_back();
            if (parts.isEmpty()) {
                PutAmount(t, name == u"qty"); // a plain number, the common case
            } else if (name == u"frac" || name == u"range") {
                parts.removeAll(QString());
                PutAmount(parts.join(name == u"frac" ? u'/' : u'-'));
            } else {
                parts.prepend(t);
                parts.removeAll(QString());
                PutAmount(parts.join(u' '), name == u"qty");
            }
        } else if (name == u"unit") {
            TakeAmount(false, t);
        } else if (name == u"item" && inIngredient) {
            ingredient.item = ingredient.item.isEmpty() ? t : ingredient.item + u' ' + t;
        } else if (name == u"prep" && inIngredient) {
            ingredient.preparation = ingredient.preparation.isEmpty() ? t : ingredient.preparation + u' ' + t;
        } else if (name == u"alt-ing" && inIngredient) {
            AppendIngredient();
            ingredient = Ingredient();
        } else if (name == u"ing" && inIngredient) {
            AppendIngredient();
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
        } else if (name == u"directions" && !directionSteps) {
            // Directions written as text: each of its lines an instruction line.
            for (QStringView l : QStringView(text).tokenize(u'\n')) {
                const QString instruction = ImportXmlText(l.toString());
                if (!instruction.isEmpty())
                    record.Instructions += instruction + u'\n';
            }
        }
    }

    void End(const XmlStreamResult &result) override
    {
        if (!open && sawRecipe)
            return;
        if (result.errorMessage.isEmpty())
            Finish();
        else if (open || !record.Title.isEmpty() || !record.Ingredients.isEmpty() || !record.Instructions.isEmpty())
            HandOverCutOffRecipe(record, startLine, result.errorLine, store, report);
    }

private:
    struct Ingredient {
        QString quantity, unit, item, preparation;
        bool alternative = false;
    };

    static bool IsAmountPart(QStringView name)
    {
        return name == u"qty" || name == u"q1" || name == u"q2" || name == u"range" || name == u"frac";
    }

    bool Active() const { return open || !sawRecipe; }
    bool Inside(QStringView name) const
    {
        for (const QString &n : path)
            if (n == name)
                return true;
        return false;
    }

    // A part of an amount goes to the amount around it; a whole amount (a
    // quantity, or a range or fraction standing without one) to the yield
    // or the ingredient it belongs to.
    void PutAmount(const QString &value, bool whole = false)
    {
        if (!whole && !amountParts.empty())
            amountParts.back() << value;
        else
            TakeAmount(true, value);
    }

    void TakeAmount(bool quantity, const QString &value)
    {
        // The amount of a structured yield stays in the yield.
        QString &part = Inside(u"yield") ? (quantity ? yieldQuantity : yieldUnit)
                        : inIngredient   ? (quantity ? ingredient.quantity : ingredient.unit)
                                         : scratch;
        if (part.isEmpty())
            part = value;
        scratch.clear();
    }

    void AppendIngredient()
    {
        QString item = ingredient.item;
        if (!ingredient.preparation.isEmpty())
            item = item.isEmpty() ? ingredient.preparation : item + QStringLiteral(" -- ") + ingredient.preparation;
        if (ingredient.alternative && !item.isEmpty())
            item = QStringLiteral("or ") + item;
        if (!item.isEmpty() || !ingredient.quantity.isEmpty() || !ingredient.unit.isEmpty())
            AppendIngredientEntry(record.Ingredients, ingredient.quantity, ingredient.unit, item);
    }

    void Finish()
    {
        HandOverImportedRecipe(record, startLine, store, report);
        open = false;
        inIngredient = false;
        amountParts.clear();
    }

    const ImportRecipeSink &store;
    ImportReadReport &report;
    RecipeRecordType record;
    std::vector<QString> path; // the open elements, outermost first
    std::vector<QStringList> amountParts; // of each open qty, q1, q2, range, frac
    bool open = false;
    bool sawRecipe = false;
    bool inIngredient = false;
    bool directionSteps = false; // the open directions hold steps of their own
    int startLine = 1;
    Ingredient ingredient;
    QString yieldQuantity, yieldUnit, scratch;
};

} // namespace

void ImportRecipeMLFile(XmlByteSource &source, const ImportRecipeSink &store, ImportReadReport &report)
{
    RecipeMLReader reader(store, report);
    ReadImportXml(source, reader, report);
}
