#pragma once
// Options switched from menus and option buttons.

// Keeps the option that an option button of the find or export window
// stands for in step with the button, when the button is chosen.
void CheckOptionState(int gadget);
