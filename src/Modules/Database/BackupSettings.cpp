#include "Modules/Database/Database.h"

#include "Modules/Export/Export.h"
#include "SkilletBinder_MyDeclarations.h"
#include "Toolkit/Files.h"
#include "Toolkit/Text.h"

#include <utility>

int BackupSettings(const QString &file, const QString &query, const QString &root, const QString &item)
{
    QString path = file;
    if (MakeLowerCase(GetExtensionPart(path)) != "sbxml")
        path += ".sbxml";
    // The settings and the dictionary are the program's own, also while
    // another recipe file is open. The rows writer reads RecipeDatabase, so
    // it points at the program's own database for this call; nothing else
    // runs meanwhile, and a running load keeps the number it started with.
    const ObjectNumber recipes = std::exchange(RecipeDatabase, MasterDatabase);
    const int rows = ExportRowsToXmlFile(path, query, root, item, XmlRowValues::Plain, "BackupSettings()");
    RecipeDatabase = recipes;
    return rows < 0 ? 0 : 1;
}
