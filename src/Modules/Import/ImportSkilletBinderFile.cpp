#include "Modules/Data/Pictures.h"
#include "Modules/Import/Import.h"
#include "Toolkit/Clipboard.h"
#include "Toolkit/Text.h"

#include <vector>

namespace {

// The writer turns line feeds into the pilcrow; they come back here.
QString FieldText(const QString &text)
{
    QString t = ImportXmlText(text);
    t.replace(QChar(0x00B6), u'\n');
    return t;
}

// The instructions of a file written by hand or by another program may
// hold real line feeds: each ends a line, as the pilcrow does.
QString InstructionsText(const QString &text)
{
    QString t = ImportXmlLines(text);
    t.replace(QChar(0x00B6), u'\n');
    return t;
}

// The ingredients as stored travel unchanged; a damaged file may still
// break the structure, which every entry keeps here: quantity "~" measure
// "~" item "|". A whole structure is left as it is.
QString WholeIngredients(const QString &text)
{
    if (text.isEmpty())
        return text;
    QString out;
    for (QStringView entry : QStringView(text).tokenize(u'|', Qt::SkipEmptyParts)) {
        const QList<QStringView> parts = entry.split(u'~');
        if (parts.size() == 3) {
            out += entry;
        } else if (parts.size() < 3) {
            out += QString(3 - parts.size(), u'~'); // what there is stays the item's end
            out += entry;
        } else {
            out += parts[0];
            out += u'~';
            out += parts[1];
            out += u'~';
            for (qsizetype i = 2; i < parts.size(); ++i) {
                if (i > 2)
                    out += u'-';
                out += parts[i];
            }
        }
        out += u'|';
    }
    return out;
}

// One recipe per "RecipeItem" element; a file without any is one recipe.
// Only the recipe being read (and its picture) is held.
class SkilletBinderReader : public ImportXmlHandler {
public:
    SkilletBinderReader(const ImportRecipeSink &store, ImportReadReport &report) : store(store), report(report) {}

    void StartElement(const QString &name, const XmlAttributeList &attributes) override
    {
        if (name == u"RecipeItem"_name) {
            if (open)
                Finish();
            else if (!sawItem)
                record = RecipeRecordType(); // what stood before the first recipe
            sawItem = true;
            open = true;
            startLine = line;
        } else if (name == u"PictureName"_name && Active()) {
            inPictureName = true;
            pictureType.clear();
            pictureData.clear();
        } else if (name == u"PictureInfo"_name && Active()) {
            QString type, data;
            for (const auto &[n, v] : attributes) {
                if (n == u"PictureType"_name)
                    type = v;
                else if (n == u"PictureData"_name)
                    data = v;
            }
            heldPicture.Take(ImportPictureName({}, record.Title, type),
                             ImportedPictureBytes(data, valueTooLong, line, record.Title, report));
        }
    }

    void EndElement(const QString &name, const QString &text) override
    {
        if (name == u"RecipeItem"_name) {
            if (open)
                Finish();
            return;
        }
        if (!Active())
            return;
        // The fields several elements add to grow no further than a field
        // too long for the store.
        if (name == u"Version"_name)
            record.Version = FieldText(text);
        else if (name == u"Title"_name)
            record.Title = FieldText(text);
        else if (name == u"Owner"_name)
            AppendFieldText(record.Owner, FieldText(text));
        else if (name == u"Categories"_name)
            AppendFieldText(record.Categories, FieldText(text));
        else if (name == u"Serves"_name)
            AppendFieldText(record.Serves, FieldText(text));
        else if (name == u"Source"_name)
            AppendFieldText(record.Source, FieldText(text));
        else if (name == u"Ingredients"_name)
            AppendFieldText(record.Ingredients, FieldText(text));
        else if (name == u"Instructions"_name)
            AppendFieldText(record.Instructions, InstructionsText(text));
        else if (name == u"LastUpdate"_name)
            AppendFieldText(record.LastUpdate, FieldText(text));
        else if (name == u"PictureType"_name && inPictureName)
            pictureType = ImportXmlText(text);
        else if (name == u"PictureData"_name && inPictureName) {
            pictureData = text;
            pictureTooLong = valueTooLong;
        }
        else if (name == u"PictureName"_name && inPictureName) {
            // The picture as the writer writes it: the name as the element's
            // text, the file inside. A name that would leave the pictures
            // folder is replaced by one made from the title.
            inPictureName = false;
            QString picture = ImportXmlText(text);
            if (!IsPlainPictureName(picture))
                picture = ImportPictureName({}, record.Title, pictureType);
            const bool missing = pictureData.isEmpty() && !pictureTooLong;
            QByteArray bytes =
                missing ? QByteArray() : ImportedPictureBytes(pictureData, pictureTooLong, line, record.Title, report);
            pictureData.clear();
            pictureTooLong = false;
            if (missing)
                record.PictureName = picture; // the file was missing when written
            else
                heldPicture.Take(picture, std::move(bytes));
        }
    }

    // A picture's text is not held past what a kept picture can take.
    qint64 LongestValue(const QString &element) const override
    {
        return element == u"PictureInfo"_name || element == u"PictureData"_name ? LongestImportedPictureText
                                                                                : ImportXmlHandler::LongestValue(element);
    }

    void End(const XmlStreamResult &result) override
    {
        if (!open && sawItem)
            return;
        if (result.errorMessage.isEmpty()) {
            Finish();
        } else if (open || !record.Title.isEmpty()) {
            // What was gathered of a recipe a fault cut off is kept; a
            // picture cut short is not.
            EndCutOffElements(result, u"RecipeItem"_name, u"PictureName"_name);
            Tidy();
            if (HasMoreThanTitle(record))
                heldPicture.KeepFor(record, report);
            HandOverCutOffRecipe(record, startLine, result.errorLine, store, report);
        }
    }

private:
    bool Active() const { return open || !sawItem; }

    void Tidy()
    {
        record.Categories = TrimCharacter(record.Categories, QChar(','));
        record.Instructions = TrimSpaces(record.Instructions);
        record.Ingredients = WholeIngredients(record.Ingredients);
    }

    void Finish()
    {
        Tidy();
        heldPicture.KeepFor(record, report);
        HandOverImportedRecipe(record, startLine, store, report);
        open = false;
        inPictureName = false;
    }

    const ImportRecipeSink &store;
    ImportReadReport &report;
    RecipeRecordType record;
    bool open = false;
    bool sawItem = false;
    bool inPictureName = false;
    int startLine = 1;
    QString pictureType, pictureData;
    bool pictureTooLong = false;
    HeldPicture heldPicture;
};

} // namespace

void ImportSkilletBinderFile(XmlByteSource &source, const ImportRecipeSink &store, ImportReadReport &report)
{
    SkilletBinderReader reader(store, report);
    ReadImportXml(source, reader, report);
}
