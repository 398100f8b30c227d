#pragma once
// The Setup menu's yes/no options, switched one at a time and stored at
// once, and the recipe list's display mode.

// Each flips its option (a value other than 0 or 1 stays as it is), stores
// it in the Settings row, sets the check marks of both menus, applies the
// option's side effect and reports.
void ToggleFading();
void ToggleMessageSave();
void ToggleScreenSnap();
void ToggleShowClock();
void ToggleToolTip();

// Cycles the list between all, favourite and deleted recipes, stores the
// mode and reloads the list.
void ToggleRecipeDisplayMode();
