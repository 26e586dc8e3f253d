// CGridModel: the cells of a CGridCtrl and the per-column editing rules, shown to a Qt item
// view. The grid counts rows and columns from 0 including the fixed ones; the item model
// exposes only the data cells, and the fixed row and column become the view's headers:
//
//              grid column 0        grid column 1 ...
//   grid row 0  corner text         horizontal header ...     <- fixed row (0 or 1 of them)
//   grid row 1  vertical header     model (0, 0)      ...
//   ...         ...                 ...
//                ^ fixed column (0 or 1 of them)
#pragma once

#include <QAbstractTableModel>
#include <QStringList>

#include <vector>

#include "gui/grid/grid_cell.h"

class CGridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    // How a column's cells are edited; the text limit is 0 and the allowed set empty when
    // not set (no limit, every character).
    struct ColumnRules {
        int textLimit = 0;
        QString allowed;
        int kind = 0;
        QStringList choices;
    };

    explicit CGridModel(QObject* parent = nullptr);

    int gridRowCount() const { return static_cast<int>(rows_.size()); }
    int gridColumnCount() const { return columns_; }
    int fixedRowCount() const { return fixedRows_; }
    int fixedColumnCount() const { return fixedColumns_; }

    // Rows are added empty at the end or removed from the end; the fixed counts shrink with
    // the table.
    void setGridRowCount(int rows);
    void setGridColumnCount(int columns);
    // The header row and the number column: 0 or 1 each. The table grows to hold them.
    bool setFixedRowCount(int rows);
    bool setFixedColumnCount(int columns);

    bool exists(int row, int column) const;
    bool isFixed(int row, int column) const { return row < fixedRows_ || column < fixedColumns_; }
    // Nullptr for a cell that does not exist.
    const CGridCell* cell(int row, int column) const;
    bool setCellText(int row, int column, const QString& text);
    bool setCellState(int row, int column, unsigned state);
    bool setCellValue(int row, int column, std::uint32_t value);

    // Nullptr for a column that does not exist.
    const ColumnRules* rules(int column) const;
    ColumnRules* rules(int column);

    // The new row's grid index, or -1 when position names a fixed row. A position below 0
    // or past the end appends.
    int insertGridRow(int position, const QString& heading);
    // Fixed rows are not deleted one by one.
    bool removeGridRow(int row);
    // Data rows by the bytes of the column's text (UTF-8, compared as unsigned); the data
    // cells of a row move together, the number column stays. Equal texts keep their order.
    bool sortDataRows(int column, bool ascending);

    void setEditable(bool on);
    bool isEditable() const { return editable_; }
    // A data cell, the switch on, the cell not read-only.
    bool canEdit(int row, int column) const;

    // Between grid positions and the model's data cells.
    QModelIndex toIndex(int row, int column) const;
    int gridRow(const QModelIndex& index) const { return index.row() + fixedRows_; }
    int gridColumn(const QModelIndex& index) const { return index.column() + fixedColumns_; }
    // The text of the cell where the header row meets the number column.
    QString cornerText() const;
    // The text of the header row over a grid column ("" without a header row).
    QString headerText(int column) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

signals:
    // The corner cell's text changed (the view paints it itself).
    void cornerChanged();

private:
    // Repaints the place that shows the cell: a data cell, a header section or the corner.
    void announce(int row, int column);

    std::vector<std::vector<CGridCell>> rows_;
    std::vector<ColumnRules> rules_;
    int columns_ = 0;
    int fixedRows_ = 0;
    int fixedColumns_ = 0;
    bool editable_ = true;
};
