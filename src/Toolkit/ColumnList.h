#pragma once
// The column list gadget: a tree view over a flat model of rows. A row is
// one text (its cells), an icon, a value, a check mark and colours, so a
// list of a quarter of a million recipes stays small and quick to lay out.
// Rows appended at the end are held back and shown together, once per
// turn of the event loop, rather than one model change per row. Not for use
// outside src/Toolkit: the program reaches lists through Gadgets.h.
#include <QAbstractTableModel>
#include <QColor>
#include <QIcon>
#include <QStringList>
#include <QTreeView>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace ToolkitGui {

class ColumnListModel : public QAbstractTableModel {
public:
    ColumnListModel(bool checkBoxes, QObject *parent);

    // Called when a check mark changes, whoever changes it.
    std::function<void()> checkChanged;

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    void AddColumn(const QString &title);
    // Cells separated by line feeds; position -1 (or past the end) appends.
    void AddRow(int position, const QString &cells, const QIcon &icon);
    // Shows the rows appended since the last time.
    void Flush();
    int Count() const { return int(rows.size()); }
    void Clear();
    void Remove(int row);

    QString Text(int row, int column) const;
    void SetText(int row, int column, const QString &text);
    Qt::CheckState Check(int row) const { return Qt::CheckState(rows[size_t(row)].check); }
    void SetCheck(int row, Qt::CheckState state);
    std::int64_t Value(int row) const { return rows[size_t(row)].value; }
    void SetValue(int row, std::int64_t value);
    void SetIcon(int row, const QIcon &icon);
    // kind 1 text, 2 background; column -1 every cell; colour -1 the default.
    void SetColour(int row, int kind, int colour, int column);

private:
    struct CellColours {
        int column;
        int text; // -2: as the row
        int background;
    };
    struct Row {
        QString cells; // separated by U+0000, which no cell text holds
        QIcon icon;
        std::int64_t value = 0;
        int text = -1;
        int background = -1;
        std::unique_ptr<std::vector<CellColours>> cellColours; // only rows that colour single cells
        quint8 check = Qt::Unchecked;
    };
    static QVariant Brush(int colour);
    int ColourOf(const Row &row, int column, int kind) const;
    void Changed(int row, int firstColumn, int lastColumn);

    bool checkBoxes;
    QStringList titles;
    std::vector<Row> rows;
    int shown = 0; // rows the views know of
    bool flushQueued = false;
};

class ColumnList : public QTreeView {
public:
    ColumnList(int gadget, int window, int flags, QWidget *parent);

    ColumnListModel *Model() const { return rows; }
    // Reported as a change of the gadget, unless quiet.
    void Changed();
    // The view's index of a row; rows still held back are shown first.
    QModelIndex Index(int row) const
    {
        rows->Flush();
        return rows->index(row, 0);
    }
    // Every row added, shown yet or not.
    int RowCount() const { return rows->Count(); }
    int FirstSelected() const;
    void AddColumn(const QString &title, int width);

    int gadget, window, flags;
    QColor gridColour = QColor(0xF0, 0xF0, 0xF0);
    bool quiet = false; // the layer's own clearing and removing report nothing
    QList<int> columnWidths; // as the columns were added

protected:
    void mousePressEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;
    void mouseDoubleClickEvent(QMouseEvent *e) override;

private:
    ColumnListModel *rows;
    bool afterDoubleClick = false;
};

} // namespace ToolkitGui
