#include "Modules/Import/Import.h"

namespace {

// Reads the recipes element by element as the parser meets them; only the
// recipe being read (and its picture) is held.
class FoodDataExchangeReader : public ImportXmlHandler {
public:
    FoodDataExchangeReader(const ImportRecipeSink &store, ImportReadReport &report) : store(store), report(report) {}

    void StartElement(const QString &name, const XmlAttributeList &attributes) override
    {
        if (name == u"Recipe"_name) {
            if (open)
                Finish();
            open = true;
            startLine = line;
            for (const auto &[n, v] : attributes) {
                if (n == u"Name"_name)
                    record.Title = v;
                else if (n == u"Servings"_name)
                    record.Serves = v;
                else if (n == u"RecipeTypes"_name)
                    record.Categories = JoinCategories(v);
                else if (n == u"Source"_name)
                    record.Source = v.trimmed();
            }
        } else if (!open) {
            return;
        } else if (name == u"RecipeIngredient"_name) {
            // The parts are found by name, whatever their order.
            QString quantity, unit, item;
            for (const auto &[n, v] : attributes) {
                if (n == u"Quantity"_name)
                    quantity = v;
                else if (n == u"Unit"_name)
                    unit = v;
                else if (n == u"Ingredient"_name)
                    item = v;
            }
            AppendIngredientEntry(record.Ingredients, quantity, unit, item);
        } else if (name == u"RecipeImage"_name) {
            pictureType.clear();
            pictureFile.clear();
            for (const auto &[n, v] : attributes) {
                if (n == u"FileType"_name)
                    pictureType = v;
                else if (n == u"FileName"_name)
                    pictureFile = v;
            }
        }
    }

    void EndElement(const QString &name, const QString &text) override
    {
        if (!open)
            return;
        if (name == u"ProcedureText"_name) {
            // Grows no further than a field too long for the store.
            AppendFieldText(record.Instructions, ImportXmlLines(text));
            AppendFieldText(record.Instructions, u"\n");
        } else if (name == u"RecipeImage"_name) {
            // Only a picture that decodes to bytes and has a name that stays
            // inside the pictures folder is kept.
            QByteArray bytes = ImportedPictureBytes(text, valueTooLong, line, record.Title, report);
            picture.Take(ImportPictureName(pictureFile, record.Title, pictureType), std::move(bytes));
        } else if (name == u"Recipe"_name) {
            Finish();
        }
    }

    // A picture's text is not held past what a kept picture can take.
    qint64 LongestValue(const QString &element) const override
    {
        return element == u"RecipeImage"_name ? LongestImportedPictureText : ImportXmlHandler::LongestValue(element);
    }

    void End(const XmlStreamResult &result) override
    {
        if (!open)
            return;
        if (result.errorMessage.isEmpty()) {
            Finish();
        } else {
            // What was gathered of a recipe a fault cut off is kept; a
            // picture cut short is not.
            EndCutOffElements(result, u"Recipe"_name, u"RecipeImage"_name);
            if (HasMoreThanTitle(record))
                picture.KeepFor(record, report);
            HandOverCutOffRecipe(record, startLine, result.errorLine, store, report);
        }
    }

private:
    void Finish()
    {
        picture.KeepFor(record, report);
        HandOverImportedRecipe(record, startLine, store, report);
        open = false;
    }

    const ImportRecipeSink &store;
    ImportReadReport &report;
    RecipeRecordType record;
    bool open = false;
    int startLine = 0;
    QString pictureType, pictureFile;
    HeldPicture picture;
};

} // namespace

void ImportFoodDataExchangeFile(XmlByteSource &source, const ImportRecipeSink &store, ImportReadReport &report)
{
    FoodDataExchangeReader reader(store, report);
    ReadImportXml(source, reader, report);
}
