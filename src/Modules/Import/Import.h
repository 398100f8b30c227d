#pragma once
// Importing recipes written by other cooking programs. Each reader is a
// pure function from a file's bytes to recipes: it hands every recipe it
// can keep (a recipe cut short too, when it holds more than its title) to
// the store through a callback, so readers are tested without a database
// or a window.
#include "Modules/Database/Database.h"
#include "SkilletBinder_MyDeclarations.h"
#include "Toolkit/Files.h"
#include "Toolkit/TextCodec.h"
#include "Toolkit/Xml.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>

#include <cstddef>
#include <functional>

// What a reader met in one file besides the recipes it handed over.
struct ImportReadReport {
    int recipes = 0;      // recipes handed to the store
    int skipped = 0;      // recipes dropped: no title, or damaged beyond use
    QStringList warnings; // one line per problem, naming the file's line
    // Warnings past the first LoggedWarnings are only counted: a damaged
    // file of millions of lines would otherwise bury the error log.
    static constexpr int LoggedWarnings = 100;
    int warningsLeftOut = 0;
    bool emptyFile = false; // the file held no byte; nothing was read
    // Recipes handed over as read although their end line was missing (or
    // the file was cut off inside them), and the first of them («"Title" at
    // line n») for the information bar.
    int unfinished = 0;
    QString firstUnfinished;
    // While such a recipe is being handed over: which it is («"Title" at
    // line n») and the index of its warning in warnings (-1 when it was left
    // out), so the import can say what became of it.
    QString handingOverUnfinished;
    qsizetype handingOverWarning = -1;
    // Pictures dropped because the reader could not keep them (not Base64,
    // too large), and the title of the recipe of the first.
    int picturesNotKept = 0;
    QString firstPictureNotKept;

    void Warn(const QString &text)
    {
        if (warnings.size() < LoggedWarnings)
            warnings << text;
        else
            ++warningsLeftOut;
    }
    // A fault that cut the file short (with its line), for the information
    // bar; "" when the file was read to its end.
    QString fault;
    // Holds the picture that the recipe handed over next carries, so that
    // it crosses to the interface thread with the recipe; nothing is written
    // here: the interface thread writes it only for a recipe the database
    // stored. Given a plain file name and the bytes, it returns the name the
    // recipe holds for it ("" when it was not taken). Without it pictures
    // are passed over.
    std::function<QString(const QString &name, const QByteArray &bytes)> holdPicture;
};

// Receives one recipe with the fields its format carries (Title,
// Categories, Serves, Source, Ingredients, Instructions, PictureName and
// sometimes Owner); the store fills in the rest.
using ImportRecipeSink = std::function<void(RecipeRecordType &recipe)>;

// The line-based formats read a file line by line, so that a file of any
// size is never held in memory whole.
using ImportLineReader = void (*)(TextLineReader &lines, const ImportRecipeSink &store, ImportReadReport &report);
// The XML formats read a stream of bytes piece by piece, recipe by recipe.
using ImportXmlReader = void (*)(XmlByteSource &source, const ImportRecipeSink &store, ImportReadReport &report);

void ImportMealMasterFile(TextLineReader &lines, const ImportRecipeSink &store, ImportReadReport &report);
void ImportMasterCookFile(TextLineReader &lines, const ImportRecipeSink &store, ImportReadReport &report);
void ImportNowYoureCookingFile(TextLineReader &lines, const ImportRecipeSink &store, ImportReadReport &report);
void ImportMasterCook2File(XmlByteSource &source, const ImportRecipeSink &store, ImportReadReport &report);
void ImportFoodDataExchangeFile(XmlByteSource &source, const ImportRecipeSink &store, ImportReadReport &report);
void ImportRecipeMLFile(XmlByteSource &source, const ImportRecipeSink &store, ImportReadReport &report);
void ImportSkilletBinderFile(XmlByteSource &source, const ImportRecipeSink &store, ImportReadReport &report);

// The import patterns of the file dialog, in the order of its pattern
// index.
struct ImportPattern {
    const char *pattern;
    ImportLineReader lineReader; // nullptr for the XML formats
    ImportXmlReader xmlReader;   // nullptr for the line formats
    const char *formatName;
    // What an empty file is reported as, at level Error from the module
    // named; nullptr when it is one more file without recipes.
    const char *emptyFileError;
    const char *emptyFileModule;
};
constexpr int ImportPatternCount = 7;
extern const ImportPattern ImportPatterns[ImportPatternCount];
enum ImportPatternIndex {
    FoodDataExchangePattern,
    MasterCookPattern,
    MasterCook2Pattern,
    MealMasterPattern,
    NowYoureCookingPattern,
    SkilletBinderPattern,
    RecipeMLPattern
};

