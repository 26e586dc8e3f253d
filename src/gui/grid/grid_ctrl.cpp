/*
 * Implements CGridCtrl as a QTableView over a CGridModel, with two in-place editors (a line edit
 * and a combo) placed over the view's viewport, a note label under the view, and the shared state
 * kept in Private. Most setters first close any open edit, then forward to the model and reapply
 * the header setup through Private::applyHeaders. The control filters events of the corner button,
 * the viewport and the editors: Private paints the corner, a viewport resize places the editor
 * again, and editor keys and loss of focus decide when an edit ends. d->open marks the editor in
 * use; a null d->view marks the control as being destroyed.
 */
#include "gui/grid/grid_ctrl.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFocusEvent>
#include <QHeaderView>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>

#include "gui/common/live_label.h"
#include "gui/grid/grid_cell_combo.h"
#include "gui/grid/grid_cell_edit.h"
#include "gui/grid/grid_ctrl_p.h"
#include "gui/grid/grid_model.h"

// ---- the control ----

CGridCtrl::CGridCtrl(QWidget* parent) : QWidget(parent), d(std::make_unique<Private>())
{
    d->q = this;
    d->model = new CGridModel(this);
    d->view = new CGridView(d.get(), this);
    QTableView* view = d->view;
    view->setObjectName(QStringLiteral("gridTable"));
    view->setModel(d->model);
    // The view never opens editors of its own; editing goes only through the control's two
    // in-place editors.
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setSelectionBehavior(QAbstractItemView::SelectItems);
    // With tab navigation off, Tab leaves the table for the next control instead of moving between
    // cells.
    view->setTabKeyNavigation(false);
    view->setSortingEnabled(false);
    view->setWordWrap(false);
    view->setCornerButtonEnabled(false);
    for (QHeaderView* header : {view->horizontalHeader(), view->verticalHeader()}) {
        // Header sections take no clicks, so a click on a heading never selects or sorts a row or
        // column.
        header->setSectionsClickable(false);
        header->setHighlightSections(false);
        header->setDefaultAlignment(Qt::AlignCenter);
    }
    // Fixed sections: row heights change only through the control, never by dragging.
    view->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);

    // findChild gives the first button that is a direct child of the view. Without one, the corner
    // is left out of everything below.
    d->corner = view->findChild<QAbstractButton*>(QString(), Qt::FindDirectChildrenOnly);
    if (d->corner) {
        d->corner->setAccessibleName(tr("Row numbers"));
        d->corner->installEventFilter(this);
    }
    connect(d->model, &CGridModel::cornerChanged, this, [this] {
        if (d->corner)
            d->corner->update();
    });

    // The in-place editors sit over the viewport, one shown at a time.
    d->edit = new CGridCellEdit(view->viewport());
    d->combo = new CGridCellCombo(view->viewport());
    // The combo's own line edit is filtered as well, since keys typed into a choice editor go to
    // it rather than to the combo.
    for (QWidget* editor : {static_cast<QWidget*>(d->edit), static_cast<QWidget*>(d->combo),
                            static_cast<QWidget*>(d->combo->lineEdit())}) {
        editor->installEventFilter(this);
    }
    d->edit->hide();
    d->combo->hide();
    // A viewport resize moves the open editor back over its cell.
    view->viewport()->installEventFilter(this);
    // A character typed past a column's limit is dropped: the note says why.
    for (CGridCellEdit* line : {d->edit, d->combo->textEdit()})
        connect(line, &CGridCellEdit::limitReached, this, [this] { d->sayLimit(); });
    // Resizing a column or row moves the editor with its cell.
    connect(view->horizontalHeader(), &QHeaderView::sectionResized, this, [this] { d->placeEditor(); });
    connect(view->verticalHeader(), &QHeaderView::sectionResized, this, [this] { d->placeEditor(); });

    d->status = new CLiveLabel(this);
    d->status->setObjectName(QStringLiteral("gridStatus"));
    d->status->setWordWrap(true);
    d->status->hide();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(view);
    layout->addWidget(d->status);
    // Giving the control the focus gives it to the view.
    setFocusProxy(view);
    d->applyHeaders();
}

CGridCtrl::~CGridCtrl()
{
    // The view and the editors go first, while the state their events reach still exists.
    d->open = nullptr;
    // With d->open already null, editor events pass the filter untouched, so losing the focus
    // during destruction does not end an edit against state that is going away.
    QTableView* view = d->view;
    d->view = nullptr;  // the event filter lets everything pass from here on
    delete view;
}

