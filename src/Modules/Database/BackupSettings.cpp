#include "Modules/Database/Database.h"

#include "Modules/Custom/Custom.h"
#include "Modules/Export/Export.h"
#include "SkilletBinder_MyDeclarations.h"
#include "Toolkit/Files.h"
#include "Toolkit/Text.h"
#include "Toolkit/Xml.h"

#include <utility>

namespace {

// The file of a table without rows: its root element alone, so a file left
// by an earlier backup never stays beside this one as if it were current.
bool WriteEmptyFile(const QString &path, const QString &root)
{
    XmlFileWriter writer(path);
    if (writer.Open()) {
        writer.StartElement(root);
        if (writer.Commit())
            return true;
    }
    SetInfoBarArea("Headings", "Error", "The file could not be written: " + path, "BackupSettings()");
    return false;
}

} // namespace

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
    if (rows == 0)
        return WriteEmptyFile(path, root) ? 1 : 0;
    return rows < 0 ? 0 : 1;
}
