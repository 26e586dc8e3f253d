/*
 * Keeps the whole grid, fixed cells included, as a vector of rows of cells, plus one set of
 * editing rules per column. The fixed row and column (0 or 1 each) are subtracted from model
 * indexes, and gridRow, gridColumn and toIndex convert between the two numberings. Every change to
 * cell text or state goes through announce, which picks the signal for a data cell, a header
 * section or the corner. Changes to the data rows alone use insert and remove notifications, and
 * any other change to the shape resets the model. A sort moves the data cells of whole rows and
 * remaps the persistent indexes so the view's current cell follows its row.
 */
#include "gui/grid/grid_model.h"

#include <QApplication>
#include <QPalette>

#include <algorithm>
#include <numeric>

namespace {

// Byte by byte, as unsigned characters.
bool BytesLess(const QByteArray& a, const QByteArray& b)
{
    // Compared as unsigned because char may be signed, which would put non-ASCII UTF-8 bytes
    // before ASCII.
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return static_cast<unsigned char>(x) < static_cast<unsigned char>(y);
    });
}

}  // namespace

CGridModel::CGridModel(QObject* parent) : QAbstractTableModel(parent) {}

void CGridModel::setGridRowCount(int rows)
{
    rows = std::max(rows, 0);
    const int old = gridRowCount();
    if (rows == old)
        return;
    // Each new row has columns_ empty cells.
    const auto emptyRow = std::vector<CGridCell>(static_cast<std::size_t>(columns_));
    // Only data rows come or go: the views keep their place.
    if (std::min(rows, old) >= fixedRows_) {
        if (rows > old) {
            beginInsertRows({}, old - fixedRows_, rows - fixedRows_ - 1);
            rows_.resize(static_cast<std::size_t>(rows), emptyRow);
            endInsertRows();
        } else {
            beginRemoveRows({}, rows - fixedRows_, old - fixedRows_ - 1);
            rows_.resize(static_cast<std::size_t>(rows));
            endRemoveRows();
        }
        return;
    }
    beginResetModel();
    rows_.resize(static_cast<std::size_t>(rows), emptyRow);
    fixedRows_ = std::min(fixedRows_, rows);
    endResetModel();
    emit cornerChanged();
}

void CGridModel::setGridColumnCount(int columns)
{
    columns = std::max(columns, 0);
    if (columns == columns_)
        return;
    beginResetModel();
    columns_ = columns;
    // Every row and the rules are resized together, so each row keeps columns_ cells.
    for (auto& row : rows_)
        row.resize(static_cast<std::size_t>(columns));
    rules_.resize(static_cast<std::size_t>(columns));
    fixedColumns_ = std::min(fixedColumns_, columns);
    endResetModel();
    emit cornerChanged();
}

bool CGridModel::setFixedRowCount(int rows)
{
    if (rows < 0 || rows > 1)
        return false;
    if (rows == fixedRows_)
        return true;
    beginResetModel();
    // A table shorter than the new fixed count grows to hold it.
    if (gridRowCount() < rows)
        rows_.resize(static_cast<std::size_t>(rows), std::vector<CGridCell>(static_cast<std::size_t>(columns_)));
    fixedRows_ = rows;
    endResetModel();
    emit cornerChanged();
    return true;
}

bool CGridModel::setFixedColumnCount(int columns)
{
    if (columns < 0 || columns > 1)
        return false;
    if (columns == fixedColumns_)
        return true;
    beginResetModel();
    if (columns_ < columns) {
        columns_ = columns;
        for (auto& row : rows_)
            row.resize(static_cast<std::size_t>(columns));
        rules_.resize(static_cast<std::size_t>(columns));
    }
    fixedColumns_ = columns;
    endResetModel();
    emit cornerChanged();
    return true;
}

bool CGridModel::exists(int row, int column) const
{
    // Checks bounds over the whole grid, fixed cells included.
    return row >= 0 && row < gridRowCount() && column >= 0 && column < columns_;
}

