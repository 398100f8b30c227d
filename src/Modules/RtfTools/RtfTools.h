#pragma once
// The rich editors that show the help and About documents: filling one
// with a document, finding a text in it and colouring what was found.
#include <QString>

// Replaces the whole content of a rich editor with a document (rich text,
// compiled into the program).
int CatchRTF(int gadget, const QString &document);
// Finds the text from the editor's selection on (flags & 0x7FFFFFFF not 0:
// towards the end, from the selection's end; 0: back from its start),
// ignoring case, also inside longer words, and selects it. 1 when found;
// otherwise the selection stays and the result is 0.
int Editor_SearchText(int gadget, const QString &text, int flags);
// Colours the background of the editor's selection.
int Editor_BackgroundColour(int gadget, int colour);
// Takes every colouring off and puts the caret at the start.
int Editor_ClearBackgroundColour(int gadget);
