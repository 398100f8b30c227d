#include "Modules/RtfTools/RtfTools.h"

#include "Toolkit/Gadgets.h"

int CatchRTF(int gadget, const QString &document)
{
    SetRichEditorDocument(gadget, document);
    return 0;
}

int Editor_SearchText(int gadget, const QString &text, int flags)
{
    return FindRichEditorText(gadget, text, (flags & 0x7FFFFFFF) != 0) ? 1 : 0;
}

int Editor_BackgroundColour(int gadget, int colour)
{
    MarkRichEditorSelection(gadget, colour);
    return 0;
}

int Editor_ClearBackgroundColour(int gadget)
{
    ClearRichEditorMarks(gadget);
    return 0;
}
