#pragma once
// The steps every Setup toggle shares.
#include <QString>
#include <QtGlobal>

struct SetupToggle {
    qint64 *option;
    const char *column;
    int menuItem;  // in the main menu bar
    int popupItem; // in the recipe list's pop-up menu
    const char *onMessage;
    const char *offMessage;
    void (*turnedOn)();
    void (*turnedOff)();
};

void ToggleSetupOption(const SetupToggle &toggle);