void CGridCtrl::setEndEditHandler(EndEditHandler handler)
{
    d->endHandler = std::move(handler);
}

void CGridCtrl::setBeginEditHandler(BeginEditHandler handler)
{
    d->beginHandler = std::move(handler);
}

void CGridCtrl::setTableName(const QString& name)
{
    setAccessibleName(name);
    d->view->setAccessibleName(name);
    // A screen reader reads the note as its text; this says what it is about.
    d->status->setAccessibleDescription(tr("%1: note").arg(name));
}

void CGridCtrl::setRowName(const QString& name)
{
    d->rowName = name;
}

void CGridCtrl::setStatusText(const QString& text)
{
    d->status->setText(text);
    // The note is shown only while it has text.
    d->status->setVisible(!text.isEmpty());
    // The same text becomes the view's accessible description, so a screen reader on the table
    // also hears it.
    d->view->setAccessibleDescription(text);
}

QString CGridCtrl::statusText() const
{
    return d->status->text();
}

void CGridCtrl::setRowCount(int rows)
{
    // Closing the edit first keeps the editor from staying over a cell that moves or goes away.
    endEditing();
    d->model->setGridRowCount(rows);
    d->applyHeaders();
}

int CGridCtrl::rowCount() const
{
    return d->model->gridRowCount();
}

void CGridCtrl::setColumnCount(int columns)
{
    endEditing();
    d->model->setGridColumnCount(columns);
    d->applyHeaders();
}

int CGridCtrl::columnCount() const
{
    return d->model->gridColumnCount();
}

bool CGridCtrl::setFixedRowCount(int rows)
{
    endEditing();
    const bool done = d->model->setFixedRowCount(rows);
    d->applyHeaders();
    return done;
}

int CGridCtrl::fixedRowCount() const
{
    return d->model->fixedRowCount();
}

bool CGridCtrl::setFixedColumnCount(int columns)
{
    endEditing();
    const bool done = d->model->setFixedColumnCount(columns);
    d->applyHeaders();
    return done;
}

int CGridCtrl::fixedColumnCount() const
{
    return d->model->fixedColumnCount();
}

void CGridCtrl::setDefaultRowHeight(int pixels)
{
    if (pixels <= 0)
        return;
    QHeaderView* side = d->view->verticalHeader();
    // The minimum section size is lowered when needed, so a small height is not raised to the
    // header's minimum: minimum 20 and pixels 16 give a minimum of 16.
    side->setMinimumSectionSize(std::min(pixels, side->minimumSectionSize()));
    side->setDefaultSectionSize(pixels);
    // insertRow reads this to give new data rows the same height.
    d->rowHeight = pixels;
    d->applyHeaders();
}

int CGridCtrl::defaultRowHeight() const
{
    return d->view->verticalHeader()->defaultSectionSize();
}

bool CGridCtrl::setColumnWidth(int column, int pixels)
{
    if (column < 0 || column >= columnCount() || pixels < 0)
        return false;
    // Every fixed column index means the number column, which the vertical header draws, so its
    // width goes through numberColumnWidth and applyHeaders. A data column c is view column c -
    // fixedColumnCount: with one fixed column, grid column 2 is view column 1.
    if (column < fixedColumnCount()) {
        d->numberColumnWidth = pixels;
        d->applyHeaders();
    } else {
        d->view->setColumnWidth(column - fixedColumnCount(), pixels);
        updateGeometry();
    }
    return true;
}

int CGridCtrl::columnWidth(int column) const
{
    if (column < 0 || column >= columnCount())
        return 0;
    if (column < fixedColumnCount())
        return d->view->verticalHeader()->width();
    return d->view->columnWidth(column - fixedColumnCount());
}

void CGridCtrl::sizeToContent()
{
    d->numberColumnWidth = -1;
    d->view->resizeColumnsToContents();
    d->view->resizeRowsToContents();
    // The rows keep the size of their content, not the default height.
    const int rows = d->model->rowCount();
    // With rowHeight at 0, insertRow no longer forces a height set by setDefaultRowHeight on new
    // rows.
    d->rowHeight = 0;
    d->applyHeaders();
    // View row 0 is the first data row; its fitted height becomes the default for rows added
    // later. With no rows, the default stays as it was.
    if (rows > 0)
        d->view->verticalHeader()->setDefaultSectionSize(d->view->rowHeight(0));
    updateGeometry();
}

