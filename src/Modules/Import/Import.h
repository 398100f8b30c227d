#pragma once
// Importing recipes written by other cooking programs. Each reader is a
// pure function from a file's bytes to recipes: it hands every complete
// recipe to the store through a callback, so readers are tested without a
// database or a window.
#include "SkilletBinder_MyDeclarations.h"
#include "Toolkit/TextCodec.h"

#include <QByteArrayView>
#include <QString>
#include <QStringList>

#include <functional>

// What a reader met in one file besides the recipes it handed over.
struct ImportReadReport {
    int recipes = 0;      // recipes handed to the store
    int skipped = 0;      // recipes dropped: no title, or damaged beyond use
    QStringList warnings; // one line per problem, naming the file's line
};

// Receives one recipe with the fields its format carries (Title,
// Categories, Serves, Source, Ingredients, Instructions, PictureName and
// sometimes Owner); the store fills in the rest.
using ImportRecipeSink = std::function<void(RecipeRecordType &recipe)>;

using ImportReader = void (*)(QByteArrayView bytes, const ImportRecipeSink &store, ImportReadReport &report);
// The line-based formats also read straight from a file, line by line, so
// that a file of any size is never held in memory whole.
using ImportLineReader = void (*)(TextLineReader &lines, const ImportRecipeSink &store, ImportReadReport &report);

void ImportMealMasterFile(QByteArrayView bytes, const ImportRecipeSink &store, ImportReadReport &report);
void ImportMealMasterFile(TextLineReader &lines, const ImportRecipeSink &store, ImportReadReport &report);
void ImportMasterCookFile(QByteArrayView bytes, const ImportRecipeSink &store, ImportReadReport &report);
void ImportMasterCookFile(TextLineReader &lines, const ImportRecipeSink &store, ImportReadReport &report);
void ImportNowYoureCookingFile(QByteArrayView bytes, const ImportRecipeSink &store, ImportReadReport &report);
void ImportNowYoureCookingFile(TextLineReader &lines, const ImportRecipeSink &store, ImportReadReport &report);
void ImportMasterCook2File(QByteArrayView bytes, const ImportRecipeSink &store, ImportReadReport &report);

// The import patterns of the file dialog, in the order of its pattern
// index; a reader of nullptr is not available yet.
struct ImportPattern {
    const char *pattern;
    ImportReader reader;
    ImportLineReader lineReader; // nullptr for the XML formats
    const char *formatName;
};
constexpr int ImportPatternCount = 7;
extern const ImportPattern ImportPatterns[ImportPatternCount];

// Said once when the program has no database to import into.
inline const char *const NoConnectionText = "There is no database connection: nothing can be imported.";

// The Import command: asks for files and reads them with the reader of the
// chosen pattern.
void ImportRecipes();

// What became of the recipes of one file.
struct ImportFileResult {
    bool opened = false;
    int stored = 0;
    int duplicates = 0;
    int failed = 0;
    int skipped = 0; // dropped by the reader or the store before any insert
};
// Reads one file with the reader of the pattern index inside one
// transaction, storing every recipe.
ImportFileResult ImportRecipeFile(const QString &path, int patternIndex);

enum class ImportStoreResult { Stored, Duplicate, Failed, Skipped };
// Stores RecipeRecord as a new recipe and empties it.
ImportStoreResult ImportRecipeFileSave(const QString &formatName);

// Opens the import progress window when no other window is open.
void ImportRecipesReport();
// "Reading file: " and the file's name, in window 5 or on the bar.
void ShowImportFileNames(const QString &path);

// Blanks, then CR, LF and CR again, then blanks, trimmed from both ends.
QString ImportCRLFSpaceTrim(const QString &text);

// "~" and "|" separate the parts and entries of the stored ingredient
// structure, so inside an imported text they become "-" and "/".
QString ImportFieldText(const QString &text);

// Counts a recipe that cannot be stored and says why, naming the line it
// began on: "without a title" when it has none, else "is incomplete".
void DropImportedRecipe(const RecipeRecordType &record, qsizetype startLine, ImportReadReport &report);
// Hands a finished recipe to the store, or drops it when it has no title;
// the record is emptied either way.
void HandOverImportedRecipe(RecipeRecordType &record, qsizetype startLine, const ImportRecipeSink &store,
                            ImportReadReport &report);

// The text without its leading and trailing blanks (tabs stay). Inline:
// the readers call it for every column of every line.
inline QStringView TrimBlanks(QStringView t)
{
    qsizetype b = 0, e = t.size();
    while (b < e && t[b] == u' ')
        ++b;
    while (e > b && t[e - 1] == u' ')
        --e;
    return t.sliced(b, e - b);
}

// Adds the categories of a text to a categories text: split at ",", each
// trimmed, empty ones dropped, joined with "," («Main Dish, Rice» gives
// «Main Dish,Rice»).
void AddCategories(QString &categories, QStringView text);
inline QString JoinCategories(QStringView text)
{
    QString categories;
    AddCategories(categories, text);
    return categories;
}

// Appends one part of an ingredient entry, cleaned with ImportFieldText.
void AppendIngredientPart(QString &entry, QStringView part);

// One stored ingredient entry: quantity "~" measure "~" item "|", each part
// cleaned with ImportFieldText.
QString IngredientEntry(const QString &quantity, const QString &measure, const QString &item);

// MasterCook II: the walk over the parsed tree. The state carries the
// recipe gathered so far from one "RcpE" element to the next.
struct XmlNode;
struct MasterCook2WalkState {
    const ImportRecipeSink *store = nullptr;
    ImportReadReport *report = nullptr;
    RecipeRecordType record;
    int position = 0; // "RcpE" elements met so far; the pending one's number
};
void ImportMasterCook2File_XML(XmlNode *node, int depth, MasterCook2WalkState &state);

// One Meal-Master ingredient column as quantity "~" measure "~" item, without
// the closing "|": quantity in columns 1-7, measure in 8-10, item from 12.
QString ImportMealMasterIngredient(QStringView text);

// One free-form Now You're Cooking ingredient line as quantity "~" measure
// "~" item, without the closing "|".
QString ImportNowYoureCookingIngredient(QStringView line);
