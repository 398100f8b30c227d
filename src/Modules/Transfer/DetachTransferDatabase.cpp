#include "Modules/Transfer/Transfer.h"
#include "Modules/Utility/Utility.h"
#include "SkilletBinder_Constants.h"
#include "SkilletBinder_MyDeclarations.h"
#include "Toolkit/Database.h"
#include "Toolkit/Dialogs.h"
#include "Toolkit/Files.h"
#include "Toolkit/Gadgets.h"
#include "Toolkit/Windows.h"

void DetachTransferDatabase()
{
    if (RecipeDatabase == 0) {
        ShowMessageBox("System database error", "The system database isn't open, cannot detach foreign database.",
                       0);
        return;
    }
    if (TransferDatabaseFile.isEmpty())
        return;
    const QString name = GetFileNamePart(TransferDatabaseFile);
    WaitForRecipeListLoad();
    if (!RunDatabaseUpdate(RecipeDatabase, "DETACH RemoteDatabase")) {
        SetWindowTitle(TransferWindow,
                       TransferWindowTitle + ", Attached database:  [" + name + "]  could not be detached.");
        return;
    }
    SetWindowTitle(TransferWindow, TransferWindowTitle + ", Attached database:  [" + name + "]  has been detached.");
    TransferDatabaseFile.clear();
    ClearGadgetItems(TransferList);
    ClearTransferFormRecipeData();
}

void DropTransferAttachment(ObjectNumber connection)
{
    if (TransferDatabaseFile.isEmpty())
        return;
    // The connection may stay open as the program's own database.
    RunDatabaseUpdate(connection, "DETACH RemoteDatabase");
    TransferDatabaseFile.clear();
}