void CGridCtrl::setLastColumnStretched(bool stretched)
{
    d->view->horizontalHeader()->setStretchLastSection(stretched);
}

bool CGridCtrl::setColumnTextLimit(int column, int count)
{
    CGridModel::ColumnRules* rules = d->model->rules(column);
    // A missing rules entry means the column is out of range, which gives false as for every
    // missing column.
    if (!rules)
        return false;
    // A negative count is stored as 0, no limit.
    rules->textLimit = std::max(count, 0);
    return true;
}

int CGridCtrl::columnTextLimit(int column) const
{
    const CGridModel::ColumnRules* rules = d->model->rules(column);
    return rules ? rules->textLimit : 0;
}

bool CGridCtrl::setColumnAllowedCharacters(int column, const QString& characters)
{
    CGridModel::ColumnRules* rules = d->model->rules(column);
    if (!rules)
        return false;
    rules->allowed = characters;
    return true;
}

QString CGridCtrl::columnAllowedCharacters(int column) const
{
    const CGridModel::ColumnRules* rules = d->model->rules(column);
    return rules ? rules->allowed : QString();
}

bool CGridCtrl::setColumnKind(int column, int kind)
{
    CGridModel::ColumnRules* rules = d->model->rules(column);
    if (!rules)
        return false;
    rules->kind = kind;
    return true;
}

int CGridCtrl::columnKind(int column) const
{
    const CGridModel::ColumnRules* rules = d->model->rules(column);
    // A column without rules reads as a text column.
    return rules ? rules->kind : TextColumn;
}

bool CGridCtrl::setColumnChoices(int column, const QStringList& choices)
{
    CGridModel::ColumnRules* rules = d->model->rules(column);
    if (!rules)
        return false;
    rules->choices = choices;
    return true;
}

QStringList CGridCtrl::columnChoices(int column) const
{
    const CGridModel::ColumnRules* rules = d->model->rules(column);
    return rules ? rules->choices : QStringList();
}

bool CGridCtrl::setCellText(int row, int column, const QString& text)
{
    return d->model->setCellText(row, column, text);
}

QString CGridCtrl::cellText(int row, int column) const
{
    const CGridCell* cell = d->model->cell(row, column);
    return cell ? cell->text : QString();
}

bool CGridCtrl::setCellValue(int row, int column, std::uint32_t value)
{
    return d->model->setCellValue(row, column, value);
}

std::uint32_t CGridCtrl::cellValue(int row, int column) const
{
    const CGridCell* cell = d->model->cell(row, column);
    return cell ? cell->value : 0;
}

bool CGridCtrl::setCellState(int row, int column, unsigned state)
{
    return d->model->setCellState(row, column, state);
}

unsigned CGridCtrl::cellState(int row, int column) const
{
    const CGridCell* cell = d->model->cell(row, column);
    return cell ? cell->state : 0;
}

bool CGridCtrl::setCellReadOnly(int row, int column, bool readOnly)
{
    const CGridCell* cell = d->model->cell(row, column);
    if (!cell)
        return false;
    // Only the ReadOnly bit changes; Modified and any other bits are kept.
    const unsigned state = readOnly ? cell->state | CGridCell::ReadOnly : cell->state & ~unsigned{CGridCell::ReadOnly};
    return d->model->setCellState(row, column, state);
}

bool CGridCtrl::isCellReadOnly(int row, int column) const
{
    return (cellState(row, column) & CGridCell::ReadOnly) != 0;
}

int CGridCtrl::appendRow(const QString& heading)
{
    return insertRow(heading, -1);
}

int CGridCtrl::insertRow(const QString& heading, int position)
{
    endEditing();
    const int row = d->model->insertGridRow(position, heading);
    // A new data row takes the height from setDefaultRowHeight. Its view section is the grid row
    // minus the fixed rows: grid row 5 under a header is section 4. A fixed row or a failed insert
    // (-1) is left alone.
    if (row >= 0 && d->rowHeight > 0 && row >= fixedRowCount())
        d->view->verticalHeader()->resizeSection(row - fixedRowCount(), d->rowHeight);
    d->applyHeaders();
    return row;
}

bool CGridCtrl::deleteRow(int row)
{
    endEditing();
    // The focus is read before the removal moves the rows below it up.
    const CellPosition focus = focusedCell();
    if (!d->model->removeGridRow(row))
        return false;
    // The grid position the focus had now holds the row that was below; when no row is left there,
    // toIndex is invalid and the focus and selection are cleared.
    if (focus.row == row) {
        const QModelIndex at = d->model->toIndex(row, focus.column);
        if (at.isValid()) {
            d->view->setCurrentIndex(at);
        } else {
            d->view->selectionModel()->clearCurrentIndex();
            d->view->clearSelection();
        }
    }
    d->applyHeaders();
    return true;
}

