// Skillet Binder's entry point.
#include "Modules/Custom/Custom.h"
#include "SkilletBinder.h"
#include "SkilletBinder_Constants.h"
#include "SkilletBinder_MyDeclarations.h"
#include "Toolkit/Dialogs.h"
#include "Toolkit/DialogsQt.h"
#include "Toolkit/Events.h"

#include <QApplication>
#include <QStringList>

#include <cstdlib>

namespace {

bool shutDownDone = false;

// Qt ends the process with exit() when the display connection breaks; the
// options are kept then as on Exit. No box can be shown any more.
void KeepOptionsAtUnexpectedExit()
{
    if (shutDownDone)
        return;
    shutDownDone = true;
    SetDialogProvider(nullptr);
    EndWithoutShutDown();
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    // The fault report of a crashed run is shown by a process of its own.
    if (arguments.size() == 3 && arguments.at(1) == QLatin1String("--show-crash-report"))
        return ShowCrashReport(arguments.at(2));

    InstallQtDialogs();
    SetCrashReportViewer(QCoreApplication::applicationFilePath());
    // The end of the session ends the program as Exit does: options kept.
    SetSessionEndHandler([] { PostEvent(CloseWindowEvent, MainWindow); });
    if (StartUp()) {
        std::atexit(KeepOptionsAtUnexpectedExit);
        EventLoop();
        ShutDown();
    }
    shutDownDone = true;
    EndProgram();
    SetDialogProvider(nullptr);
    return 0;
}
