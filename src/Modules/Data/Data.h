#pragma once
// The recipe form (window 2): adding and editing a recipe by hand, and
// saving it.
#include <QList>
#include <QString>
#include <QStringList>
#include <QtGlobal>

// What a save refused as a duplicate tells the user, by the rule of the
// Recipes table: title, categories, ingredients and instructions together,
// or the title alone in a table rebuilt by clearing the recipes out.
QString DuplicateRecipeMessage();

// Opens the form empty for a new recipe.
void AddRecipe();
// Opens the form filled from the recipe selected in the recipe list.
void EditRecipe();
// Stores what the form shows (a new row or over the edited one), brings the
// recipe list up to date and closes the form. A refused or failed save
// keeps the form open with everything typed.
void SaveRecipe();
// Keeps the title's icon in step with the favourite box.
void ChangeDataFavouriteState();

// What the open form works on, kept from the moment it opened: a window
// opened over the form must not change whether Save adds or updates, nor
// which record and list row it writes.
struct RecipeFormState {
    bool editing = false;
    QString record;  // the edited recipe's number
    int line = -1;   // its row in the recipe list when the form opened
    qint64 deleted = 0;

    // A field's stored text and what the form showed of it: a field left as
    // it was shown saves the stored text back byte for byte, even where the
    // form would trim it or could not read it (a date of another form).
    struct KeptField {
        int gadget;
        QString shown;
        QString stored;
    };
    QList<KeptField> kept;
    // The stored ingredient entries (without their "|"); a list row shown
    // from entry i has item value i + 1, a row added on the form 0.
    QStringList entries;
    // Stored text after the last "|", which no row shows.
    QString ingredientTail;
};
extern RecipeFormState RecipeForm;

// The quantity, measure and item cells of a stored ingredient entry; the
// item cell holds everything after the second "~", so no field is hidden.
QStringList IngredientCells(const QString &entry);

// The steps AddRecipe and EditRecipe share once window 2 is built: the
// secondary-window state under the title, editable ingredient cells,
// today's date.
void PrepareRecipeForm(const QString &title);
