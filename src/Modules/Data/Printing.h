#pragma once
// The print page of a recipe and the print window (7).
#include <QString>
#include <QStringList>

// The lines of the print page for the thirteen columns of a recipe's row
// (as stored). picturesDirectory and currentDirectory end in "/". Recipe
// texts are HTML-escaped: the page shows them as typed. The picture is the
// recipe's file in picturesDirectory (a name leading out of it is refused),
// or currentDirectory's "MissingPrintPicture.jpg" for a recipe without one;
// when that file is not there the page says so in words.
QStringList RecipePrintPage(const QStringList &columns, const QString &picturesDirectory,
                            const QString &currentDirectory);

// Writes the selected recipe's page to RecipePrintFile and shows it in
// window 7.
void PrintRecipe();
// Print through the system's print dialog, or show the print preview, of
// the page window 7 shows; nothing before a page is loaded.
void PrintSelectedRecipe();
void PreviewSelectedRecipe();
