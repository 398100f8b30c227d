#pragma once
// Commands that act at once on the recipe selected in the main window's
// recipe list: copy, delete or recover, mark as favourite, find and print.
#include <QString>
#include <QStringList>

// The clipboard text of one recipe from the thirteen columns of its row
// (as stored: quotes doubled, the date as year-month-day); every line ends
// in CR LF.
QString RecipeCopyText(const QStringList &columns);

// Puts the selected recipe on the clipboard as labelled plain text.
void CopyRecipe();
// Marks the selected recipe deleted, or recovers a deleted one.
void DeleteRecipe();
// Flips the selected recipe's favourite mark.
void MarkFavouriteRecipe();
