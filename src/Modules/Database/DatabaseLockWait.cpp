#include "Modules/Database/Database.h"

#include "Modules/Custom/Custom.h"

#include <QCoreApplication>
#include <QThread>

void DatabaseLockWait(int waitedMilliseconds)
{
    QCoreApplication *application = QCoreApplication::instance();
    // The loader's thread touches no widget; its wait shows through the
    // interface thread, which keeps painting while it waits for the load.
    if (!application || QThread::currentThread() != application->thread())
        return;
    if (waitedMilliseconds == 0)
        SetInfoBarArea("Headings", "Warn",
                       "The database file is locked by another program, waiting up to 20 seconds for it.", "");
    // Only paints and queues events: handlers run from the main loop.
    QCoreApplication::processEvents();
}
