#include "XmlGenerators.h"

#include <QFile>

#include <algorithm>
#include <random>

namespace {

const char *const Dishes[] = {"Lemon Rice", "Beef Stew", "Apple Pie", "Garden Soup", "Ginger Chicken",
                              "Corn Bread", "Fish Curry", "Plum Cake", "Onion Tart", "Bean Chili"};
const char *const Categories[] = {"Main dish", "Side dish", "Desserts", "Soups", "Breads", "Rice", "Poultry"};
const char *const Units[] = {"cup", "tsp", "Tbsp", "lb", "oz", "", "each", "pinch"};
const char *const Items[] = {"long-grain rice", "water", "butter", "all-purpose flour", "sugar", "salt",
                             "onion", "garlic cloves", "chicken stock", "fresh parsley", "cr\xC3\xA8me fra\xC3\xAE" "che",
                             "lemon juice", "ground black pepper", "eggs", "milk", "baking powder"};
const char *const Preparations[] = {"", "", "finely chopped", "minced", "beaten", ""};
const char *const Quantities[] = {"1", "2", "1/2", "1 1/2", "3/4", "4", "12", "2 1/4", "\xC2\xBD", ""};
const char *const Sentences[] = {"Preheat the oven to 180 \xC2\xB0" "C and grease a large pan.",
                                 "Combine the dry ingredients in a bowl &amp; mix well.",
                                 "Add the liquids slowly, stirring all the time until smooth.",
                                 "Simmer gently for twenty minutes, then season to taste.",
                                 "Serve hot with a green salad and fresh bread."};

template <typename T, size_t N>
const char *Pick(std::mt19937 &rng, T (&table)[N])
{
    return table[rng() % N];
}

struct Recipe {
    QByteArray title, category, serves;
    struct Ingredient {
        QByteArray quantity, unit, item, preparation;
        bool heading = false;
    };
    QList<Ingredient> ingredients;
    QList<QByteArray> steps;
    bool picture = false;
};

Recipe Make(std::mt19937 &rng, int i)
{
    Recipe r;
    r.title = QByteArray(Pick(rng, Dishes)) + " No. " + QByteArray::number(i);
    r.category = Pick(rng, Categories);
    r.serves = QByteArray::number(1 + rng() % 12);
    const int count = 4 + int(rng() % 10);
    for (int k = 0; k < count; ++k) {
        Recipe::Ingredient g;
        if (k == count / 2) {
            g.heading = true;
            g.item = "For the sauce:";
        } else {
            g.quantity = Pick(rng, Quantities);
            g.unit = Pick(rng, Units);
            g.item = Pick(rng, Items);
            g.preparation = Pick(rng, Preparations);
        }
        r.ingredients << g;
    }
    const int steps = 2 + int(rng() % 4);
    for (int k = 0; k < steps; ++k)
        r.steps << Pick(rng, Sentences);
    r.picture = i % 100 == 0;
    return r;
}

QByteArray PictureBase64()
{
    QByteArray bytes;
    for (int i = 0; i < 3000; ++i)
        bytes += char((i * 31) & 0xFF);
    return bytes.toBase64();
}

QByteArray Mx2(const Recipe &r)
{
    QByteArray out = "<RcpE name=\"" + r.title + "\" author=\"Bench\">\r\n<Serv qty=\"" + r.serves + "\"/>\r\n<CatS><CatT>"
                     + r.category + "</CatT></CatS>\r\n";
    for (const auto &g : r.ingredients) {
        out += "<IngR name=\"" + g.item + "\" unit=\"" + g.unit + "\" qty=\"" + g.quantity + "\">";
        if (!g.preparation.isEmpty())
            out += "<IPrp>" + g.preparation + "</IPrp>";
        out += "</IngR>\r\n";
    }
    out += "<DirS>";
    for (const QByteArray &s : r.steps)
        out += "<DirT>" + s + "</DirT>\r\n";
    return out + "</DirS></RcpE>\r\n";
}

QByteArray Fdx(const Recipe &r, const QByteArray &picture)
{
    QByteArray out = "<Recipe Name=\"" + r.title + "\" Servings=\"" + r.serves + "\" RecipeTypes=\"" + r.category
                     + "\" Source=\"Bench\">\r\n<RecipeIngredients>\r\n";
    for (const auto &g : r.ingredients)
        out += "<RecipeIngredient Quantity=\"" + g.quantity + "\" Unit=\"" + g.unit + "\" Ingredient=\"" + g.item
               + "\"/>\r\n";
    out += "</RecipeIngredients>\r\n<RecipeProcedures>";
    for (const QByteArray &s : r.steps)
        out += "<RecipeProcedure><ProcedureText>" + s + "</ProcedureText></RecipeProcedure>\r\n";
    out += "</RecipeProcedures>\r\n";
    if (r.picture)
        out += "<RecipeImage FileType=\"png\">" + picture + "</RecipeImage>\r\n";
    return out + "</Recipe>\r\n";
}

QByteArray RecipeMl(const Recipe &r)
{
    QByteArray out = "<recipe><head><title>" + r.title + "</title><categories><cat>" + r.category
                     + "</cat></categories><yield>" + r.serves + "</yield></head>\r\n<ingredients>";
    for (const auto &g : r.ingredients) {
        if (g.heading) {
            out += "</ingredients><ingredients><ing-div><title>" + g.item + "</title></ing-div>";
            continue;
        }
        out += "<ing><amt><qty>" + g.quantity + "</qty><unit>" + g.unit + "</unit></amt><item>" + g.item + "</item>";
        if (!g.preparation.isEmpty())
            out += "<prep>" + g.preparation + "</prep>";
        out += "</ing>\r\n";
    }
    out += "</ingredients><directions>";
    for (const QByteArray &s : r.steps)
        out += "<step>" + s + "</step>\r\n";
    return out + "</directions></recipe>\r\n";
}

// As the program's own writer lays it out: entities escaped twice, line
// feeds as pilcrows.
QByteArray Sbxml(const Recipe &r, const QByteArray &picture)
{
    QByteArray ingredients;
    for (const auto &g : r.ingredients)
        ingredients += g.quantity + "~" + g.unit + "~" + g.item + "|";
    QByteArray instructions;
    for (const QByteArray &s : r.steps)
        instructions += QByteArray(s).replace("&amp;", "&amp;amp;") + "\xC2\xB6";
    QByteArray out = "  <RecipeItem>\r\n    <Version>v1.40b</Version>\r\n    <Owner>Tova Quillan</Owner>\r\n"
                     "    <Title>" + r.title + "</Title>\r\n    <Categories>" + r.category + "</Categories>\r\n"
                     "    <Serves>" + r.serves + "</Serves>\r\n    <Source>Bench</Source>\r\n"
                     "    <Ingredients>" + ingredients + "</Ingredients>\r\n"
                     "    <Instructions>" + instructions + "</Instructions>\r\n";
    if (r.picture)
        out += "    <PictureName>" + r.title + ".png\r\n      <PictureType>png</PictureType>\r\n      <PictureData>"
               + picture + "</PictureData>\r\n    </PictureName>\r\n";
    else
        out += "    <PictureName/>\r\n";
    return out + "    <LastUpdate>24/02/2013</LastUpdate>\r\n    <Favourite>0</Favourite>\r\n"
                 "    <Deleted>0</Deleted>\r\n  </RecipeItem>\r\n";
}

// A format's document around its recipes, and the recipe that carries the
// long field: its element and what stands before and after it.
struct XmlFormat {
    const char *name, *head, *tail;
    const char *longOpen, *longElement, *longClose;
    // The recipe whose attribute value is long: what stands before the
    // value and after it.
    const char *valueOpen, *valueClose;
};
const XmlFormat XmlFormats[] = {
    {"mx2", "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n<mx2 source=\"Bench\">\r\n", "</mx2>\r\n",
     "<RcpE name=\"Long Field\" author=\"Bench\">\r\n<DirS>", "DirT", "</DirS></RcpE>\r\n",
     "<RcpE name=\"Long Value\" author=\"", "\">\r\n<DirS><DirT>Read on.</DirT></DirS></RcpE>\r\n"},
    {"fdx", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<fdx><Recipes>\r\n", "</Recipes></fdx>\r\n",
     "<Recipe Name=\"Long Field\" Servings=\"4\">\r\n<RecipeProcedures><RecipeProcedure>", "ProcedureText",
     "</RecipeProcedure></RecipeProcedures>\r\n</Recipe>\r\n",
     "<Recipe Name=\"Long Value\" Servings=\"4\" Source=\"",
     "\">\r\n<RecipeProcedures><RecipeProcedure><ProcedureText>Read on.</ProcedureText></RecipeProcedure>"
     "</RecipeProcedures>\r\n</Recipe>\r\n"},
    {"recipeml", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<recipeml version=\"0.5\">\r\n", "</recipeml>\r\n",
     "<recipe><head><title>Long Field</title></head>\r\n<directions>", "step", "</directions></recipe>\r\n",
     "<recipe><head><title>Long Value</title></head>\r\n<directions><step note=\"",
     "\">Read on.</step></directions></recipe>\r\n"},
    {"sbxml", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<SkilletBinder>\r\n", "</SkilletBinder>\r\n",
     "  <RecipeItem>\r\n    <Title>Long Field</Title>\r\n    ", "Instructions", "\r\n  </RecipeItem>\r\n",
     "  <RecipeItem>\r\n    <Title>Long Value</Title>\r\n    <Instructions note=\"",
     "\">Read on.</Instructions>\r\n  </RecipeItem>\r\n"},
};

// The first recipe's long field, as its own recipe before the others:
// sentences without a line end, so no line or word ever ends it early.
bool WriteLongFieldRecipe(QFile &file, const XmlFormat &format, qint64 bytes)
{
    const QByteArray sentence = "Stir the pot slowly and keep it just below a simmer. ";
    QByteArray piece;
    while (piece.size() < (1 << 20))
        piece += sentence;
    QByteArray out = format.longOpen + QByteArray("<") + format.longElement + ">";
    if (file.write(out) != out.size())
        return false;
    for (qint64 left = bytes; left > 0; left -= piece.size()) {
        const qint64 n = std::min<qint64>(left, piece.size());
        if (file.write(piece.constData(), n) != n)
            return false;
    }
    out = QByteArray("</") + format.longElement + ">" + format.longClose;
    return file.write(out) == out.size();
}

// Writes unit again and again until about bytes are written.
bool WriteRepeated(QFile &file, const QByteArray &unit, qint64 bytes)
{
    const QByteArray piece = unit.repeated(std::max<qsizetype>(1, (1 << 20) / unit.size()));
    for (qint64 left = bytes; left > 0; left -= piece.size()) {
        const qint64 n = std::min<qint64>(left, piece.size()) / unit.size() * unit.size();
        if (n <= 0 || file.write(piece.constData(), n) != n)
            return n <= 0;
    }
    return true;
}

// The long attribute value or the long run of comments, after the first
// usual recipe.
bool WriteLongMarkup(QFile &file, const XmlFormat &format, const QString &kind, qint64 bytes)
{
    if (kind == "comments") {
        // Many empty comments, then one long one, between two recipes.
        const QByteArray open = "<!--", close = "-->\r\n";
        return WriteRepeated(file, "<!---->", bytes) && file.write(open) == open.size()
               && WriteRepeated(file, "c", bytes) && file.write(close) == close.size();
    }
    const QByteArray open = format.valueOpen, close = format.valueClose;
    // References of both kinds, one with many leading zeros, or line breaks
    // as a Windows program writes them.
    const QByteArray unit = kind == "references" ? "&amp;&#0000000000000000065;" : "a\r\n";
    return file.write(open) == open.size() && WriteRepeated(file, unit, bytes) && file.write(close) == close.size();
}

} // namespace

