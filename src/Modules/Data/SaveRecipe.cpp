#include "Modules/Custom/Custom.h"
#include "Modules/Custom/SetListIconEditable.h"
#include "Modules/Data/Data.h"
#include "Modules/Database/Database.h"
#include "Modules/Generic/Generic.h"
#include "Modules/Import/Import.h"
#include "Modules/Utility/Utility.h"
#include "SkilletBinder_Constants.h"
#include "SkilletBinder_MyDeclarations.h"
#include "Toolkit/Database.h"
#include "Toolkit/Dialogs.h"
#include "Toolkit/Gadgets.h"
#include "Toolkit/Pictures.h"
#include "Toolkit/Text.h"

#include <QRegularExpression>

#include <optional>

namespace {

// The values go into the statements as bound parameters: no quoting, and
// nothing a user types can change the SQL.
const QString InsertRecipe =
    "INSERT INTO Recipes(Version, Owner, Title, Categories, Serves, Source, Ingredients, Instructions, "
    "PictureName, LastUpdate, Favourite, Deleted) VALUES(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, '0')";
const QString UpdateRecipe =
    "UPDATE Recipes SET Version=?, Owner=?, Title=?, Categories=?, Serves=?, Source=?, Ingredients=?, "
    "Instructions=?, PictureName=?, LastUpdate=?, Favourite=?, Deleted=?  Where Record = ?";

const QString SavedText =
    " to the database.\r\n\r\nYou can now find this record using the Find function to list it, edit it or delete it.";

// A field still showing what the form showed when it opened gives the
// stored text back unchanged; anything else is trimmed.
QString Field(int gadget)
{
    const QString text = GetGadgetText(gadget);
    for (const RecipeFormState::KeptField &k : RecipeForm.kept)
        if (k.gadget == gadget && k.shown == text)
            return k.stored;
    return TrimSpaces(text);
}

// The stored entry a row was shown from; none for a row added on the form.
std::optional<QString> StoredEntry(int row)
{
    const qint64 n = GetGadgetItemValue(FormIngredientList, row);
    if (n < 1 || n > RecipeForm.entries.size())
        return std::nullopt;
    return RecipeForm.entries[n - 1];
}

// quantity "~" measure "~" item "|" for every row, the last one too. A row
// left as it was shown keeps its stored entry byte for byte, and a cell left
// as it was shown its stored text. In a typed cell "~" and "|" would break
// the stored structure, so they become "-" and "/", as the import makes
// them, and the cell shows what is stored. *separatorsReplaced tells
// whether a cell had to change.
QString IngredientText(bool *separatorsReplaced)
{
    QString text;
    *separatorsReplaced = false;
    const int rows = CountGadgetItems(FormIngredientList);
    for (int row = 0; row < rows; ++row) {
        const std::optional<QString> stored = StoredEntry(row);
        const QStringList shown = IngredientCells(stored.value_or(QString()));
        QStringList cells;
        for (int column = 1; column <= 3; ++column) {
            const QString typed = GetGadgetItemText(FormIngredientList, row, column);
            if (stored && typed == shown[column - 1]) {
                cells << typed;
                continue;
            }
            const QString clean = ImportFieldText(typed);
            if (clean != typed) {
                SetGadgetItemText(FormIngredientList, row, clean, column);
                *separatorsReplaced = true;
            }
            cells << TrimSpaces(clean);
        }
        text += (stored && cells == shown ? *stored : cells.join(u'~')) + "|";
    }
    return text + RecipeForm.ingredientTail;
}

bool IsDayMonthYear(const QString &date)
{
    static const QRegularExpression form("^\\d{1,2}/\\d{1,2}/\\d{4}$");
    return form.match(date).hasMatch();
}

// The date to store, or none when the field shows a typed date that is not
// day/month/year. A date shown as it was stored goes back as it was.
std::optional<QString> DateToStore(const QString &text)
{
    for (const RecipeFormState::KeptField &k : RecipeForm.kept)
        if (k.gadget == FormLastUpdateField && k.shown == text)
            return k.stored;
    const QString shown = TrimSpaces(text);
    if (shown.isEmpty() || IsDayMonthYear(shown))
        return IsoDate(shown, "Reverse");
    return std::nullopt;
}

ObjectNumber FavouriteIcon(const QString &favourite)
{
    return GetImageHandle(favourite == QLatin1String("1") ? FavouriteRecipeIcon : NormalRecipeIcon);
}

void ReportFailed()
{
    if (IsDuplicateError()) {
        SetInfoBarArea("Headings", "Error", DuplicateRecipeMessage(), "SaveRecipe()");
        return;
    }
    SetInfoBarArea("Headings", "Error", "The database query failed. " + GetDatabaseError(), "SaveRecipe()");
}

// Whether the Recipes table refuses a second recipe of the same title alone.
bool TitlesAreUnique()
{
    if (!RunDatabaseQuery(RecipeDatabase, "SELECT sql FROM sqlite_master WHERE type = 'table' AND name = 'Recipes'"))
        return false;
    QString sql;
    if (FetchNextRow(RecipeDatabase))
        sql = GetColumnText(RecipeDatabase, 0);
    EndDatabaseQuery(RecipeDatabase);
    return sql.remove(u' ').contains("UNIQUE(Title)", Qt::CaseInsensitive);
}

// The list row of the edited recipe: the row it had when the form opened,
// unless a load has refilled the list since; -1 when it is not listed.
int EditedRow()
{
    const int line = RecipeForm.line;
    if (line >= 0 && line < CountGadgetItems(RecipeList)
        && GetGadgetItemText(RecipeList, line, RecordColumn) == RecipeForm.record)
        return line;
    const int rows = CountGadgetItems(RecipeList);
    for (int row = 0; row < rows; ++row)
        if (GetGadgetItemText(RecipeList, row, RecordColumn) == RecipeForm.record)
            return row;
    return -1;
}

// The count on the bar goes up with the row appended to the list. A count
// that claims no number (none could be read) stays as it is.
void CountAppendedRow()
{
    const QString number = GetGadgetText(InfoBarCountLabel).section(u' ', 0, 0);
    bool ok = false;
    const qint64 n = number.toLongLong(&ok);
    if (ok && n >= 0 && number == QString::number(n))
        SetInfoBarArea("Recipes", "", QString::number(n + 1), "");
}

} // namespace

