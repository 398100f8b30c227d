#include "Modules/Database/Database.h"

#include "Modules/Export/Export.h"
#include "SkilletBinder_MyDeclarations.h"
#include "Toolkit/Files.h"
#include "Toolkit/Text.h"

int BackupSettings(const QString &file, const QString &query, const QString &root, const QString &item)
{
    QString path = file;
    if (MakeLowerCase(GetExtensionPart(path)) != "sbxml")
        path += ".sbxml";
    OwnXmlShape shape;
    shape.root = root;
    shape.item = item;
    shape.recipeValues = false;
    shape.database = MasterDatabase;
    shape.module = "BackupSettings()";
    return ExportSkilletBinderFile(path, query, shape) < 0 ? 0 : 1;
}