const CGridCell* CGridModel::cell(int row, int column) const
{
    if (!exists(row, column))
        return nullptr;
    // The pointer stays valid only until rows_ or that row is resized, inserted into or erased.
    return &rows_[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
}

bool CGridModel::setCellText(int row, int column, const QString& text)
{
    if (!exists(row, column))
        return false;
    rows_[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)].text = text;
    announce(row, column);
    return true;
}

bool CGridModel::setCellState(int row, int column, unsigned state)
{
    if (!exists(row, column))
        return false;
    rows_[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)].state = state;
    announce(row, column);
    return true;
}

bool CGridModel::setCellValue(int row, int column, std::uint32_t value)
{
    if (!exists(row, column))
        return false;
    // No signal: data() shows no value.
    rows_[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)].value = value;
    return true;
}

const CGridModel::ColumnRules* CGridModel::rules(int column) const
{
    if (column < 0 || column >= columns_)
        return nullptr;
    return &rules_[static_cast<std::size_t>(column)];
}

CGridModel::ColumnRules* CGridModel::rules(int column)
{
    if (column < 0 || column >= columns_)
        return nullptr;
    return &rules_[static_cast<std::size_t>(column)];
}

int CGridModel::insertGridRow(int position, const QString& heading)
{
    const int count = gridRowCount();
    if (position < 0 || position > count)
        position = count;
    // Position fixedRows_ itself is allowed: it becomes the first data row.
    if (position < fixedRows_)
        return -1;
    beginInsertRows({}, position - fixedRows_, position - fixedRows_);
    std::vector<CGridCell> row(static_cast<std::size_t>(columns_));
    // The heading goes into column 0, which is the number column when there is one.
    if (columns_ > 0)
        row[0].text = heading;
    rows_.insert(rows_.begin() + position, std::move(row));
    endInsertRows();
    return position;
}

bool CGridModel::removeGridRow(int row)
{
    if (row < fixedRows_ || row >= gridRowCount())
        return false;
    beginRemoveRows({}, row - fixedRows_, row - fixedRows_);
    rows_.erase(rows_.begin() + row);
    endRemoveRows();
    return true;
}

bool CGridModel::sortDataRows(int column, bool ascending)
{
    if (column < 0 || column >= columns_)
        return false;
    // rowCount counts only the data rows.
    const int dataRows = rowCount();
    if (dataRows < 2)
        return true;

    std::vector<QByteArray> keys;
    keys.reserve(static_cast<std::size_t>(dataRows));
    for (int r = 0; r < dataRows; ++r)
        keys.push_back(cell(r + fixedRows_, column)->text.toUtf8());
    // order[new position] = old position
    std::vector<int> order(static_cast<std::size_t>(dataRows));
    std::iota(order.begin(), order.end(), 0);
    // Descending swaps the arguments rather than reversing, so equal texts keep their order: keys
    // "b", "a", "b" ascending give order [1, 0, 2].
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        const QByteArray& ka = keys[static_cast<std::size_t>(a)];
        const QByteArray& kb = keys[static_cast<std::size_t>(b)];
        return ascending ? BytesLess(ka, kb) : BytesLess(kb, ka);
    });

    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    // The number column stays where it is; the data cells of each row move together.
    const auto fixed = static_cast<std::ptrdiff_t>(fixedColumns_);
    std::vector<std::vector<CGridCell>> sorted;
    sorted.reserve(static_cast<std::size_t>(dataRows));
    std::vector<int> newPosition(static_cast<std::size_t>(dataRows));
    // newPosition is the inverse of order: order [1, 0, 2] gives newPosition[1] = 0,
    // newPosition[0] = 1 and newPosition[2] = 2.
    for (int n = 0; n < dataRows; ++n) {
        const int old = order[static_cast<std::size_t>(n)];
        newPosition[static_cast<std::size_t>(old)] = n;
        // Whole rows are copied out first, because rows_ is overwritten in place below.
        sorted.push_back(rows_[static_cast<std::size_t>(old + fixedRows_)]);
    }
    for (int n = 0; n < dataRows; ++n) {
        auto& row = rows_[static_cast<std::size_t>(n + fixedRows_)];
        auto& from = sorted[static_cast<std::size_t>(n)];
        // Only the cells from the first data column on move; the number column cells stay in their
        // row positions.
        std::move(from.begin() + fixed, from.end(), row.begin() + fixed);
    }

    // The view's current cell and selection follow their rows.
    const QModelIndexList from = persistentIndexList();
    QModelIndexList to;
    to.reserve(from.size());
    for (const QModelIndex& index : from)
        to.append(index.isValid() ? this->index(newPosition[static_cast<std::size_t>(index.row())], index.column())
                                  : index);
    changePersistentIndexList(from, to);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
    return true;
}

