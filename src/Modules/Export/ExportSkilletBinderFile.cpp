// TEMPORARY STUB: the own XML writer is being written on another branch and
// replaces this file when the branches are merged. It writes nothing.
#include "Modules/Custom/Custom.h"
#include "Modules/Export/Export.h"

int ExportSkilletBinderFile(const QString &, const QString &)
{
    SetInfoBarArea("Headings", "Error", "\"SkilletBinder XML\" export is not available yet.",
                   "ExportSkilletBinderFile()");
    return -1;
}
