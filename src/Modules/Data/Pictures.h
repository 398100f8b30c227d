#pragma once
// Recipe pictures: attaching a picture file to the recipe form and viewing
// the selected recipe's picture in a window of its own. Picture files live
// in PicturesDirectory; a recipe stores only the bare file name.
#include <QString>

#include <functional>

// The Picture button of the recipe form: copies a chosen picture into the
// pictures folder and shows it in the form; the name goes into the form's
// hidden picture-name field and is stored when the form is saved. Only a
// plain file no larger than an imported picture may be is copied, and a
// copy that turns out to be no picture is removed again. The bar ends on
// the outcome: a refusal's Error, or the picture attached.
void PictureRecipeAdd();
// Opens the picture window on the picture of the selected recipe.
void PictureRecipeView();

// The name a picture file chosen at path is kept under in the pictures
// folder: the file-name part, with the characters that file names made from
// titles avoid replaced by blanks. "" when it cannot be a plain file inside
// the folder: empty, blank, "." or "..", or holding control characters.
QString AttachedPictureName(const QString &path);
// Whether a stored picture name names a plain file inside the pictures
// folder (no folder part, not "." or "..", no control characters).
bool IsPlainPictureName(const QString &name);
// The path of a stored picture name inside the pictures folder; "" when the
// name is not plain ("../", a folder, an absolute path from a database made
// elsewhere), so nothing outside the folder is ever read or written. Every
// path made from a picture name comes from here, or from IsPlainPictureName
// where the folder is another (the print page's, the transfer's source).
QString StoredPicturePath(const QString &name);
// The name a picture is kept under in the pictures folder: the plain name
// itself when that file is free or already holds the same picture
// (samePicture), otherwise the first free «name (n).ext». A free file is
// written by put. "" when put failed, no name was free or the name is not
// plain; a picture never replaces another one.
QString KeepPictureUnderFreeName(const QString &name, const std::function<bool(const QString &path)> &samePicture,
                                 const std::function<bool(const QString &path)> &put);
// The name in the pictures folder that holds the picture file at source,
// copied there under KeepPictureUnderFreeName's rule when needed; "" when the
// copy failed (nothing of it is left). created says whether a file was made.
QString KeepPictureFile(const QString &source, const QString &name, bool *created = nullptr);