// The one way into a reader, from memory or from an open file: an empty
// file is not read but marked in the report (emptyFile).
void ReadImportBytes(const ImportPattern &pattern, QByteArrayView bytes, const ImportRecipeSink &store,
                     ImportReadReport &report);
void ReadImportFile(const ImportPattern &pattern, ObjectNumber file, const ImportRecipeSink &store,
                    ImportReadReport &report);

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
    // What the final report repeats about the file: no recipe found in it,
    // recipes stored without their end line.
    QStringList notices;
    bool damaged = false; // the file was cut short or malformed
    // Stored without the picture they carried (it could not be written), or
    // a picture the reader could not keep.
    int picturesLost = 0;
    qint64 logEntries = 0; // written to the error log while the file was imported
    // What the reader warned of (a line it could not read as written, a
    // recipe without its end line ...): the file is kept for a look.
    int readerWarnings = 0;
    // The database refused a recipe of the file and nothing of it is stored.
    bool undone = false;
    // The file as it was opened: another program may still be writing to
    // it, so only that file, unchanged since, may be deleted.
    FileIdentity identity;
};
// Reads one file with the reader of the pattern index inside one
// transaction, storing every recipe.
ImportFileResult ImportRecipeFile(const QString &path, int patternIndex);
// Tests: called on the interface thread after each recipe ImportRecipeFile
// stored, while the file's transaction is still open, with the file and the
// recipes of it stored so far. Empty (the default): nothing is called.
using ImportStoredHook = std::function<void(const QString &path, int stored)>;
void SetImportStoredHook(ImportStoredHook hook);

// True when every recipe of the file is safely in the database (duplicates
// count as stored): it opened, was read to its end undamaged, gave at least
// one recipe, none failed or was dropped, every picture was written, and
// the reader warned of nothing.
// Only such a file may be deleted after its import.
bool ImportFileReadCleanly(const ImportFileResult &result);

// What became of the recipes of the files of one import run.
struct ImportTotals {
    int stored = 0;
    int duplicates = 0;
    int failed = 0;
    int skipped = 0;
    int damagedFiles = 0;
    int undoneFiles = 0;
    qint64 logEntries = 0;
    // Files that gave nothing or unfinished recipes, for the final report.
    QStringList notices;
    void Add(const ImportFileResult &result);
};
// With DeleteAfterImport on, deletes the file of path after its import when
// it was read cleanly, is still the file that was opened, unchanged (same
// file, size and modification time), and nothing says another program may
// still be writing it (changed moments ago, held open for writing). A file
// that changed while it was read, may still be written, or is gone, stays
// as it is: said in the totals' notices and the error log.
void DeleteImportedFile(const QString &path, const ImportFileResult &result, ImportTotals &totals);
// The end of an import run: "Finished importing n Recipes." (n the table's
// total) with the run's counts, at level Warn when a recipe failed or was
// dropped, a file was damaged or the error log took entries (how many is
// said), at Error when the database undid a file or the total could not be
// read (the count then stays as it was); the recipe count; the list loaded
// again, after which the summary is shown once more. notImported: files a
// quick import left ticked, not tried, named in the summary.
void ReportImportTotals(const ImportTotals &totals, const QStringList &notImported = {});

enum class ImportStoreResult { Stored, Duplicate, Failed, Skipped };
// Stores RecipeRecord as a new recipe and empties it.
ImportStoreResult ImportRecipeFileSave(const QString &formatName);

// Opens the import progress window when no other window is open.
void ImportRecipesReport();
// "Reading file: " and the file's name, in window 5 or on the bar.
void ShowImportFileNames(const QString &path);

// Blanks, then CR, LF and CR again, then blanks, trimmed from both ends.
QString ImportCRLFSpaceTrim(const QString &text);

// Appends text to a field a reader builds from many lines or pieces. The
// field grows no further than a little past the longest field the store
// keeps: once it would, it becomes one ingredient entry whose item is
// replacement characters (U+FFFD) past that length, which no trimming or
// cleaning takes away, so the recipe is still refused as damaged, however
// much more the file holds for the field.
void AppendFieldText(QString &field, QStringView text);
// The same; a text appended to an empty field is shared, not copied.
void AppendFieldText(QString &field, const QString &text);
// Whether a field was cut so (AppendFieldText).
bool IsCutFieldText(const QString &field);

// "~" and "|" separate the parts and entries of the stored ingredient
// structure, so inside an ingredient's quantity, measure or item they
// become "-" and "/". No other field needs it.
QString ImportFieldText(const QString &text);

// A recipe as a warning or report names it: the first 200 characters of its
// title. A title runs up to the field limit and more; the bar and the error
// log need no hundred thousand characters to say which recipe it was.
QString TitleInWarning(const QString &title);

