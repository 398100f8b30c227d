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

// What a command on the selected recipe says on the information bar when it
// cannot go on; each command has its own texts.
struct SelectedRecipeWarnings {
    // "" when no selected row is reported as a row without a record number.
    QString noLine = QStringLiteral("There was no current line selected.");
    // "" when a deleted recipe is taken as well.
    QString deleted;
    QString noRecord = QStringLiteral("There was no record number found on the current line.");
    QString noRecordLevel = QStringLiteral("Warn");
};
// The record number of the recipe list's selected row; line receives the
// row (-1 when none is selected) in any case. "" after the warning.
QString SelectedRecipeRecord(int *line, const SelectedRecipeWarnings &warnings = {});
