// Column lists: creation, columns, and the states, values, pictures and
// colours of their rows.
#include "Toolkit/Gadgets.h"
#include "Toolkit/GadgetsInternal.h"
#include "Toolkit/WindowsInternal.h"


using namespace ToolkitGadgets;

QWidget *CreateColumnList(int gadget, int x, int y, int width, int height, const QString &firstTitle,
                          int firstWidth, int flags)
{
    int window = 0;
    QWidget *parent = PrepareGadget(gadget, &window);
    if (!parent)
        return nullptr;
    auto *list = new ColumnList(gadget, window, flags, parent);
    list->AddColumn(firstTitle, firstWidth);
    QWidget *w = Register(gadget, GadgetKindColumnList, window, list, x, y, width, height, flags);
    ApplyColours(gadgets[gadget]);
    return w;
}

// The program adds columns in order, so the position is always the next
// column; a column is appended whatever position is given.
void AddListColumn(int gadget, int /*position*/, const QString &title, int width)
{
    SB_GUI_THREAD_ONLY();
    auto *list = WidgetOf<ColumnList>(gadget);
    if (!list)
        return;
    list->AddColumn(title, width);
}

namespace ToolkitGadgets {

// The list, when the row is one of its rows.
ColumnList *ListWithRow(int gadget, int row)
{
    auto *list = WidgetOf<ColumnList>(gadget);
    if (!list || row < 0 || row >= list->RowCount())
        return nullptr;
    return list;
}

} // namespace ToolkitGadgets

namespace {

void SetRowState(ColumnList *list, int row, int state)
{
    const QModelIndex index = list->Index(row);
    auto *model = list->selectionModel();
    if (state & ItemStateSelected) {
        if (list->selectionMode() == QAbstractItemView::SingleSelection)
            model->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        else
            model->setCurrentIndex(index, QItemSelectionModel::Select | QItemSelectionModel::Rows);
    } else if (model->isSelected(index)) {
        model->select(index, QItemSelectionModel::Deselect | QItemSelectionModel::Rows);
    }
    if (list->flags & ColumnListCheckBoxes) {
        const Qt::CheckState check = state & ItemStateInbetween ? Qt::PartiallyChecked
                                     : state & ItemStateChecked ? Qt::Checked
                                                                : Qt::Unchecked;
        list->Model()->SetCheck(row, check);
    }
}

} // namespace

int GetGadgetItemState(int gadget, int row)
{
    SB_GUI_THREAD_ONLY(0);
    ColumnList *list = ListWithRow(gadget, row);
    if (!list)
        return 0;
    int state = list->selectionModel()->isSelected(list->Index(row)) ? ItemStateSelected : 0;
    if (list->flags & ColumnListCheckBoxes) {
        const Qt::CheckState check = list->Model()->Check(row);
        if (check == Qt::Checked)
            state |= ItemStateChecked;
        else if (check == Qt::PartiallyChecked)
            state |= ItemStateInbetween;
    }
    return state;
}

void SetGadgetItemState(int gadget, int row, int state)
{
    SB_GUI_THREAD_ONLY();
    auto *list = WidgetOf<ColumnList>(gadget);
    if (!list)
        return;
    const int rows = list->RowCount();
    if (row >= 0 && row < rows) {
        SetRowState(list, row, state);
    } else if (row == -1) {
        for (int r = 0; r < rows; ++r)
            SetRowState(list, r, state);
    }
}

std::int64_t GetGadgetItemValue(int gadget, int row)
{
    SB_GUI_THREAD_ONLY(0);
    ColumnList *list = ListWithRow(gadget, row);
    return list ? list->Model()->Value(row) : 0;
}

void SetGadgetItemValue(int gadget, int row, std::int64_t value)
{
    SB_GUI_THREAD_ONLY();
    if (ColumnList *list = ListWithRow(gadget, row))
        list->Model()->SetValue(row, value);
}

void SetGadgetItemImage(int gadget, int row, ObjectNumber pictureHandle)
{
    SB_GUI_THREAD_ONLY();
    if (ColumnList *list = ListWithRow(gadget, row))
        list->Model()->SetIcon(row, pictureHandle ? IconOfHandle(pictureHandle) : QIcon());
}

void SetGadgetItemColour(int gadget, int row, int kind, int colour)
{
    SetGadgetCellColour(gadget, row, kind, colour, -1);
}

void SetGadgetCellColour(int gadget, int row, int kind, int colour, int column)
{
    SB_GUI_THREAD_ONLY();
    auto *list = WidgetOf<ColumnList>(gadget);
    if (!list || (kind != ColourKindText && kind != ColourKindBackground))
        return;
    const int rows = list->RowCount();
    const int firstRow = row < 0 ? 0 : row, lastRow = row < 0 ? rows - 1 : qMin(row, rows - 1);
    for (int r = firstRow; r <= lastRow; ++r)
        list->Model()->SetColour(r, kind, colour, column);
}

void EnsureListRowVisible(int gadget, int row)
{
    SB_GUI_THREAD_ONLY();
    if (ColumnList *list = ListWithRow(gadget, row))
        list->scrollTo(list->Index(row), QAbstractItemView::EnsureVisible);
}
