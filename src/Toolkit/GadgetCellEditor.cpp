// Column-list cells edited in place: a line edit over the cell, opened by a
// double click or by the program.
#include "Toolkit/Gadgets.h"
#include "Toolkit/GadgetsInternal.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QStyledItemDelegate>
#include <QTreeView>

#include <climits>

namespace {

// Opens a line edit over a double-clicked cell. Painting stays with the
// list's own delegate, so cell fonts, colours and grid lines are unchanged.
class CellEditDelegate : public QStyledItemDelegate {
public:
    CellEditDelegate(QTreeView *list, QAbstractItemDelegate *painter)
        : QStyledItemDelegate(list), list(list), painter(painter)
    {
    }

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override
    {
        if (index.column() == 0)
            return nullptr;
        // A cell half hidden at an edge comes into view before the box opens.
        list->scrollTo(index);
        auto *editor = new QLineEdit(parent);
        editor->setFrame(false);
        editor->setAutoFillBackground(true);
        editor->setFont(option.font);
        editor->setTextMargins(4, 0, 0, 0);
        editor->setMaxLength(INT_MAX);
        openEditor = editor;
        return editor;
    }

    void setEditorData(QWidget *editor, const QModelIndex &index) const override
    {
        auto *edit = static_cast<QLineEdit *>(editor);
        edit->setText(index.data(Qt::DisplayRole).toString());
        edit->deselect();
    }

    bool eventFilter(QObject *object, QEvent *event) override
    {
        auto *edit = qobject_cast<QLineEdit *>(object);
        if (edit && edit == openEditor) {
            // The view selects the whole text after setEditorData; a key
            // typed then would replace the cell. Undone as the box shows.
            if (event->type() == QEvent::Show) {
                edit->deselect();
                edit->end(false);
            }
            // Tab ends the edit like Return; the view would open the next
            // cell with its text selected for the next key to overwrite.
            if (event->type() == QEvent::KeyPress) {
                const int key = static_cast<QKeyEvent *>(event)->key();
                if (key == Qt::Key_Tab || key == Qt::Key_Backtab) {
                    Commit();
                    return true;
                }
            }
        }
        return QStyledItemDelegate::eventFilter(object, event);
    }

    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override
    {
        model->setData(index, static_cast<QLineEdit *>(editor)->text(), Qt::EditRole);
    }

    // Over the cell, a little taller than it, whatever the list proposes.
    void updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &,
                              const QModelIndex &index) const override
    {
        const QRect cell = list->visualRect(index);
        editor->setGeometry(cell.x(), cell.y() - 2, list->header()->sectionSize(index.column()),
                            cell.height() + 3);
    }

    void destroyEditor(QWidget *editor, const QModelIndex &index) const override
    {
        if (editor == openEditor)
            openEditor = nullptr;
        QStyledItemDelegate::destroyEditor(editor, index);
    }

    void paint(QPainter *p, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        painter ? painter->paint(p, option, index) : QStyledItemDelegate::paint(p, option, index);
    }

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        return painter ? painter->sizeHint(option, index) : QStyledItemDelegate::sizeHint(option, index);
    }

    void Commit()
    {
        if (QWidget *editor = openEditor) {
            emit commitData(editor);
            emit closeEditor(editor, QAbstractItemDelegate::NoHint);
        }
    }

private:
    QTreeView *list;
    QPointer<QAbstractItemDelegate> painter;
    mutable QPointer<QWidget> openEditor;
};

QTreeView *ListOf(int gadget)
{
    if (GetGadgetKind(gadget) != GadgetKindColumnList)
        return nullptr;
    return qobject_cast<QTreeView *>(GetGadgetHandle(gadget));
}

CellEditDelegate *EditDelegateOf(int gadget)
{
    QTreeView *list = ListOf(gadget);
    return list ? dynamic_cast<CellEditDelegate *>(list->itemDelegate()) : nullptr;
}

} // namespace

int MakeListCellsEditable(int gadget)
{
    QTreeView *list = ListOf(gadget);
    if (!list || EditDelegateOf(gadget))
        return 0;
    list->setItemDelegate(new CellEditDelegate(list, list->itemDelegate()));
    list->setEditTriggers(QAbstractItemView::DoubleClicked);
    list->header()->setSectionResizeMode(0, QHeaderView::Fixed);
    return 1;
}

bool EditListCell(int gadget, int row, int column)
{
    if (!EditDelegateOf(gadget))
        return false;
    QTreeView *list = ListOf(gadget);
    if (row < 0 || row >= CountGadgetItems(gadget) || column <= 0 || column >= list->model()->columnCount())
        return false;
    FocusGadget(gadget);
    list->edit(list->model()->index(row, column));
    return true;
}

void CommitListCellEdit(int gadget)
{
    if (CellEditDelegate *delegate = EditDelegateOf(gadget))
        delegate->Commit();
}
