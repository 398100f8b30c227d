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

// Timed from the end of the last repaint: a repaint that takes longer than
// the interval would otherwise make every recipe repaint again.
bool Due()
{
    return !throttle.isValid() || throttle.elapsed() >= IntervalMs;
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
    pendingRecord = QString();
}

} // namespace

void ImportProgressDrainEvents()
{
    if (Due()) {
        Drain();
        throttle.start();
    }
}

void ImportProgressShow(int titleGadget, const QString &title, const QString &record)
{
    pending = true;
    pendingGadget = titleGadget;
    pendingTitle = title;
    // A notice without a record (a duplicate) leaves the record of the last
    // stored recipe shown, whether or not that recipe got its turn on screen.
    if (!record.isNull())
        pendingRecord = record;
    if (Due()) {
        Drain();
        WritePending();
        throttle.start();
    }
}

void ImportProgressFlush()
{
    WritePending();
    throttle.invalidate();
}
