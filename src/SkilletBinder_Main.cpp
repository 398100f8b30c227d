// Skillet Binder's entry point.
#include "Modules/Custom/Custom.h"
#include "SkilletBinder.h"
#include "Toolkit/DialogsQt.h"

#include <QApplication>
#include <QStringList>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    // The fault report of a crashed run is shown by a process of its own.
    if (arguments.size() == 3 && arguments.at(1) == QLatin1String("--show-crash-report"))
        return ShowCrashReport(arguments.at(2));

    QtDialogs dialogs;
    SetDialogProvider(&dialogs);
    SetCrashReportViewer(QCoreApplication::applicationFilePath());
    if (StartUp()) {
        EventLoop();
        ShutDown();
    }
    EndProgram();
    SetDialogProvider(nullptr);
    return 0;
}
