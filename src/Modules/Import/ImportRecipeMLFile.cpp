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
        if (name == u"recipe"_name) {
            if (open)
                Finish();
            else if (!sawRecipe)
                record = RecipeRecordType(); // what stood before the first recipe
            sawRecipe = true;
            open = true;
            startLine = line;
        } else if (!Active()) {
            return;
        } else if (name == u"ing"_name) {
            ingredient = Ingredient();
            inIngredient = true;
        } else if (name == u"alt-ing"_name && inIngredient) {
            // An alternative follows its ingredient as an entry of its own.
            AppendIngredient();
            ingredient = Ingredient();
            ingredient.alternative = true;
        } else if (name == u"yield"_name) {
            yieldQuantity.clear();
            yieldUnit.clear();
        } else if (name == u"directions"_name) {
            directionSteps = false;
        } else if (name == u"step"_name || name == u"dir-div"_name) {
            directionSteps = true;
        } else if (IsAmountPart(name)) {
            amountParts.emplace_back();
        }
    }

    void EndElement(const QString &name, const QString &text) override
    {
        path.pop_back();
        if (name == u"recipe"_name) {
            if (open)
                Finish();
            return;
        }
        if (!Active())
            return;
        const QString t = ImportXmlText(text);
        if (name == u"title"_name) {
            // A division's title heads its part; it never renames the recipe.
            if (Inside(u"ing-div"_name) || Inside(u"ingredients"_name))
                AppendIngredientEntry(record.Ingredients, {}, {}, t);
            else if (Inside(u"dir-div"_name) || Inside(u"directions"_name))
                AppendLine(record.Instructions, t);
            else
                record.Title = t;
        } else if (name == u"cat"_name) {
            AddCategories(record.Categories, t);
        } else if ((name == u"n"_name || name == u"d"_name) && !amountParts.empty()) {
            amountParts.back().Add(t);
        } else if (IsAmountPart(name) && !amountParts.empty()) {
            // A structured amount keeps its numbers: a fraction «1/2», a
            // range «1-2», a whole number and a fraction «2 1/2».
            const bool none = !amountParts.back().any;
            QStringList parts = std::move(amountParts.back().parts);
            amountParts.pop_back();
            if (none) {
                PutAmount(t, name == u"qty"_name); // a plain number, the common case
            } else if (name == u"frac"_name || name == u"range"_name) {
                parts.removeAll(QString());
                PutAmount(parts.join(name == u"frac"_name ? u'/' : u'-'));
            } else {
                parts.prepend(t);
                parts.removeAll(QString());
                PutAmount(parts.join(u' '), name == u"qty"_name);
            }
        } else if (name == u"unit"_name) {
            TakeAmount(false, t);
        } else if (name == u"item"_name && inIngredient) {
            AppendWord(ingredient.item, t);
        } else if (name == u"prep"_name && inIngredient) {
            AppendWord(ingredient.preparation, t);
        } else if (name == u"alt-ing"_name && inIngredient) {
            AppendIngredient();
            ingredient = Ingredient();
        } else if (name == u"ing"_name && inIngredient) {
            AppendIngredient();
            inIngredient = false;
        } else if (name == u"yield"_name) {
            QString yield = t;
            for (const QString &part : {yieldQuantity, yieldUnit})
                if (!part.isEmpty())
                    yield = yield.isEmpty() ? part : yield + u' ' + part;
            if (!yield.isEmpty())
                AppendWord(record.Serves, yield);
        } else if (name == u"step"_name) {
            AppendLine(record.Instructions, ImportXmlLines(text));
        } else if (name == u"directions"_name && !directionSteps) {
            // Directions written as text: each of its lines an instruction line.
            if (const QString lines = ImportXmlLines(text); !lines.isEmpty())
                AppendLine(record.Instructions, lines);
        }
    }

    void End(const XmlStreamResult &result) override
    {
        if (!open && sawRecipe)
            return;
        if (result.errorMessage.isEmpty()) {
            Finish();
            return;
        }
        EndCutOffElements(result, u"recipe"_name);
        if (open || !record.Title.isEmpty() || !record.Ingredients.isEmpty() || !record.Instructions.isEmpty())
            HandOverCutOffRecipe(record, startLine, result.errorLine, store, report);
    }

private:
    struct Ingredient {
        QString quantity, unit, item, preparation;
        bool alternative = false;
    };

    // The parts of an amount; however many there are, they are kept only
    // while they still fit a field, and what they make is then too long.
    struct AmountParts {
        QStringList parts; // the empty ones left out: they are dropped when joined
        qsizetype length = 0; // of the parts joined with one character between
        bool any = false;    // a part came, empty or not
        void Add(const QString &part)
        {
            any = true;
            if (part.isEmpty() || length > MaximumFieldLength)
                return;
            length += (parts.isEmpty() ? 0 : 1) + part.size();
            parts << part;
        }
    };

    // Fields and parts that many elements add to grow no further than a
    // field too long for the store.
    static void AppendWord(QString &field, const QString &word)
    {
        if (!field.isEmpty())
            AppendFieldText(field, u" ");
        AppendFieldText(field, word);
    }
    static void AppendLine(QString &field, const QString &line)
    {
        AppendFieldText(field, line);
        AppendFieldText(field, u"\n");
    }

    static bool IsAmountPart(QStringView name)
    {
        // Most names are none of these: the first letter settles it.
        if (name.isEmpty() || (name[0] != u'q' && name[0] != u'r' && name[0] != u'f'))
            return false;
        return name == u"qty"_name || name == u"q1"_name || name == u"q2"_name || name == u"range"_name || name == u"frac"_name;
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
            amountParts.back().Add(value);
        else
            TakeAmount(true, value);
    }

    void TakeAmount(bool quantity, const QString &value)
    {
        // The amount of a structured yield stays in the yield.
        QString &part = Inside(u"yield"_name) ? (quantity ? yieldQuantity : yieldUnit)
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
    std::vector<AmountParts> amountParts; // of each open qty, q1, q2, range, frac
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
