// Edit fields and rich editors: creation, the selection in them, and the
// documents rich editors show.
#include "Toolkit/Gadgets.h"
#include "Toolkit/Events.h"
#include "Toolkit/GadgetsInternal.h"
#include "Toolkit/WindowsInternal.h"

#include <QLineEdit>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

#include <climits>

using namespace ToolkitGadgets;

namespace {

class EditField : public QLineEdit {
public:
    EditField(int gadget, int window, QWidget *parent) : QLineEdit(parent), gadget(gadget), window(window) {}

protected:
    void focusInEvent(QFocusEvent *e) override
    {
        QLineEdit::focusInEvent(e);
        if (!focusingByProgram)
            ToolkitGui::PostGadgetEvent(window, gadget, EventTypeFocusGained);
    }
    void focusOutEvent(QFocusEvent *e) override
    {
        QLineEdit::focusOutEvent(e);
        if (!focusingByProgram)
            ToolkitGui::PostGadgetEvent(window, gadget, EventTypeFocusLost);
    }

private:
    int gadget, window;
};

} // namespace

QWidget *CreateEditField(int gadget, int x, int y, int width, int height, const QString &text, int flags)
{
    int window = 0;
    QWidget *parent = PrepareGadget(gadget, &window);
    if (!parent)
        return nullptr;
    auto *edit = new EditField(gadget, window, parent);
    edit->setMaxLength(INT_MAX); // Qt would cut texts at 32767 characters
    edit->setText(text);
    edit->setCursorPosition(0);
    edit->setFrame(!(flags & EditFieldNoBorder));
    edit->setReadOnly(flags & EditFieldReadOnly);
    if (flags & EditFieldNumeric)
        edit->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]*"), edit));
    QObject::connect(edit, &QLineEdit::textEdited, edit,
                     [gadget, window]() { ToolkitGui::PostGadgetEvent(window, gadget, EventTypeChange); });
    return Register(gadget, GadgetKindEditField, window, edit, x, y, width, height, flags);
}

QWidget *CreateRichEditor(int gadget, int x, int y, int width, int height, int flags)
{
    int window = 0;
    QWidget *parent = PrepareGadget(gadget, &window);
    if (!parent)
        return nullptr;
    auto *editor = new QTextEdit(parent);
    editor->setAcceptRichText(false);
    editor->setLineWrapMode(flags & RichEditorWordWrap ? QTextEdit::WidgetWidth : QTextEdit::NoWrap);
    editor->setReadOnly(flags & RichEditorReadOnly);
    return Register(gadget, GadgetKindRichEditor, window, editor, x, y, width, height, flags);
}

void GetEditSelection(int gadget, int *start, int *end)
{
    int s = 0, e = 0;
    if (ToolkitGui::CheckGuiThread(__func__)) {
        if (auto *edit = WidgetOf<QLineEdit>(gadget)) {
            if (edit->hasSelectedText()) {
                s = edit->selectionStart();
                e = edit->selectionEnd();
            } else {
                s = e = edit->cursorPosition();
            }
        } else if (auto *editor = WidgetOf<QTextEdit>(gadget)) {
            s = editor->textCursor().selectionStart();
            e = editor->textCursor().selectionEnd();
        }
    }
    if (start)
        *start = s;
    if (end)
        *end = e;
}

void SetEditSelection(int gadget, int start, int end)
{
    SB_GUI_THREAD_ONLY();
    if (auto *edit = WidgetOf<QLineEdit>(gadget)) {
        const int length = int(edit->text().size());
        if (start < 0) {
            edit->deselect();
            return;
        }
        if (end < 0 || end > length)
            end = length;
        start = qMin(start, length);
        if (start == end)
            edit->setCursorPosition(end);
        else
            edit->setSelection(start, end - start); // leaves the caret at end
    } else if (auto *editor = WidgetOf<QTextEdit>(gadget)) {
        const int length = editor->document()->characterCount() - 1;
        QTextCursor cursor = editor->textCursor();
        if (start < 0) {
            cursor.clearSelection();
        } else {
            if (end < 0 || end > length)
                end = length;
            cursor.setPosition(qMin(start, length));
            cursor.setPosition(end, QTextCursor::KeepAnchor);
        }
        editor->setTextCursor(cursor);
    }
}

// ---- documents in rich editors -------------------------------------------------

namespace {

QTextEdit *RichEditorOf(int gadget)
{
    if (GetGadgetKind(gadget) != GadgetKindRichEditor)
        return nullptr;
    return WidgetOf<QTextEdit>(gadget);
}

} // namespace

void SetRichEditorDocument(int gadget, const QString &html)
{
    SB_GUI_THREAD_ONLY();
    if (QTextEdit *editor = RichEditorOf(gadget)) {
        editor->setExtraSelections({});
        editor->setHtml(html);
    }
}

bool FindRichEditorText(int gadget, const QString &text, bool forward)
{
    SB_GUI_THREAD_ONLY(false);
    QTextEdit *editor = RichEditorOf(gadget);
    if (!editor || text.isEmpty())
        return false;
    const QTextCursor selection = editor->textCursor();
    QTextCursor from(editor->document());
    from.setPosition(forward ? selection.selectionEnd() : selection.selectionStart());
    const QTextCursor found =
        editor->document()->find(text, from, forward ? QTextDocument::FindFlags() : QTextDocument::FindBackward);
    if (found.isNull())
        return false;
    editor->setTextCursor(found);
    return true;
}

bool MarkRichEditorSelection(int gadget, int colour)
{
    SB_GUI_THREAD_ONLY(false);
    QTextEdit *editor = RichEditorOf(gadget);
    if (!editor || !editor->textCursor().hasSelection())
        return false;
    QTextEdit::ExtraSelection marked;
    marked.cursor = editor->textCursor();
    marked.format.setBackground(ColourToQColor(colour));
    QList<QTextEdit::ExtraSelection> all = editor->extraSelections();
    all.append(marked);
    editor->setExtraSelections(all);
    return true;
}

void ClearRichEditorMarks(int gadget)
{
    SB_GUI_THREAD_ONLY();
    if (QTextEdit *editor = RichEditorOf(gadget)) {
        editor->setExtraSelections({});
        QTextCursor start(editor->document());
        editor->setTextCursor(start);
    }
}

bool GadgetHasDocument(int gadget)
{
    SB_GUI_THREAD_ONLY(false);
    const int kind = GetGadgetKind(gadget);
    if (kind != GadgetKindRichEditor && kind != GadgetKindWebView)
        return false;
    auto *view = WidgetOf<QTextEdit>(gadget);
    return view && !view->document()->isEmpty();
}
