#include "Modules/Database/Database.h"

#include "Modules/Custom/Custom.h"
#include "Toolkit/Database.h"
#include "Toolkit/Events.h"

#include <QCoreApplication>
#include <QThread>

namespace {

void SayWaiting()
{
    // Passing: once the wait is over, the bar goes back to what the command
    // reports.
    ShowInfoBarNotice("Warn", "The database file is locked by another program, waiting up to 20 seconds for it.");
}

} // namespace

void DatabaseLockWait(int waitedMilliseconds)
{
    QCoreApplication *application = QCoreApplication::instance();
    if (!application)
        return;
    // The loader's thread touches no widget: its word goes through the
    // main loop.
    if (QThread::currentThread() != application->thread()) {
        if (waitedMilliseconds == 0)
            PostEvent(DatabaseWaitEvent, 0);
        return;
    }
    if (waitedMilliseconds == 0)
        SayWaiting();
    // One press is one command and one wait: what the user gives while the
    // command waits is dropped, as during long work, rather than run
    // afterwards with a wait of its own.
    RepaintDroppingInput();
}

void ShowDatabaseWait()
{
    if (DatabaseWaitGoingOn())
        SayWaiting();
}

void EndDatabaseWaitNotice()
{
    if (!DatabaseWaitGoingOn())
        EndInfoBarNotice();
}
