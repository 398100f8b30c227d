#pragma once
// Recipes from another recipe file: the file attached to the open
// connection as RemoteDatabase, its recipes listed and shown in window 13,
// and the ticked ones copied into the open database.
#include "Toolkit/Objects.h"

#include <QString>
#include <QtGlobal>

// Opens window 13, empty, with the search type on its first row.
void TransferRecipes();
// Open: attaches a file the user chooses (only one that exists and holds a
// Recipes table) and lists its recipes.
void AttachTransferDatabase();
// Close: detaches the attached file and empties the window.
void DetachTransferDatabase();
// Lists the attached recipes by the window's search type and title text.
void FindTransferRecipes();
// Shows the recipe of the transfer list's selected row.
void DisplayTransferRecipe();
// Empties the recipe display of window 13.
void ClearTransferFormRecipeData();
// Tag all: turns every tick over (a ticked row loses its tick, selected or
// not; every other row gets one) and leaves no row selected.
void SelectAllTransferRecipes();
// Transfer: copies every ticked recipe into the open database.
void TransferRecipesNow();

// The open connection is being replaced: its attachment goes, and the
// transfer forgets the file.
void DropTransferAttachment(ObjectNumber connection);

// The listing statement for a search type, the title text as typed, the
// display mode and the list-size options.
QString TransferListQuery(const QString &searchType, const QString &searchText, qint64 displayMode,
                          qint64 queryReturnLimit, qint64 queryReturnSize);

// What one transfer did.
struct TransferTotals {
    int copied = 0;
    int duplicates = 0;
    int vanished = 0; // no longer in the attached file
    int failed = 0;
    int withoutPicture = 0; // copied, but their pictures were not
};
// A copied recipe keeps its picture: the Pictures/ folder of the attached
// file's program folder (the folder above its "Database" folder; "" for a
// file elsewhere), and the name a copied recipe stores for its picture
// name: the file found there copied into PicturesDirectory under the
// free-name rule, made naming a file the copy created (to be removed when
// the recipe is not stored). Without a file to copy the name stays as it
// was. Only a regular file in that folder is copied, never what a link
// there points to: otherwise, or when the copy fails, the recipe goes
// without its picture ("") and leftOut says why. So does a name that is
// not a plain file name ("../../secret.txt", an absolute path): it is
// never kept to be followed later.
QString TransferPicturesFolder(const QString &attachedFile);
QString TransferRecipePicture(const QString &attachedFile, const QString &name, QString &made, QString &leftOut);

// The one-line report of a transfer.
QString TransferReport(const TransferTotals &totals);
