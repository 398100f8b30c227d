#pragma once
// Progress shown while recipes are imported. Updating widgets and draining
// events for every one of thousands of recipes would cost more than storing
// them, so both happen at most a few dozen times a second; the last texts
// are always shown when the import ends.
#include <QString>

// Lets the windows repaint: pending events are fetched and discarded.
void ImportProgressDrainEvents();
// Shows a title (or notice) in a field (161 of the import progress window,
// 269 of the quick import) and, unless the record is null, a record number
// in field 162.
void ImportProgressShow(int titleGadget, const QString &title, const QString &record);
// Writes what is still pending and resets the throttle.
void ImportProgressFlush();