QString DuplicateRecipeMessage()
{
    if (TitlesAreUnique())
        return "A recipe with this title is already in the collection; since the recipes were cleared out, "
               "no two recipes may have the same title.";
    return "This recipe is already in the collection: another recipe has the same title, categories, "
           "ingredients and instructions.";
}

void SaveRecipe()
{
    CommitOpenCellEdit(FormIngredientList);
    bool separatorsReplaced = false;

    const QString version = Field(FormVersionField);
    const QString owner = Field(FormOwnerField);
    // A title is one line, whatever was pasted into the field or stored by
    // an older version; otherwise an untouched title goes back as it was.
    QString title = Field(FormTitleField);
    if (OneLineText(title) != title)
        title = TrimSpaces(OneLineText(title));
    const QString categories = Field(FormCategoriesField);
    const QString serves = Field(FormServesField);
    const QString source = Field(FormSourceField);
    const QString ingredients = IngredientText(&separatorsReplaced);
    const QString instructions = Field(FormInstructionsEditor);
    const QString pictureName = Field(FormPictureName);
    const QString shownDate = GetGadgetText(FormLastUpdateField);
    const QString favourite = QString::number(GetGadgetState(FormFavouriteBox));

    if (TrimSpaces(title).isEmpty()) {
        SetInfoBarArea("Headings", "Warn", "Not allowed to save a recipe without a title!!", "");
        return;
    }
    const std::optional<QString> lastUpdate = DateToStore(shownDate);
    if (!lastUpdate) {
        SetInfoBarArea("Headings", "Warn",
                       "The last update date \"" + TrimSpaces(shownDate)
                           + "\" is not a day/month/year date, e.g. 24/02/2013.",
                       "");
        return;
    }
    QStringList values = {version, owner,        title,       categories, serves,    source,
                          ingredients, instructions, pictureName, *lastUpdate, favourite};
    if (const QString field = TooLongField(values); !field.isEmpty()) {
        SetInfoBarArea("Headings", "Warn",
                       "The " + field + " of this recipe is longer than " + FormatInteger(MaximumFieldLength) +
                           " characters: shorten it to save the recipe.",
                       "");
        return;
    }

    QString confirmation;
    if (!RecipeForm.editing) {
        // A refused INSERT (a duplicate too) keeps the form and its text.
        if (!RunDatabaseUpdateWithValues(RecipeDatabase, InsertRecipe, values)) {
            ReportFailed();
            return;
        }
        const QString id = DatabaseLastInsertRowId();
        if (id.isEmpty()) {
            SetInfoBarArea("Headings", "Error",
                           "Database failed to be updated so we didn't get a new record number.", "SaveRecipe()");
        } else {
            // Appended, not sorted in; closing the form selects it.
            const int n = CountGadgetItems(RecipeList);
            AddRecipeListRow(RecipeList, RepQuote(title), favourite, "0", id);
            CountAppendedRow();
            CurrentLine = n;
            if (MessageSave == 1)
                ShowMessageBox("New recipe: " + id, "Added " + title + SavedText, MessageBoxIconInformation);
            confirmation = "New record: " + id + ", Added " + title + " to the database.";
            SetInfoBarArea("Headings", "Info", confirmation, "");
        }
    } else {
        values << QString::number(RecipeForm.deleted) << RecipeForm.record;
        if (!RunDatabaseUpdateWithValues(RecipeDatabase, UpdateRecipe, values)) {
            ReportFailed();
            return;
        }
        // The row's hidden cells and item value stay as they are.
        const int row = EditedRow();
        if (row >= 0) {
            SetGadgetItemText(RecipeList, row, title, 0);
            SetGadgetItemImage(RecipeList, row, FavouriteIcon(favourite));
            SetGadgetItemColour(RecipeList, row, ColourKindBackground, NextRecipeRowColour());
            CurrentLine = row;
        }
        if (MessageSave == 1)
            ShowMessageBox("Changed recipe: " + RecipeForm.record, "Added " + title + SavedText,
                           MessageBoxIconInformation);
        confirmation = "Old record: " + RecipeForm.record + ", " + title + " has been saved To the database.";
        SetInfoBarArea("Headings", "Info", confirmation, "");
    }

    const int editedRow = RecipeForm.editing ? EditedRow() : -1;
    CloseMyWindow(RecipeFormWindow);
    // The same row selected again reports no change: show the saved recipe.
    if (editedRow >= 0 && GetGadgetState(RecipeList) == editedRow)
        DisplayRecipe();
    // Posted, so neither the close nor the recipe shown after it hides the
    // confirmation.
    if (!confirmation.isEmpty())
        PostInfoBarReport("Info", confirmation);
    // Posted, so the recipe shown again after the close does not hide it.
    if (separatorsReplaced)
        PostInfoBarReport("Warn",
                          "\"~\" and \"|\" are not allowed in ingredient lines; they were saved as \"-\" and \"/\".");
}
