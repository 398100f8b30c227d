#include "Toolkit/ColumnList.h"
#include "Toolkit/Events.h"
#include "Toolkit/Fonts.h"
#include "Toolkit/Gadgets.h"
#include "Toolkit/Windows.h"
#include "Toolkit/WindowsInternal.h"

#include <QBrush>
#include <QHeaderView>
#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>

#include <algorithm>

namespace {

constexpr QChar CellSeparator = QChar(0);
constexpr int AsTheRow = -2;

CellFontProvider cellFontProvider;

// Draws each cell in the font the provider chooses, and the grid lines.
class CellDelegate : public QStyledItemDelegate {
public:
    explicit CellDelegate(ToolkitGui::ColumnList *list) : QStyledItemDelegate(list), list(list) {}

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        if (!cellFontProvider)
            return;
        const int font = cellFontProvider(list->gadget, index.row(), index.column());
        if (font < 0)
            return;
        if (const QFont *f = GetFont(GetFontHandle(font))) {
            option->font = *f;
            option->fontMetrics = QFontMetrics(*f);
        }
    }
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QStyledItemDelegate::paint(painter, option, index);
        if (list->flags & ColumnListGridLines) {
            painter->save();
            painter->setPen(list->gridColour);
            const QRect r = option.rect;
            painter->drawLine(r.bottomLeft(), r.bottomRight());
            painter->drawLine(r.topRight(), r.bottomRight());
            painter->restore();
        }
    }

private:
    ToolkitGui::ColumnList *list;
};

} // namespace

void SetCellFontProvider(CellFontProvider provider)
{
    cellFontProvider = std::move(provider);
}

namespace ToolkitGui {

// ---- the rows -------------------------------------------------------------------

ColumnListModel::ColumnListModel(bool checkBoxes, QObject *parent) : QAbstractTableModel(parent), checkBoxes(checkBoxes)
{
}

int ColumnListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : shown;
}

int ColumnListModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(titles.size());
}

QVariant ColumnListModel::Brush(int colour)
{
    return colour < 0 ? QVariant() : QVariant(QBrush(ColourToQColor(colour)));
}

int ColumnListModel::ColourOf(const Row &row, int column, int kind) const
{
    if (row.cellColours)
        for (const CellColours &c : *row.cellColours)
            if (c.column == column) {
                const int colour = kind == ColourKindText ? c.text : c.background;
                if (colour != AsTheRow)
                    return colour;
            }
    return kind == ColourKindText ? row.text : row.background;
}

QVariant ColumnListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= shown)
        return {};
    const Row &row = rows[size_t(index.row())];
    const int column = index.column();
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return Text(index.row(), column);
    case Qt::DecorationRole:
        return column == 0 && !row.icon.isNull() ? QVariant(row.icon) : QVariant();
    case Qt::CheckStateRole:
        return column == 0 && checkBoxes ? QVariant(int(row.check)) : QVariant();
    case Qt::ForegroundRole:
        return Brush(ColourOf(row, column, ColourKindText));
    case Qt::BackgroundRole:
        return Brush(ColourOf(row, column, ColourKindBackground));
    case Qt::UserRole:
        return column == 0 ? QVariant(qlonglong(row.value)) : QVariant();
    default:
        return {};
    }
}

bool ColumnListModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!index.isValid() || index.row() >= shown)
        return false;
    if (role == Qt::EditRole || role == Qt::DisplayRole) {
        SetText(index.row(), index.column(), value.toString());
        return true;
    }
    if (role == Qt::CheckStateRole && index.column() == 0 && checkBoxes) {
        SetCheck(index.row(), Qt::CheckState(value.toInt()));
        return true;
    }
    return false;
}

Qt::ItemFlags ColumnListModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    // Editable, but only a list that sets edit triggers opens an editor.
    Qt::ItemFlags f = Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsEditable;
    if (checkBoxes)
        f |= Qt::ItemIsUserCheckable;
    return f;
}