// How the warning that names an unfinished recipe ends: what the import
// rewrites when the recipe was not stored after all.
inline constexpr QLatin1StringView StoredAsReadEnding(", stored as read.");
// Hands an unfinished recipe to the store with its warning (which ends in
// StoredAsReadEnding), counting it as unfinished; the record is emptied.
void HandOverWithWarning(RecipeRecordType &record, const QString &which, const QString &warning,
                         const ImportRecipeSink &store, ImportReadReport &report);

// Counts a recipe that cannot be stored and says why, naming the line it
// began on: "without a title" when it has none, else "is incomplete".
void DropImportedRecipe(const RecipeRecordType &record, qsizetype startLine, ImportReadReport &report);
// Whether a recipe holds anything besides its title: a recipe cut short
// is kept only then.
bool HasMoreThanTitle(const RecipeRecordType &record);
// A recipe whose end line never came (the next start line or the end of
// the file came first): stored as read, with a warning, when it has a title
// and anything besides; dropped as incomplete otherwise.
void HandOverUnfinishedRecipe(RecipeRecordType &record, qsizetype startLine, const ImportRecipeSink &store,
                              ImportReadReport &report);
// What the line reader met in the whole file: one warning for its zero bytes.
void ReportLineReading(const TextLineReader &lines, ImportReadReport &report);
// Hands a finished recipe to the store, or drops it when it has no title;
// the record is emptied either way.
void HandOverImportedRecipe(RecipeRecordType &record, qsizetype startLine, const ImportRecipeSink &store,
                            ImportReadReport &report);

// An element or attribute name to compare with: its length known when
// compiling, where a plain u"" literal would be measured at every compare.
constexpr QStringView operator""_name(const char16_t *text, std::size_t length)
{
    return QStringView(text, qsizetype(length));
}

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

// A picture a recipe of an XML file carries, held until the recipe ends and
// then handed over with it; the import writes it only for a recipe that the
// database stores, and removes it again when the file is undone.
struct HeldPicture {
    QString name;
    QByteArray bytes;
    // Keeps a picture with a usable name and bytes; anything else is passed over.
    void Take(const QString &pictureName, QByteArray pictureBytes)
    {
        if (pictureName.isEmpty() || pictureBytes.isEmpty())
            return;
        name = pictureName;
        bytes = std::move(pictureBytes);
    }
    // Hands it over for a recipe with a title (through holdPicture, the name
    // into PictureName), then forgets it.
    void KeepFor(RecipeRecordType &record, const ImportReadReport &report)
    {
        if (!bytes.isEmpty() && report.holdPicture && !record.Title.trimmed().isEmpty())
            record.PictureName = report.holdPicture(name, bytes);
        name.clear();
        bytes.clear();
    }
};

// A line as the column cuts see it: each TAB expanded with blanks to the
// next multiple of 8 columns, other control characters dropped.
void CleanImportLine(QString &line);
// Runs a line-based reader (Line(text, number), End()) over every line of
// a file, each cleaned for the column cuts, then reports what the line
// reading met.
template <typename Reader>
void ReadImportLines(TextLineReader &lines, Reader &reader, ImportReadReport &report)
{
    QString l;
    while (lines.Next(l)) {
        CleanImportLine(l);
        reader.Line(l, lines.LineNumber());
    }
    reader.End();
    ReportLineReading(lines, report);
}

// A control character (TAB among them), which the column cuts never see as
// it stands.
inline bool IsImportControlCharacter(QChar c)
{
    return c.unicode() < 0x20 || c.unicode() == 0x7F;
}
inline bool NeedsImportLineCleaning(const QString &line)
{
    for (QChar c : line)
        if (IsImportControlCharacter(c))
            return true;
    return false;
}

// The vulgar fractions («¼ ½ ¾», «⅓ ⅔ ⅛» ...), which stand in quantities.
inline bool IsFractionCharacter(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= 0x00BC && u <= 0x00BE) || (u >= 0x2150 && u <= 0x215E) || u == 0x2189;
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

// What the XML readers share. Element texts as the formats carry them:
// entities already resolved by the parser, then XMLToText and the trimming
// of ImportCRLFSpaceTrim.
QString ImportXmlText(const QString &text);
// A direction text as instruction lines joined by line feeds: each line
// feed in it ends a line (never are two words joined without a break),
// each line cleaned as ImportXmlText cleans a text; the empty lines between
// paragraphs stay, those at the text's start and end go.
QString ImportXmlLines(const QString &text);
// A reader of an XML format: the parser's handler, told at the end how
// the parse ended.
class ImportXmlHandler : public XmlStreamHandler {
public:
    virtual void End(const XmlStreamResult &result) = 0;
    // No element's text or attribute value is held past what could still
    // become a field the store keeps (LongestImportedFieldText); a longer
    // one arrives as its start followed by more filler characters than a
    // field may hold, so the recipe it belongs to is skipped as damaged, as
    // one with an over-long field is, and the next recipe is read as usual.
    qint64 LongestValue(const QString &element) const override;
    QString TooLongValue(const QString &element, const QString &start) const override;

protected:
    // Ends the elements a fault left open inside the recipe being read,
    // innermost first, each with the text read up to the fault, so a file
    // cut inside a text keeps what stands before the cut. The recipe's own
    // element (the innermost one named recipe) and those around it stay for
    // End; an element named refused (a picture cut short, never kept) is
    // passed over with everything inside it, and an innermost element of
    // which nothing was read adds nothing.
    void EndCutOffElements(const XmlStreamResult &result, QStringView recipe, QStringView refused = {});
};
// Parses a file with a reader's handler (firstPiece as for ParseXmlStream),
// then says what the parse met: an empty file, dropped zero bytes, and a
// fault that cut the file short, with its line (also kept for the
// information bar); last the handler's End.
void ReadImportXml(XmlByteSource &source, ImportXmlHandler &reader, ImportReadReport &report,
                   const std::function<void(QByteArray &)> &firstPiece = {});
