// Edit fields and rich editors: creation and the selection in them.
#include "Toolkit/Gadgets.h"
#include "Toolkit/Events.h"
#include "Toolkit/GadgetsInternal.h"
#include "Toolkit/WindowsInternal.h"

#include <climits>

#include <QLineEdit>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QTextCursor>
#include <QTextEdit>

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
