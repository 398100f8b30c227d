#include "Modules/Custom/Custom.h"
#include "Modules/Data/Pictures.h"
#include "Modules/Import/Import.h"
#include "SkilletBinder_Constants.h"
#include "SkilletBinder_MyDeclarations.h"
#include "Toolkit/Dialogs.h"
#include "Toolkit/Files.h"
#include "Toolkit/Gadgets.h"
#include "Toolkit/Pictures.h"
#include "Toolkit/Text.h"

#include <QByteArray>

#include <cstring>

namespace {

const char *const PicturePattern = "Jpeg (*.jpg *.jpeg *.jfif)|*.jpg;*.jpeg;*.jfif|Bitmap (*.bmp)|*.bmp|Targa "
                                   "(*.tga)|*.tga|Tiff (*.tif)|*.tif|Png (*.png)|*.png|Icon (*.ico)|*.ico|All "
                                   "files (*.*)|*.*";

// Numbered names tried before giving up on a free one.
constexpr int MaxNameTries = 10000;

void Report(const QString &message)
{
    SetInfoBarArea("Headings", "Error", message, "PictureRecipeAdd()");
}

bool SameFileBytes(const QString &a, const QString &b)
{
    const qint64 size = GetPathSize(a);
    if (size < 0 || GetPathSize(b) != size)
        return false;
    const ObjectNumber fa = OpenFileToRead(NewObjectNumber, a);
    const ObjectNumber fb = fa ? OpenFileToRead(NewObjectNumber, b) : 0;
    bool same = fa && fb;
    QByteArray ba(64 * 1024, Qt::Uninitialized);
    QByteArray bb(64 * 1024, Qt::Uninitialized);
    for (qint64 left = size; same && left > 0;) {
        const qint64 n = ReadFileData(fa, ba.data(), qMin<qint64>(left, ba.size()));
        same = n > 0 && ReadFileData(fb, bb.data(), n) == n && memcmp(ba.constData(), bb.constData(), size_t(n)) == 0;
        left -= n;
    }
    if (fa)
        CloseFile(fa);
    if (fb)
        CloseFile(fb);
    return same;
}

// «cake.jpg» → «cake (2).jpg»; a leading dot is part of the name.
QString NumberedName(const QString &name, int n)
{
    const qsizetype dot = name.lastIndexOf(u'.');
    const QString suffix = QString(" (%1)").arg(n);
    if (dot <= 0)
        return name + suffix;
    return name.left(dot) + suffix + name.mid(dot);
}

} // namespace

QString KeepPictureUnderFreeName(const QString &name, const std::function<bool(const QString &path)> &samePicture,
                                 const std::function<bool(const QString &path)> &put)
{
    for (int n = 1; n <= MaxNameTries; ++n) {
        const QString candidate = n == 1 ? name : NumberedName(name, n);
        const QString path = StoredPicturePath(candidate);
        if (path.isEmpty())
            return {};
        if (GetPathSize(path) == -1)
            return put(path) ? candidate : QString();
        if (samePicture(path))
            return candidate;
    }
    return {};
}

QString KeepPictureFile(const QString &source, const QString &name, bool *created)
{
    if (created)
        *created = false;
    return KeepPictureUnderFreeName(
        name, [&](const QString &target) { return SameFileBytes(source, target); },
        [&](const QString &target) {
            const bool copied = CopyFileOver(source, target);
            if (created)
                *created = copied;
            return copied;
        });
}

bool IsPlainPictureName(const QString &name)
{
    if (name.trimmed().isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return false;
    for (const QChar c : name) {
        if (c == u'/' || c == u'\\' || c.category() == QChar::Other_Control)
            return false;
    }
    return true;
}

QString StoredPicturePath(const QString &name)
{
    return IsPlainPictureName(name) ? PicturesDirectory + name : QString();
}

QString AttachedPictureName(const QString &path)
{
    QString name = GetFileNamePart(path);
    for (const QChar c : BadFileCharacters)
        name.replace(c, u' ');
    return IsPlainPictureName(name) ? name : QString();
}

void PictureRecipeAdd()
{
    const QString path = ChooseFileToOpen("Select picture to attach", QString(), PicturePattern, 0);
    if (path.isEmpty())
        return;

    // The stored name never leads out of the pictures folder.
    const QString chosenName = AttachedPictureName(path);
    if (!chosenName.isEmpty() && GetPathSize(path) != -1) {
        // Only a plain file that the decoders would take is copied: a pipe
        // would wait for good, a device fill the disk, and a picture over
        // the limit is never shown.
        QString why = WhyFileCannotBeRead(path);
        if (why.isEmpty() && GetPathSize(path) > LargestImportedPicture)
            why = "It is " + FormatInteger(GetPathSize(path)) + " bytes, more than a picture may have (" +
                  FormatInteger(LargestImportedPicture) + ")";
        if (!why.isEmpty()) {
            Report("Selected recipe picture wasn't copied so cannot be loaded: " + path + ". " + why + ".");
            return;
        }
    }
    bool created = false;
    const QString name = chosenName.isEmpty() ? QString() : KeepPictureFile(path, chosenName, &created);
    if (name.isEmpty()) {
        Report("Selected recipe picture wasn't copied so cannot be loaded.");
        return;
    }

    // A copy that is shown nowhere is not kept: nothing would ever name it.
    const QString kept = StoredPicturePath(name);
    const auto dropCopy = [&] {
        if (created)
            DeleteFilePath(kept);
    };
    if (!LoadImageFile(EditPicture, kept)) {
        dropCopy();
        Report("Selected picture was missing or damaged and unloadable.");
        return;
    }
    if (!ScaleImageWithMode(EditPicture, PictureEditWidth, PictureEditHeight, 0)) {
        dropCopy();
        Report("Selected picture couuld not be resized to the required window.");
        return;
    }
    SetGadgetState(FormPicture, GetImageHandle(EditPicture));
    SetGadgetText(FormPictureName, name);
    // The bar ends on this outcome, not on an earlier refusal.
    SetInfoBarArea("Headings", "Info", "Picture: " + name + " attached to the recipe.", "");
}