bool CGridCtrl::sortRowsByColumn(int column, bool ascending)
{
    endEditing();
    return d->model->sortDataRows(column, ascending);
}

QSize CGridCtrl::sizeHint() const
{
    QTableView* view = d->view;
    // The frame on both sides plus room for a vertical scroll bar, whether one is shown or not;
    // the number column is added only while its header is visible.
    int width = 2 * view->frameWidth() + view->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    if (!view->verticalHeader()->isHidden())
        width += view->verticalHeader()->width();
    for (int c = 0; c < view->horizontalHeader()->count(); ++c)
        width += view->columnWidth(c);
    // Only the width follows the columns; the height is QWidget's default.
    return {width, QWidget::sizeHint().height()};
}

CGridCtrl::CellPosition CGridCtrl::focusedCell() const
{
    const QModelIndex current = d->view->currentIndex();
    if (!current.isValid())
        return {};
    // The model converts the view's index back to grid coordinates, which count the fixed row and
    // column.
    return {d->model->gridRow(current), d->model->gridColumn(current)};
}

bool CGridCtrl::focusCell(int row, int column)
{
    endEditing();
    const QModelIndex at = d->model->toIndex(row, column);
    if (!at.isValid())
        return false;
    // toIndex was valid, so this is a data cell; a fixed or missing cell returned false above.
    d->view->setCurrentIndex(at);
    d->view->scrollTo(at);
    // With the focus in the view, the next typed character starts an edit on that cell.
    d->view->setFocus(Qt::OtherFocusReason);
    return true;
}

void CGridCtrl::setEditable(bool on)
{
    endEditing();
    d->model->setEditable(on);
}

bool CGridCtrl::isEditable() const
{
    return d->model->isEditable();
}

bool CGridCtrl::editCell(int row, int column)
{
    // Opens the editor as F2 does, with the caret after the text.
    return d->startEdit(row, column, Private::Caret::AtEnd);
}

bool CGridCtrl::isEditing() const
{
    return d->open != nullptr;
}

void CGridCtrl::endEditing()
{
    // true keeps the text, as a click elsewhere does.
    d->endEdit(true);
}

void CGridCtrl::redraw()
{
    d->view->viewport()->update();
    d->view->horizontalHeader()->viewport()->update();
    d->view->verticalHeader()->viewport()->update();
    if (d->corner)
        d->corner->update();
}

QTableView* CGridCtrl::view() const
{
    return d->view;
}

bool CGridCtrl::eventFilter(QObject* watched, QEvent* event)
{
    // Once the destructor has cleared d->view, every event passes unhandled.
    if (!d->view)
        return QWidget::eventFilter(watched, event);
    if (watched == d->corner) {
        if (event->type() == QEvent::Paint) {
            // Private paints the corner, and the paint event never reaches the button itself.
            d->paintCorner();
            return true;
        }
        return QWidget::eventFilter(watched, event);
    }
    if (watched == d->view->viewport()) {
        if (event->type() == QEvent::Resize)
            d->placeEditor();
        return QWidget::eventFilter(watched, event);
    }
    // One of the editors.
    if (!d->open)
        return QWidget::eventFilter(watched, event);
    if (event->type() == QEvent::FocusOut) {
        // The drop-down's own list taking the focus is not leaving the edit; anything else,
        // another window included, ends it with the text kept.
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        // PopupFocusReason or an open popup means the drop-down's list took the focus, so the edit
        // stays open.
        if (reason == Qt::PopupFocusReason || QApplication::activePopupWidget())
            return QWidget::eventFilter(watched, event);
        QWidget* next = QApplication::focusWidget();
        // Focus moving inside the open editor, for example between the combo and its line edit, is
        // not leaving it.
        if (!(next && (next == d->open || d->open->isAncestorOf(next))))
            d->endEdit(true);
        return QWidget::eventFilter(watched, event);
    }
    // Keys that handleEditorKey takes (ending the edit or moving) are consumed; every other key
    // reaches the editor.
    if (event->type() == QEvent::KeyPress && d->handleEditorKey(static_cast<QKeyEvent*>(event)))
        return true;
    return QWidget::eventFilter(watched, event);
}