QVariant ColumnListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < titles.size())
        return titles[section];
    return {};
}

void ColumnListModel::AddColumn(const QString &title)
{
    const int column = int(titles.size());
    beginInsertColumns({}, column, column);
    titles.append(title);
    endInsertColumns();
}

void ColumnListModel::AddRow(int position, const QString &cells, const QIcon &icon)
{
    Row row;
    row.cells = cells;
    row.cells.replace(QLatin1Char('\n'), CellSeparator);
    row.icon = icon;
    if (position < 0 || size_t(position) >= rows.size()) {
        rows.push_back(std::move(row));
        if (!flushQueued) {
            flushQueued = true;
            QMetaObject::invokeMethod(this, [this]() { Flush(); }, Qt::QueuedConnection);
        }
        return;
    }
    Flush();
    beginInsertRows({}, position, position);
    rows.insert(rows.begin() + position, std::move(row));
    ++shown;
    endInsertRows();
}

void ColumnListModel::Flush()
{
    flushQueued = false;
    if (size_t(shown) >= rows.size())
        return;
    beginInsertRows({}, shown, int(rows.size()) - 1);
    shown = int(rows.size());
    endInsertRows();
}

void ColumnListModel::Clear()
{
    beginResetModel();
    rows.clear();
    shown = 0;
    endResetModel();
}

void ColumnListModel::Remove(int row)
{
    Flush();
    beginRemoveRows({}, row, row);
    rows.erase(rows.begin() + row);
    --shown;
    endRemoveRows();
}

QString ColumnListModel::Text(int row, int column) const
{
    const QString &cells = rows[size_t(row)].cells;
    qsizetype start = 0;
    for (int c = 0; c < column; ++c) {
        start = cells.indexOf(CellSeparator, start);
        if (start < 0)
            return {};
        ++start;
    }
    qsizetype end = cells.indexOf(CellSeparator, start);
    if (end < 0)
        end = cells.size();
    return column == 0 && end == cells.size() ? cells : cells.mid(start, end - start);
}

void ColumnListModel::SetText(int row, int column, const QString &text)
{
    if (column < 0)
        return;
    QString &cells = rows[size_t(row)].cells;
    qsizetype start = 0;
    for (int c = 0; c < column; ++c) {
        const qsizetype next = cells.indexOf(CellSeparator, start);
        if (next < 0) { // fewer cells than that: empty ones up to it
            cells += QString(column - c, CellSeparator);
            start = cells.size();
            break;
        }
        start = next + 1;
    }
    qsizetype end = cells.indexOf(CellSeparator, start);
    if (end < 0)
        end = cells.size();
    QString value = text;
    value.replace(CellSeparator, QLatin1Char(' '));
    cells.replace(start, end - start, value);
    Changed(row, column, column);
}

void ColumnListModel::SetCheck(int row, Qt::CheckState state)
{
    Row &r = rows[size_t(row)];
    if (r.check == quint8(state))
        return;
    r.check = quint8(state);
    Changed(row, 0, 0);
    if (checkChanged)
        checkChanged();
}

void ColumnListModel::SetValue(int row, std::int64_t value)
{
    rows[size_t(row)].value = value;
    Changed(row, 0, 0);
}

void ColumnListModel::SetIcon(int row, const QIcon &icon)
{
    rows[size_t(row)].icon = icon;
    Changed(row, 0, 0);
}

void ColumnListModel::SetColour(int row, int kind, int colour, int column)
{
    Row &r = rows[size_t(row)];
    if (column < 0) {
        (kind == ColourKindText ? r.text : r.background) = colour;
        if (r.cellColours)
            for (CellColours &c : *r.cellColours)
                (kind == ColourKindText ? c.text : c.background) = AsTheRow;
        Changed(row, 0, std::max(0, columnCount() - 1));
        return;
    }
    if (!r.cellColours)
        r.cellColours = std::make_unique<std::vector<CellColours>>();
    auto it = std::find_if(r.cellColours->begin(), r.cellColours->end(),
                           [column](const CellColours &c) { return c.column == column; });
    if (it == r.cellColours->end())
        it = r.cellColours->insert(r.cellColours->end(), CellColours{column, AsTheRow, AsTheRow});
    (kind == ColourKindText ? it->text : it->background) = colour;
    Changed(row, column, column);
}

