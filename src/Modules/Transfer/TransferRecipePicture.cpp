#include "Modules/Custom/Custom.h"
#include "Modules/Data/Pictures.h"
#include "Modules/Transfer/Transfer.h"
#include "SkilletBinder_MyDeclarations.h"
#include "Toolkit/Files.h"

QString TransferPicturesFolder(const QString &attachedFile)
{
    const QString folder = attachedFile.left(attachedFile.lastIndexOf(u'/') + 1);
    if (!folder.endsWith(QLatin1String("/Database/"), Qt::CaseInsensitive))
        return {};
    return folder.left(folder.size() - QLatin1String("Database/").size()) + "Pictures/";
}

QString TransferRecipePicture(const QString &attachedFile, const QString &name, QString &made, QString &leftOut)
{
    made.clear();
    leftOut.clear();
    if (name.isEmpty())
        return name;
    // Another person's file may name anything ("../../secret.txt"): such a
    // name would lead every later display and export out of the folder.
    if (!IsPlainPictureName(name)) {
        leftOut = "[" + name + "] is not a plain file name: it could lead outside the pictures folder";
        return {};
    }
    const QString folder = TransferPicturesFolder(attachedFile);
    if (folder.isEmpty() || GetPathSize(folder + name) < 0)
        return name; // nothing to copy: the name stays as it was stored
    // A link there may point anywhere (another user's files, a device): only
    // a file that is itself in that folder is copied.
    if (!IsPlainFile(folder + name)) {
        leftOut = "[" + name + "] is not a file of its own in " + folder;
        return {};
    }
    bool created = false;
    const QString kept = KeepPictureFile(folder + name, name, &created);
    if (kept.isEmpty()) {
        leftOut = "[" + name + "] could not be copied into " + PicturesDirectory;
        return {};
    }
    if (created)
        made = StoredPicturePath(kept);
    return kept;
}
