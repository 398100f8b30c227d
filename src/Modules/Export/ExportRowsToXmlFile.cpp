#include "Modules/Export/Export.h"

int ExportRowsToXmlFile(const QString &, const QString &, const QString &, const QString &, XmlRowValues,
                        const QString &)
{
    return -1; // written in the next step
}
