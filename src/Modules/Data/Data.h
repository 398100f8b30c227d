#pragma once
// The recipe form (window 2): adding and editing a recipe by hand, and
// saving it.
#include <QString>
#include <QtGlobal>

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
// Capitalises every word of an edit field while it is typed in; nothing
// changes while text is selected.
void StringFirstLetterUpperCase(int gadget);

// What the open form works on, kept from the moment it opened: a window
// opened over the form must not change whether Save adds or updates, nor
// which record and list row it writes.
struct RecipeFormState {
    bool editing = false;
    QString record;  // the edited recipe's number
    int line = -1;   // its row in the recipe list when the form opened
    qint64 deleted = 0;
};
extern RecipeFormState RecipeForm;

// The steps AddRecipe and EditRecipe share once window 2 is built: the
// secondary-window state under the title, editable ingredient cells,
// today's date.
void PrepareRecipeForm(const QString &title);
