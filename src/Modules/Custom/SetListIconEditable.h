#pragma once
// Column lists whose cells are edited in place. After SetListIconEditable a
// double click opens an edit box over the cell, caret at the end of its text
// and nothing selected; Return, Tab or leaving the box writes the typed text
// into the cell (no other cell opens), Escape keeps the old text. Column 0
// never edits and cannot be resized by the user, so a zero-width first
// column stays hidden. Nothing here reports an edit: the features read the
// cells with GetGadgetItemText when they need them.

// 1 when the list was made editable now; 0 when the gadget is no column
// list or is editable already.
int SetListIconEditable(int gadget);

// Starts the edit of one cell by program, as a double click would. Nothing
// happens for column 0, a cell outside the list or a list not editable.
// Returns 0.
int EditListIconCell(int gadget, int row, int column);

// Ends an edit still open in the list, keeping what was typed, so a command
// reading the cells sees it. Nothing happens when no edit is open.
void CommitOpenCellEdit(int gadget);
