// TEMPORARY STUB: the own-XML writers are being written on another branch;
// this stand-in writes only the plain rows the backups need and is dropped
// when that branch is merged.
#include "Modules/Export/Export.h"

#include "Modules/Custom/Custom.h"
#include "Modules/Generic/Generic.h"
#include "SkilletBinder_MyDeclarations.h"
#include "Toolkit/Database.h"
#include "Toolkit/Files.h"
#include "Toolkit/Xml.h"

int ExportRowsToXmlFile(const QString &filePath, const QString &query, const QString &root, const QString &item,
                        XmlRowValues values, const QString &module)
{
    if (values != XmlRowValues::Plain) {
        SetInfoBarArea("Headings", "Error", "Recipe files cannot be written yet.", module);
        return -1;
    }
    QString path = filePath;
    if (GetExtensionPart(path).toLower() != u"sbxml")
        path += ".sbxml";
    if (!RunDatabaseQuery(RecipeDatabase, query)) {
        SetInfoBarArea("Headings", "Error", "The database query failed. " + GetDatabaseError(), module);
        return -1;
    }
    ObjectNumber tree = 0;
    XmlNode *top = nullptr;
    int rows = 0;
    while (FetchNextRow(RecipeDatabase)) {
        if (!tree) {
            tree = CreateXmlTree(NewObjectNumber);
            top = AppendXmlElement(GetXmlRootNode(tree));
            SetXmlNodeName(top, root);
        }
        XmlNode *row = AppendXmlElement(top);
        SetXmlNodeName(row, item);
        const int columns = CountResultColumns(RecipeDatabase);
        for (int i = 0; i < columns; ++i) {
            XmlNode *field = AppendXmlElement(row);
            SetXmlNodeName(field, GetResultColumnName(RecipeDatabase, i));
            SetXmlNodeText(field, KillQuote(GetColumnText(RecipeDatabase, i)));
        }
        ++rows;
    }
    const QString readError = GetDatabaseError();
    EndDatabaseQuery(RecipeDatabase);
    if (!readError.isEmpty()) {
        if (tree)
            FreeXmlTree(tree);
        SetInfoBarArea("Headings", "Error", "The database query failed. " + readError, module);
        return -1;
    }
    if (!tree)
        return 0;
    FormatXmlTree(tree, XmlReFormat);
    const int saved = SaveXmlTree(tree, path);
    FreeXmlTree(tree);
    if (!saved) {
        SetInfoBarArea("Headings", "Error", "Could not write the file " + path + ".", module);
        return -1;
    }
    return rows;
}

int ExportSkilletBinderFile(const QString &, const QString &)
{
    SetInfoBarArea("Headings", "Error", "Recipe files cannot be written yet.", "ExportSkilletBinderFile()");
    return -1;
}
