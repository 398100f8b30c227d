#include "Modules/Export/Export.h"

int ExportSkilletBinderFile(const QString &, const QString &)
{
    return -1; // written in the next step
}
