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

QString TransferRecipePicture(const QString &attachedFile, const QString &name, const QString &title, QString &made)
{
    made.clear();
    const QString folder = TransferPicturesFolder(attachedFile);
    if (folder.isEmpty() || !IsPlainPictureName(name) || GetPathSize(folder + name) < 0)
        return name; // nothing to copy: the name stays as it was stored
    bool created = false;
    const QString kept = KeepPictureFile(folder + name, name, &created);
    if (kept.isEmpty()) {
        SetInfoBarArea("Headings", "Error",
                       "Picture [" + name + "] of recipe [" + title +
                           "] could not be copied; the recipe is copied without it.",
                       "TransferRecipesNow()");
        return {};
    }
    if (created)
        made = PicturesDirectory + kept;
    return kept;
}