bool IsLongXmlKind(const QString &kind)
{
    return kind == "field" || kind == "references" || kind == "breaks" || kind == "comments";
}

bool WriteXmlRecipes(const QString &fileName, const QString &format, int n, qint64 longBytes, const QString &longKind)
{
    if (longBytes > 0 && !IsLongXmlKind(longKind))
        return false;
    const XmlFormat *shape = nullptr;
    for (const XmlFormat &f : XmlFormats)
        if (format == QLatin1String(f.name))
            shape = &f;
    if (!shape)
        return false;
    const QByteArray head = shape->head, tail = shape->tail;
    QFile file(fileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    const QByteArray picture = PictureBase64();
    std::mt19937 rng(20130224);
    if (file.write(head) != head.size() || (longKind == "field" && !WriteLongFieldRecipe(file, *shape, longBytes)))
        return false;
    QByteArray out;
    for (int i = 1; i <= n; ++i) {
        const Recipe r = Make(rng, i);
        if (format == "mx2")
            out += Mx2(r);
        else if (format == "fdx")
            out += Fdx(r, picture);
        else if (format == "recipeml")
            out += RecipeMl(r);
        else
            out += Sbxml(r, picture);
        if (i == 1 && longBytes > 0 && longKind != "field") {
            if (file.write(out) != out.size() || !WriteLongMarkup(file, *shape, longKind, longBytes))
                return false;
            out.clear();
        }
        if (out.size() > (1 << 20)) {
            if (file.write(out) != out.size())
                return false;
            out.clear();
        }
    }
    out += tail;
    return file.write(out) == out.size() && file.flush();
}
