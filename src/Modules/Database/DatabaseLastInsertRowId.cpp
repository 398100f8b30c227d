#include "Modules/Database/Database.h"

#include "SkilletBinder_MyDeclarations.h"
#include "Toolkit/Database.h"

QString DatabaseLastInsertRowId()
{
    // The same value "SELECT last_insert_rowid()" gives, without preparing
    // a statement for every stored recipe of an import.
    return GetLastInsertRowId(RecipeDatabase);
}
