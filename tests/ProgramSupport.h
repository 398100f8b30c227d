#pragma once
// Runs the whole program inside a scratch folder for program-level tests:
// start-up, scripted dialogs, events dispatched by hand, shutdown.
#include "Modules/Custom/Custom.h"
#include "Modules/Utility/Utility.h"
#include "SkilletBinder.h"
#include "SkilletBinder_MyDeclarations.h"
#include "TestSupport.h"
#include "Toolkit/Database.h"
#include "Toolkit/Dialogs.h"
#include "Toolkit/Events.h"
#include "Toolkit/Fonts.h"

#include <QCoreApplication>
#include <QDir>

namespace TestSupport {

// A column of the settings row as the database holds it now.
inline QString SettingsValue(const QString &column)
{
    QString value;
    if (RunDatabaseQuery(RecipeDatabase, "SELECT " + column + " FROM Settings WHERE Record = 1")) {
        if (FetchNextRow(RecipeDatabase))
            value = GetColumnText(RecipeDatabase, 0);
        EndDatabaseQuery(RecipeDatabase);
    }
    return value;
}

class ProgramRun {
public:
    // Prepare lets a test put files into the folder before start-up.
    template <typename Prepare>
    explicit ProgramRun(Prepare prepare) : previous(QDir::currentPath())
    {
        QDir::setCurrent(folder.Path());
        prepare(folder);
        started = StartUp();
    }
    ProgramRun() : ProgramRun([](ScratchFolder &) {}) {}

    ~ProgramRun()
    {
        if (started && !shutDown)
            ShutDown();
        EndProgram();
        ClearEvents();
        ResetSessionEnd();
        FreeAllFonts();
        ResetGlobals();
        ResetErrorLogForTests();
        QDir::setCurrent(previous);
    }

    void ShutDownNow()
    {
        ShutDown();
        shutDown = true;
    }

    // Dispatches every waiting event, as the main loop would, until none is
    // left and no recipe-list load is running.
    void Pump()
    {
        for (int round = 0; round < 10000; ++round) {
            QCoreApplication::processEvents();
            ApplyRecipeListLoad();
            const int event = PollEvent();
            if (event) {
                Dispatch(event);
                continue;
            }
            if (!RecipeListLoadRunning())
                return;
            WaitForRecipeListLoad();
        }
    }

    // Posts one event and dispatches what follows from it.
    void Send(int event, int window, int gadget = 0, int menuItem = 0, int type = 0)
    {
        PostEvent(event, window, gadget, menuItem, type);
        Pump();
    }

    ScratchFolder folder;
    ScriptedDialogs dialogs;
    int started = 0;

private:
    QString previous;
    bool shutDown = false;
};

} // namespace TestSupport
