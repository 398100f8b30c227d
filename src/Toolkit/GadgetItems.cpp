// Entries of lists, combo boxes and rich editors.
#include "Toolkit/Gadgets.h"
#include "Toolkit/GadgetsInternal.h"
#include "Toolkit/WindowsInternal.h"

#include <QComboBox>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>

using namespace ToolkitGadgets;

namespace {

void AddItem(int gadget, int position, const QString &text, ObjectNumber pictureHandle)
{
    Gadget *g = Find(gadget);
    if (!g)
        return;
    QWidget *w = g->widget;
    switch (g->kind) {
    case GadgetKindColumnList: {
        auto *list = static_cast<ColumnList *>(w);
        list->Model()->AddRow(position, text, pictureHandle ? IconOfHandle(pictureHandle) : QIcon());
        break;
    }
    case GadgetKindComboBox: {
        auto *combo = static_cast<QComboBox *>(w);
        const int current = combo->currentIndex();
        const int at = position < 0 || position > combo->count() ? combo->count() : position;
        combo->insertItem(at, pictureHandle ? IconOfHandle(pictureHandle) : QIcon(), text);
        // A new entry selects nothing by itself.
        if (current < 0)
            combo->setCurrentIndex(-1);
        break;
    }
    case GadgetKindRichEditor: {
        auto *editor = static_cast<QTextEdit *>(w);
        QTextDocument *doc = editor->document();
        QTextCursor cursor(doc);
        if (doc->isEmpty()) {
            cursor.insertText(text);
        } else if (position < 0 || position >= doc->blockCount()) {
            cursor.movePosition(QTextCursor::End);
            cursor.insertBlock();
            cursor.insertText(text);
        } else {
            cursor.setPosition(doc->findBlockByNumber(position).position());
            cursor.insertText(text);
            cursor.insertBlock();
        }
        break;
    }
    default:
        break;
    }
}

} // namespace

void AddGadgetItem(int gadget, int position, const QString &text)
{
    SB_GUI_THREAD_ONLY();
    AddItem(gadget, position, text, 0);
    // A combo box's entries stay readable whatever font is in use.
    if (Gadget *g = Find(gadget); g && g->kind == GadgetKindComboBox)
        FitGadgetText(gadget);
}

void AddGadgetImageItem(int gadget, int position, const QString &text, ObjectNumber pictureHandle)
{
    SB_GUI_THREAD_ONLY();
    AddItem(gadget, position, text, pictureHandle);
}

QString GetGadgetItemText(int gadget, int row, int column)
{
    SB_GUI_THREAD_ONLY({});
    Gadget *g = Find(gadget);
    if (!g)
        return {};
    switch (g->kind) {
    case GadgetKindColumnList:
        if (ColumnList *list = ListWithRow(gadget, row))
            return WithoutNul(list->Model()->Text(row, column));
        return {};
    case GadgetKindComboBox: {
        auto *combo = static_cast<QComboBox *>(g->widget.data());
        return row >= 0 && row < combo->count() ? WithoutNul(combo->itemText(row)) : QString();
    }
    case GadgetKindRichEditor: {
        const QTextBlock block = static_cast<QTextEdit *>(g->widget.data())->document()->findBlockByNumber(row);
        return block.isValid() ? block.text() : QString();
    }
    default:
        return {};
    }
}

void SetGadgetItemText(int gadget, int row, const QString &text, int column)
{
    SB_GUI_THREAD_ONLY();
    Gadget *g = Find(gadget);
    if (!g)
        return;
    if (g->kind == GadgetKindColumnList) {
        if (ColumnList *list = ListWithRow(gadget, row))
            list->Model()->SetText(row, column, text);
    } else if (g->kind == GadgetKindComboBox) {
        auto *combo = static_cast<QComboBox *>(g->widget.data());
        if (row >= 0 && row < combo->count())
            combo->setItemText(row, text);
    }
}

int CountGadgetItems(int gadget)
{
    SB_GUI_THREAD_ONLY(0);
    Gadget *g = Find(gadget);
    if (!g)
        return 0;
    switch (g->kind) {
    case GadgetKindColumnList:
        return static_cast<ColumnList *>(g->widget.data())->RowCount();
    case GadgetKindComboBox:
        return static_cast<QComboBox *>(g->widget.data())->count();
    case GadgetKindRichEditor: {
        QTextDocument *doc = static_cast<QTextEdit *>(g->widget.data())->document();
        return doc->isEmpty() ? 0 : doc->blockCount();
    }
    default:
        return 0;
    }
}

void ClearGadgetItems(int gadget)
{
    SB_GUI_THREAD_ONLY();
    Gadget *g = Find(gadget);
    if (!g)
        return;
    switch (g->kind) {
    case GadgetKindColumnList: {
        auto *list = static_cast<ColumnList *>(g->widget.data());
        list->quiet = true; // emptying a list is no change to report
        list->Model()->Clear();
        list->quiet = false;
        break;
    }
    case GadgetKindComboBox:
        static_cast<QComboBox *>(g->widget.data())->clear();
        break;
    case GadgetKindRichEditor:
        static_cast<QTextEdit *>(g->widget.data())->clear();
        break;
    default:
        break;
    }
}

void RemoveGadgetItem(int gadget, int row)
{
    SB_GUI_THREAD_ONLY();
    Gadget *g = Find(gadget);
    if (!g)
        return;
    if (g->kind == GadgetKindColumnList) {
        auto *list = static_cast<ColumnList *>(g->widget.data());
        if (row < 0 || row >= list->RowCount())
            return;
        list->quiet = true;
        list->Model()->Remove(row);
        list->quiet = false;
    } else if (g->kind == GadgetKindComboBox) {
        static_cast<QComboBox *>(g->widget.data())->removeItem(row);
    }
}