void ColumnListModel::Changed(int row, int firstColumn, int lastColumn)
{
    if (row < shown)
        emit dataChanged(index(row, firstColumn), index(row, lastColumn));
}

// ---- the view -------------------------------------------------------------------

ColumnList::ColumnList(int gadget, int window, int flags, QWidget *parent)
    : QTreeView(parent), gadget(gadget), window(window), flags(flags),
      rows(new ColumnListModel(flags & ColumnListCheckBoxes, this))
{
    rows->checkChanged = [this]() { Changed(); };
    setModel(rows);
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setUniformRowHeights(true);
    setSortingEnabled(false);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(flags & ColumnListMultiSelect ? QAbstractItemView::ExtendedSelection
                                                   : QAbstractItemView::SingleSelection);
    setAllColumnsShowFocus(true);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setHeaderHidden(flags & ColumnListNoHeaders);
    header()->setSectionsMovable(flags & ColumnListHeaderDragDrop);
    header()->setStretchLastSection(false);
    setIconSize(QSize(16, 16));
    setItemDelegate(new CellDelegate(this));
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this, [this]() { Changed(); });
}

void ColumnList::Changed()
{
    if (!quiet)
        PostGadgetEvent(window, gadget, EventTypeChange);
}

int ColumnList::FirstSelected() const
{
    int first = -1;
    for (const QItemSelectionRange &r : selectionModel()->selection())
        if (first < 0 || r.top() < first)
            first = r.top();
    return first;
}

void ColumnList::AddColumn(const QString &title, int width)
{
    rows->AddColumn(title);
    const int column = rows->columnCount() - 1;
    columnWidths.append(width);
    setColumnWidth(column, width);
    setColumnHidden(column, width <= 0);
    // A list with one visible column (the recipe lists) fills its width
    // whether or not a vertical scroll bar shows: a column drawn for the
    // list's full width would otherwise always add a horizontal bar.
    int visible = 0, only = -1;
    for (int c = 0; c < rows->columnCount(); ++c)
        if (!isColumnHidden(c)) {
            ++visible;
            only = c;
        }
    for (int c = 0; c < rows->columnCount(); ++c) {
        const bool stretch = visible == 1 && c == only;
        if (!stretch && header()->sectionResizeMode(c) == QHeaderView::Stretch) {
            header()->setSectionResizeMode(c, QHeaderView::Interactive);
            setColumnWidth(c, columnWidths.value(c));
        } else if (stretch) {
            header()->setSectionResizeMode(c, QHeaderView::Stretch);
        }
    }
}

void ColumnList::mousePressEvent(QMouseEvent *e)
{
    QTreeView::mousePressEvent(e);
    if (e->button() == Qt::RightButton)
        PostGadgetEvent(window, gadget, EventTypeRightClick);
}

void ColumnList::mouseReleaseEvent(QMouseEvent *e)
{
    QTreeView::mouseReleaseEvent(e);
    if (e->button() != Qt::LeftButton)
        return;
    if (afterDoubleClick)
        afterDoubleClick = false; // the release ending a double click is no click
    else if (selectionModel()->hasSelection())
        PostGadgetEvent(window, gadget, EventTypeLeftClick);
}

void ColumnList::mouseDoubleClickEvent(QMouseEvent *e)
{
    QTreeView::mouseDoubleClickEvent(e);
    if (e->button() == Qt::LeftButton) {
        afterDoubleClick = true;
        PostGadgetEvent(window, gadget, EventTypeLeftDoubleClick);
    } else if (e->button() == Qt::RightButton) {
        PostGadgetEvent(window, gadget, EventTypeRightDoubleClick);
    }
}

} // namespace ToolkitGui
