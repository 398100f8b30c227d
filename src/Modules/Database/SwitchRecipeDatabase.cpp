#include "Modules/Database/Database.h"

#include "Modules/Transfer/Transfer.h"
#include "Modules/Utility/Utility.h"
#include "SkilletBinder_MyDeclarations.h"
#include "Toolkit/Database.h"
#include "Toolkit/Files.h"

bool SwitchRecipeDatabase(const QString &file, bool master, QString &why)
{
    // Only a plain file is opened: on a pipe the database's first read
    // would wait for good, and a device is no database.
    if (GetPathSize(file) != -1) {
        why = WhyFileCannotBeRead(file);
        if (!why.isEmpty())
            return false;
    }
    const ObjectNumber connection = OpenDatabaseFile(NewObjectNumber, file, "", "");
    if (!connection) {
        why = GetDatabaseError();
        return false;
    }
    if (!IsRecipeTable(connection, "main", why)) {
        CloseDatabase(connection);
        return false;
    }
    // A running load holds the old connection: it ends before that closes.
    WaitForRecipeListLoad();
    const ObjectNumber oldRecipes = RecipeDatabase;
    // The transfer's file was attached to the connection being replaced.
    DropTransferAttachment(oldRecipes);
    const ObjectNumber oldMaster = MasterDatabase;
    RecipeDatabase = connection;
    if (master)
        MasterDatabase = connection;
    if (oldRecipes && oldRecipes != MasterDatabase)
        CloseDatabase(oldRecipes);
    if (master && oldMaster && oldMaster != oldRecipes)
        CloseDatabase(oldMaster);
    return true;
}
