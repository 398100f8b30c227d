#include "Modules/Custom/Custom.h"
#include "Modules/Database/Database.h"
#include "Modules/Transfer/Transfer.h"
#include "Modules/Utility/Utility.h"
#include "SkilletBinder_Constants.h"
#include "SkilletBinder_MyDeclarations.h"
#include "Toolkit/Database.h"
#include "Toolkit/Dialogs.h"
#include "Toolkit/Files.h"
#include "Toolkit/Windows.h"

namespace {

const QString InUse = "it is the database in use";

// The file the open connection works on, as the database names it.
QString DatabaseInUse()
{
    QString file;
    if (RunDatabaseQuery(RecipeDatabase, "PRAGMA database_list")) {
        while (FetchNextRow(RecipeDatabase))
            if (GetColumnText(RecipeDatabase, 1) == u"main")
                file = GetColumnText(RecipeDatabase, 2);
        EndDatabaseQuery(RecipeDatabase);
    }
    return file;
}

// Attaches the file as RemoteDatabase; why says what was wrong when not.
bool Attach(const QString &path, QString &why)
{
    // ATTACH makes an empty database of a name that is not there.
    const qint64 size = GetPathSize(path);
    if (size == -1) {
        why = "there is no such file";
        return false;
    }
    if (size == -2) {
        why = "it is a folder";
        return false;
    }
    // A pipe would keep the database's first read waiting for good, and a
    // device is no database.
    if (const QString notAFile = WhyFileCannotBeRead(path); !notAFile.isEmpty()) {
        why = notAFile.left(1).toLower() + notAFile.mid(1);
        return false;
    }
    // A load still running holds the connection.
    WaitForRecipeListLoad();
    // The database in use attached to itself would wait on its own lock at
    // the first copy; known by its identity, so no link or other spelling
    // of its path gets past.
    if (IsSameFile(GetFileIdentity(path), GetFileIdentity(DatabaseInUse()))) {
        why = InUse;
        return false;
    }
    if (!RunDatabaseUpdateWithValues(RecipeDatabase, "ATTACH ? AS RemoteDatabase", {path})) {
        why = GetDatabaseError();
        return false;
    }
    // Only a recipe file of this program can be listed and copied from.
    if (!IsRecipeTable(RecipeDatabase, "RemoteDatabase", why)) {
        RunDatabaseUpdate(RecipeDatabase, "DETACH RemoteDatabase");
        return false;
    }
    return true;
}

} // namespace

void AttachTransferDatabase()
{
    if (RecipeDatabase == 0) {
        ShowMessageBox("System database error", "The system database isn't open, cannot attach foreign database.",
                       0);
        return;
    }
    // One database at a time: the user detaches first.
    if (!TransferDatabaseFile.isEmpty())
        return;
    const QString path =
        ChooseFileToOpen("Attach database from", DatabaseDirectory, "Sqlite database (*.sqlite)|*.sqlite", 0);
    const QString name = GetFileNamePart(path);
    if (path.isEmpty())
        return;

    QString why;
    if (!Attach(path, why)) {
        // Forgotten, so Open can be tried again with another file.
        SetWindowTitle(TransferWindow, TransferWindowTitle + ", Could not attach:  [" + name + "]  as second database" +
                                           (why == InUse ? ": " + why + "." : QString(".")));
        SetInfoBarArea("Headings", "Error", "Could not attach: " + path + " (" + why + ").",
                       "AttachTransferDatabase()");
        return;
    }
    TransferDatabaseFile = path;
    SetWindowTitle(TransferWindow, TransferWindowTitle + ", Attached database:  [" + name + "]  as second database.");
    FindTransferRecipes();
}
