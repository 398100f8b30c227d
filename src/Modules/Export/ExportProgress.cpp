#include "Modules/Export/Export.h"
#include "SkilletBinder_Constants.h"
#include "Toolkit/Events.h"
#include "Toolkit/Windows.h"

#include <QElapsedTimer>

namespace {

// A few updates a second: often enough to follow, rare enough to cost
// nothing beside the writing.
constexpr qint64 IntervalMs = 100;

bool running = false;
QString windowTitle;
QElapsedTimer pace;

void Show(int rows)
{
    SetWindowTitle(ExportWindow, windowTitle + " - " + QString::number(rows) + " records exported");
    // Repaints and serves the windows; what the user does meanwhile is
    // dropped, as during an import.
    while (PollEvent()) {
    }
    pace.start();
}

} // namespace

void ExportProgressStart()
{
    running = WindowExists(ExportWindow);
    if (!running)
        return;
    windowTitle = GetWindowTitle(ExportWindow);
    // At once: the file dialog just closed must not stay painted while the
    // query runs.
    Show(0);
}

void ExportProgressStep(int rows)
{
    if (running && pace.elapsed() >= IntervalMs)
        Show(rows);
}

void ExportProgressEnd()
{
    if (!running)
        return;
    running = false;
    SetWindowTitle(ExportWindow, windowTitle);
}
