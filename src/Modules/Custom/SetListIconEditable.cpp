#include "Modules/Custom/SetListIconEditable.h"

#include "Toolkit/Gadgets.h"

#include <QHeaderView>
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

int SetListIconEditable(int gadget)
{
    QTreeView *list = ListOf(gadget);
    if (!list || EditDelegateOf(gadget))
        return 0;
    list->setItemDelegate(new CellEditDelegate(list, list->itemDelegate()));
    list->setEditTriggers(QAbstractItemView::DoubleClicked);
    list->header()->setSectionResizeMode(0, QHeaderView::Fixed);
    return 1;
}

int EditListIconCell(int gadget, int row, int column)
{
    if (!EditDelegateOf(gadget))
        return 0;
    QTreeView *list = ListOf(gadget);
    if (row < 0 || row >= CountGadgetItems(gadget) || column <= 0 || column >= list->model()->columnCount())
        return 0;
    FocusGadget(gadget);
    list->edit(list->model()->index(row, column));
    return 0;
}

void CommitOpenCellEdit(int gadget)
{
    if (CellEditDelegate *delegate = EditDelegateOf(gadget))
        delegate->Commit();
}
