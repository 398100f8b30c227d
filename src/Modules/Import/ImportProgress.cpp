#include "Modules/Import/ImportProgress.h"
#include "SkilletBinder_Constants.h"
#include "Toolkit/Events.h"
#include "Toolkit/Gadgets.h"
#include "Toolkit/Windows.h"

#include <QElapsedTimer>

namespace {

constexpr qint64 IntervalMs = 40;

QElapsedTimer throttle;
bool pending = false;
int pendingGadget = 0;
QString pendingTitle;
QString pendingRecord;

bool Due()
{
    if (!throttle.isValid() || throttle.elapsed() >= IntervalMs) {
        throttle.start();
        return true;
    }
    return false;
}

void Drain()
{
    while (PollEvent()) {
    }
}

void WritePending()
{
    if (!pending)
        return;
    pending = false;
    // The window it was meant for may have closed meanwhile.
    if (!GadgetExists(pendingGadget))
        return;
    SetGadgetText(pendingGadget, pendingTitle);
    if (!pendingRecord.isNull())
        SetGadgetText(ImportReportRecord, pendingRecord);
}

} // namespace

void ImportProgressDrainEvents()
{
    if (Due())
        Drain();
}

void ImportProgressShow(int titleGadget, const QString &title, const QString &record)
{
    pending = true;
    pendingGadget = titleGadget;
    pendingTitle = title;
    pendingRecord = record;
    if (Due()) {
        Drain();
        WritePending();
    }
}

void ImportProgressFlush()
{
    WritePending();
    throttle.invalidate();
}