void CGridModel::setEditable(bool on)
{
    if (on == editable_)
        return;
    editable_ = on;
    // BackgroundRole depends on editable_, so every cell's background is refreshed.
    if (rowCount() > 0 && columnCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1), {Qt::BackgroundRole});
}

bool CGridModel::canEdit(int row, int column) const
{
    const CGridCell* c = cell(row, column);
    return c && editable_ && !isFixed(row, column) && !(c->state & CGridCell::ReadOnly);
}

QModelIndex CGridModel::toIndex(int row, int column) const
{
    // Fixed cells have no model index.
    if (!exists(row, column) || isFixed(row, column))
        return {};
    return index(row - fixedRows_, column - fixedColumns_);
}

QString CGridModel::cornerText() const
{
    // The corner exists only with both a fixed row and a fixed column.
    if (fixedRows_ == 0 || fixedColumns_ == 0)
        return {};
    return cell(0, 0)->text;
}

QString CGridModel::headerText(int column) const
{
    if (fixedRows_ == 0)
        return {};
    const CGridCell* c = cell(0, column);
    // A column outside the grid gives an empty text.
    return c ? c->text : QString();
}

int CGridModel::rowCount(const QModelIndex& parent) const
{
    // A flat table: no item has children.
    return parent.isValid() ? 0 : std::max(gridRowCount() - fixedRows_, 0);
}

int CGridModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : std::max(columns_ - fixedColumns_, 0);
}

QVariant CGridModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.model() != this)
        return {};
    const int row = gridRow(index);
    const int column = gridColumn(index);
    const CGridCell* c = cell(row, column);
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return c->text;
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(Qt::Alignment(Qt::AlignLeft | Qt::AlignVCenter));
    case Qt::BackgroundRole:
        // A cell that cannot be edited now sits on the window colour.
        if (!canEdit(row, column))
            return QApplication::palette().brush(QPalette::Window);
        return {};
    default:
        return {};
    }
}

QVariant CGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(Qt::Alignment(Qt::AlignCenter));
    if (role != Qt::DisplayRole || section < 0)
        return {};
    if (orientation == Qt::Horizontal) {
        if (section >= columnCount())
            return {};
        // Horizontal sections count data columns, so the fixed column count is added back to find
        // the grid column.
        return headerText(section + fixedColumns_);
    }
    // The vertical header text is column 0 of the row, and only when that column is fixed.
    if (section >= rowCount() || fixedColumns_ == 0)
        return {};
    return cell(section + fixedRows_, 0)->text;
}

Qt::ItemFlags CGridModel::flags(const QModelIndex& index) const
{
    if (!index.isValid() || index.model() != this)
        return Qt::NoItemFlags;
    // Without ItemIsEditable, the view never opens its own editors; edits only go through
    // startEdit.
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}

void CGridModel::announce(int row, int column)
{
    // The corner cell, a header-row cell, a number-column cell or a data cell, tested in that
    // order.
    if (row < fixedRows_ && column < fixedColumns_) {
        emit cornerChanged();
    } else if (row < fixedRows_) {
        emit headerDataChanged(Qt::Horizontal, column - fixedColumns_, column - fixedColumns_);
    } else if (column < fixedColumns_) {
        emit headerDataChanged(Qt::Vertical, row - fixedRows_, row - fixedRows_);
    } else {
        const QModelIndex at = toIndex(row, column);
        emit dataChanged(at, at);
    }
}
