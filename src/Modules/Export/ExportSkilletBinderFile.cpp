// TEMPORARY STUB: the rows writer of the own XML files is being written on
// another branch; this stand-in writes only the backups' plain shape and is
// dropped when that branch is merged.
#include "Modules/Export/Export.h"

#include "Modules/Custom/Custom.h"
#include "Modules/Generic/Generic.h"
#include "SkilletBinder_MyDeclarations.h"
#include "Toolkit/Database.h"
#include "Toolkit/Xml.h"

int ExportSkilletBinderFile(const QString &filePath, const QString &query, const OwnXmlShape &shape)
{
    if (shape.recipeValues) {
        SetInfoBarArea("Headings", "Error", "Recipe files cannot be written yet.", shape.module);
        return -1;
    }
    const ObjectNumber database = shape.database ? shape.database : RecipeDatabase;
    if (!RunDatabaseQuery(database, query)) {
        SetInfoBarArea("Headings", "Error", "The database query failed. " + GetDatabaseError(), shape.module);
        return -1;
    }
    ObjectNumber tree = 0;
    XmlNode *root = nullptr;
    int rows = 0;
    while (FetchNextRow(database)) {
        if (!tree) {
            tree = CreateXmlTree(NewObjectNumber);
            root = AppendXmlElement(GetXmlRootNode(tree));
            SetXmlNodeName(root, shape.root);
        }
        XmlNode *item = AppendXmlElement(root);
        SetXmlNodeName(item, shape.item);
        const int columns = CountResultColumns(database);
        for (int i = 0; i < columns; ++i) {
            XmlNode *field = AppendXmlElement(item);
            SetXmlNodeName(field, GetResultColumnName(database, i));
            SetXmlNodeText(field, KillQuote(GetColumnText(database, i)));
        }
        ++rows;
    }
    const QString readError = GetDatabaseError();
    EndDatabaseQuery(database);
    if (!readError.isEmpty()) {
        if (tree)
            FreeXmlTree(tree);
        SetInfoBarArea("Headings", "Error", "The database query failed. " + readError, shape.module);
        return -1;
    }
    if (!tree)
        return 0;
    FormatXmlTree(tree, XmlReFormat);
    const int saved = SaveXmlTree(tree, filePath);
    FreeXmlTree(tree);
    if (!saved) {
        SetInfoBarArea("Headings", "Error", "Could not write the file " + filePath + ".", shape.module);
        return -1;
    }
    return rows;
}