// The recipe a parse fault cut off: stored as read, with a warning and
// counted as unfinished, when it has a title and anything besides; counted
// as skipped otherwise. The record is emptied.
void HandOverCutOffRecipe(RecipeRecordType &record, int startLine, int faultLine, const ImportRecipeSink &store,
                          ImportReadReport &report);
// The longest element text or attribute value (in UTF-8 bytes) that the
// XML readers could still turn into a field the store keeps: a character
// of a field takes up to 6 bytes in a file («&quot;» inside the own
// format's doubly escaped text), with room for blanks and line ends around.
constexpr qint64 LongestImportedFieldText = 6 * qint64(MaximumFieldLength) + 64 * 1024;
// The largest picture an import keeps: what the picture decoders take.
constexpr qint64 LargestImportedPicture = 256LL * 1024 * 1024;
// The longest Base64 text such a picture is written as, with a line break
// every 76 characters, and some room for blanks.
constexpr qint64 LongestImportedPictureText = LargestImportedPicture / 3 * 4 / 76 * 78 + 64 * 1024;
// The bytes of a picture that a recipe of an XML file carries as Base64
// text; empty, with a warning naming the recipe, when the text is not
// Base64 (only its letters, "=" padding at the end of a line, white space)
// or the picture is larger than LargestImportedPicture (tooLong: the parser
// did not even keep its text).
QByteArray ImportedPictureBytes(QStringView text, bool tooLong, int line, const QString &title,
                                ImportReadReport &report);
// The plain file name a picture of a recipe is kept under: name (or the
// title when name is empty) with the characters file names avoid turned into
// blanks, then "." and the file type. "" when the type is not 1-10 letters
// or digits or the name would not be a plain file inside the pictures folder.
QString ImportPictureName(const QString &name, const QString &title, const QString &type);
// Appends IngredientEntry (quantity, measure, item) to the ingredients
// without building the entry on its own first.
void AppendIngredientEntry(QString &ingredients, QStringView quantity, QStringView measure, QStringView item);
// The same without the closing "|".
void AppendIngredientParts(QString &entry, QStringView quantity, QStringView measure, QStringView item);
// Writes a picture into PicturesDirectory under name; a name taken by a
// file with other bytes is not reused: the picture goes under the first free
// numbered name. The name used, or "" when it could not be written whole
// (nothing of it is left then); created says whether a new file was made.
QString SaveImportedPicture(const QString &name, const QByteArray &bytes, bool *created = nullptr);

// One Meal-Master ingredient column as quantity "~" measure "~" item, without
// the closing "|": quantity in columns 1-7, measure in 8-10, item from 12
// (from 11 when column 11 is not blank and column 10 is). The standard
// columns: the reader takes them only for a column they read whole.
QString ImportMealMasterIngredient(QStringView text);
// Whether ImportMealMasterIngredient keeps every character of the column:
// column 11 is blank, or column 10 is (a measure one letter wide).
bool FitsMealMasterStandardColumns(QStringView text);
// Where the amount at the start of an ingredient column ends (past its last
// character), and where it starts: digits, fractions and "./-," with single
// blanks inside («1 1/2-2 1/2»), holding a digit or fraction and followed by
// a blank or the end. 0 when the column starts with no amount.
qsizetype MealMasterAmountEnd(QStringView text, qsizetype *start = nullptr);
// One column read with an amount field amountWidth columns wide (7 is the
// standard), keeping every character: the measure in the three columns
// after the field, running on to the next blank when it fills them and the
// gap after them («2 tbsp butter»); the item after it. A line whose first
// character is "-" (a continuation) is all item.
QString ImportMealMasterIngredient(QStringView text, qsizetype amountWidth);

// One free-form Now You're Cooking ingredient line as quantity "~" measure
// "~" item, without the closing "|".
QString ImportNowYoureCookingIngredient(QStringView line);
