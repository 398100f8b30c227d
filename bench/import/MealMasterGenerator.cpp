#include "MealMasterGenerator.h"

#include <QFile>

#include <unistd.h>

#include <random>

namespace {

const char *const Dishes[] = {"Lemon Rice", "Beef Stew", "Apple Pie", "Garden Soup", "Ginger Chicken",
                              "Corn Bread", "Fish Curry", "Plum Cake", "Onion Tart", "Bean Chili"};
const char *const Categories[] = {"Main dish", "Side dish", "Desserts", "Soups", "Breads", "Rice", "Poultry"};
const char *const Units[] = {"c ", "t ", "T ", "lb", "oz", "  ", "ea", "pn"};
const char *const Items[] = {"long-grain rice", "water", "butter", "all-purpose flour", "sugar", "salt",
                             "onion, finely chopped", "garlic cloves, minced", "chicken stock", "fresh parsley",
                             "lemon juice", "ground black pepper", "eggs, beaten", "milk", "baking powder"};
const char *const Quantities[] = {"1", "2", "1/2", "1 1/2", "3/4", "4", "12", "2 1/4", ""};
const char *const Sentences[] = {"Preheat the oven to 350 degrees and grease a large pan.",
                                 "Combine the dry ingredients in a bowl and mix well.",
                                 "Add the liquids slowly, stirring all the time until smooth.",
                                 "Simmer gently for twenty minutes, then season to taste.",
                                 "Serve hot with a green salad and fresh bread."};

QByteArray IngredientColumn(std::mt19937 &rng)
{
    const QByteArray q(Quantities[rng() % std::size(Quantities)]);
    const QByteArray u(Units[rng() % std::size(Units)]);
    const QByteArray item(Items[rng() % std::size(Items)]);
    return q.rightJustified(7, ' ') + " " + u + " " + item;
}

} // namespace

bool WriteMealMasterRecipes(const QString &fileName, int n, const QByteArray &lineEnd)
{
    QFile file(fileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    std::mt19937 rng(12345);
    QByteArray out;
    for (int i = 0; i < n; ++i) {
        out.clear();
        const bool twoColumns = i % 3 == 0;
        out += "MMMMM----- Recipe via Meal-Master (tm) v8.05\r\n\r\n";
        out += "      Title: " + QByteArray(Dishes[i % std::size(Dishes)]) + " No. " + QByteArray::number(i) + "\r\n";
        out += " Categories: " + QByteArray(Categories[rng() % std::size(Categories)]) + ", "
               + QByteArray(Categories[rng() % std::size(Categories)]) + "\r\n";
        out += "      Yield: " + QByteArray::number(2 + rng() % 10) + " servings\r\n\r\n";
        const int lines = 4 + int(rng() % 8);
        for (int k = 0; k < lines; ++k) {
            QByteArray line = IngredientColumn(rng);
            if (twoColumns)
                line = line.leftJustified(41, ' ', true) + IngredientColumn(rng);
            out += line + "\r\n";
            if (k == 1)
                out += "           -or more to taste\r\n";
            if (k == lines / 2 && i % 2 == 0)
                out += "MMMMM--------------------------SAUCE-------------------------------\r\n";
        }
        out += "\r\n";
        const int paragraphs = 2 + int(rng() % 3);
        for (int k = 0; k < paragraphs; ++k)
            out += "  " + QByteArray(Sentences[rng() % std::size(Sentences)]) + " "
                   + QByteArray(Sentences[rng() % std::size(Sentences)]) + "\r\n\r\n";
        out += "MMMMM\r\n\r\n";
        if (lineEnd != "\r\n")
            out.replace("\r\n", lineEnd);
        if (file.write(out) != out.size())
            return false;
    }
    // On disk before the import is timed, so writing it back does not
    // compete with the import.
    return file.flush() && ::fsync(file.handle()) == 0;
}
