#include "Modules/RtfTools/RtfTools.h"

#include "Toolkit/Gadgets.h"
#include "Toolkit/Windows.h"

#include <QTextDocument>
#include <QTextEdit>

namespace {

QTextEdit *EditorOf(int gadget)
{
    if (GetGadgetKind(gadget) != GadgetKindRichEditor)
        return nullptr;
    return qobject_cast<QTextEdit *>(GetGadgetHandle(gadget));
}

} // namespace

int CatchRTF(int gadget, const QString &document)
{
    if (QTextEdit *editor = EditorOf(gadget)) {
        editor->setExtraSelections({});
        editor->setHtml(document);
    }
    return 0;
}

int Editor_SearchText(int gadget, const QString &text, int flags)
{
    QTextEdit *editor = EditorOf(gadget);
    if (!editor || text.isEmpty())
        return 0;
    const QTextCursor selection = editor->textCursor();
    const bool down = (flags & 0x7FFFFFFF) != 0;
    QTextCursor from(editor->document());
    from.setPosition(down ? selection.selectionEnd() : selection.selectionStart());
    const QTextCursor found =
        editor->document()->find(text, from, down ? QTextDocument::FindFlags() : QTextDocument::FindBackward);
    if (found.isNull())
        return 0;
    editor->setTextCursor(found);
    return 1;
}

// The colouring lies over the document, not in it: the document stays as
// written and prints without it.
int Editor_BackgroundColour(int gadget, int colour)
{
    QTextEdit *editor = EditorOf(gadget);
    if (!editor || !editor->textCursor().hasSelection())
        return 0;
    QTextEdit::ExtraSelection marked;
    marked.cursor = editor->textCursor();
    marked.format.setBackground(ColourToQColor(colour));
    QList<QTextEdit::ExtraSelection> all = editor->extraSelections();
    all.append(marked);
    editor->setExtraSelections(all);
    return 0;
}

int Editor_ClearBackgroundColour(int gadget)
{
    if (QTextEdit *editor = EditorOf(gadget)) {
        editor->setExtraSelections({});
        QTextCursor start(editor->document());
        editor->setTextCursor(start);
    }
    return 0;
}
