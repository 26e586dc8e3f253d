#include "gui/grid/grid_ctrl.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFocusEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPainter>
#include <QStyleOptionHeader>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

#include "gui/grid/grid_cell_combo.h"
#include "gui/grid/grid_cell_edit.h"
#include "gui/grid/grid_model.h"

namespace {

bool IsEnter(const QKeyEvent* key)
{
    return key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
}

// A copy of a key event, to hand the same key to another widget.
void SendKey(QWidget* target, const QKeyEvent* key)
{
    QKeyEvent copy(QEvent::KeyPress, key->key(), key->modifiers(), key->text(), key->isAutoRepeat(),
                   static_cast<ushort>(key->count()));
    QCoreApplication::sendEvent(target, &copy);
}

}  // namespace

// The item view under the grid: it turns keys and clicks on cells into the grid's edits.
class CGridView : public QTableView {
public:
    CGridView(CGridCtrl::Private* grid, QWidget* parent) : QTableView(parent), d(grid) {}

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    CGridCtrl::Private* d;
    QPersistentModelIndex pressed_;
    bool pressedOnFocused_ = false;
};

struct CGridCtrl::Private {
    enum class Caret { SelectAll, AtEnd };

    CGridCtrl* q = nullptr;
    CGridModel* model = nullptr;
    CGridView* view = nullptr;
    QAbstractButton* corner = nullptr;
    CGridCellEdit* edit = nullptr;
    CGridCellCombo* combo = nullptr;
    EndEditHandler endHandler;
    BeginEditHandler beginHandler;
    // Width of the number column; -1 while it is sized to its content.
    int numberColumnWidth = -1;
    int rowHeight = 0;

    // The open editor (edit or combo) and the cell it edits.
    QWidget* open = nullptr;
    int editRow = -1;
    int editColumn = -1;

    QLineEdit* openLine() const { return open == combo ? combo->lineEdit() : edit; }

    bool startEdit(int row, int column, Caret caret);
    void endEdit(bool keep);
    void placeEditor();
    // Focus on the next (step 1) or previous (step -1) data cell, row by row.
    void stepFocus(int row, int column, int step);
    bool handleViewKey(QKeyEvent* key);
    bool handleEditorKey(QKeyEvent* key);
    void applyHeaders();
    void paintCorner();
};

// ---- the view ----

void CGridView::keyPressEvent(QKeyEvent* event)
{
    if (!d->handleViewKey(event))
        QTableView::keyPressEvent(event);
}

void CGridView::mousePressEvent(QMouseEvent* event)
{
    const QModelIndex at = indexAt(event->position().toPoint());
    pressedOnFocused_ = event->button() == Qt::LeftButton && at.isValid() && at == currentIndex();
    pressed_ = at;
    QTableView::mousePressEvent(event);
}

void CGridView::mouseReleaseEvent(QMouseEvent* event)
{
    QTableView::mouseReleaseEvent(event);
    const bool again = pressedOnFocused_ && event->button() == Qt::LeftButton &&
                       indexAt(event->position().toPoint()) == pressed_;
    pressedOnFocused_ = false;
    if (again)
        d->startEdit(d->model->gridRow(pressed_), d->model->gridColumn(pressed_), CGridCtrl::Private::Caret::AtEnd);
}

void CGridView::mouseDoubleClickEvent(QMouseEvent* event)
{
    QTableView::mouseDoubleClickEvent(event);
    pressedOnFocused_ = false;
    const QModelIndex at = indexAt(event->position().toPoint());
    if (event->button() == Qt::LeftButton && at.isValid())
        d->startEdit(d->model->gridRow(at), d->model->gridColumn(at), CGridCtrl::Private::Caret::AtEnd);
}

void CGridView::scrollContentsBy(int dx, int dy)
{
    QTableView::scrollContentsBy(dx, dy);
    d->placeEditor();
}

// ---- editing ----

bool CGridCtrl::Private::startEdit(int row, int column, Caret caret)
{
    if (open) {
        if (row == editRow && column == editColumn)
            return true;
        endEdit(true);
    }
    if (!model->canEdit(row, column))
        return false;
    if (beginHandler && !beginHandler(row, column))
        return false;

    const QModelIndex at = model->toIndex(row, column);
    view->setCurrentIndex(at);
    view->scrollTo(at);

    const CGridModel::ColumnRules* rules = model->rules(column);
    const QString text = model->cell(row, column)->text;
    if (rules->kind == ChoiceListColumn) {
        // The cell is a choice cell for this edit: the column's list plus its own text.
        combo->start(rules->choices, text, rules->textLimit, rules->allowed);
        open = combo;
    } else {
        edit->setRules(rules->textLimit, rules->allowed);
        edit->setText(text);
        open = edit;
    }
    QLineEdit* line = openLine();
    if (caret == Caret::SelectAll) {
        line->selectAll();
    } else {
        line->deselect();
        line->end(false);
    }
    const QString header = model->headerText(column);
    const QString name = header.isEmpty() ? CGridCtrl::tr("Column %1 of row %2").arg(column).arg(row)
                                          : CGridCtrl::tr("%1 of row %2").arg(header).arg(row);
    open->setAccessibleName(name);
    line->setAccessibleName(name);
    editRow = row;
    editColumn = column;
    placeEditor();
    open->show();
    open->raise();
    open->setFocus(Qt::OtherFocusReason);
    return true;
}

void CGridCtrl::Private::endEdit(bool keep)
{
    QWidget* editor = open;
    if (!editor)
        return;
    const QString text = editor == combo ? combo->currentText() : edit->text();
    open = nullptr;
    // Hand the keyboard back to the table unless the person has gone elsewhere.
    QWidget* focus = QApplication::focusWidget();
    if (focus && (focus == editor || editor->isAncestorOf(focus)))
        view->setFocus(Qt::OtherFocusReason);
    editor->hide();
    if (combo == editor)
        combo->clear();

    const int row = editRow;
    const int column = editColumn;
    const CGridCell* cell = model->cell(row, column);
    if (!keep || !cell || cell->text == text)
        return;
    const QString previous = cell->text;
    model->setCellText(row, column, text);
    const EditAnswer answer = endHandler ? endHandler(row, column, text) : EditAnswer::Accept;
    // The owner may have reshaped the table while it answered.
    cell = model->cell(row, column);
    if (!cell)
        return;
    if (answer == EditAnswer::Refuse)
        model->setCellText(row, column, previous);
    else
        model->setCellState(row, column, cell->state | CGridCell::Modified);
}

void CGridCtrl::Private::placeEditor()
{
    if (!open)
        return;
    const QRect cell = view->visualRect(model->toIndex(editRow, editColumn));
    const int right = view->viewport()->width();
    if (open == combo)
        combo->setCellGeometry(cell, right);
    else
        edit->setCellGeometry(cell, right);
}

void CGridCtrl::Private::stepFocus(int row, int column, int step)
{
    const int first = model->fixedColumnCount();
    const int last = model->gridColumnCount() - 1;
    column += step;
    if (column > last) {
        column = first;
        ++row;
    } else if (column < first) {
        column = last;
        --row;
    }
    const QModelIndex at = model->toIndex(row, column);
    if (at.isValid())
        view->setCurrentIndex(at);
}

bool CGridCtrl::Private::handleViewKey(QKeyEvent* key)
{
    const QModelIndex current = view->currentIndex();
    if (!current.isValid() || (key->modifiers() & Qt::ControlModifier))
        return false;
    const int row = model->gridRow(current);
    const int column = model->gridColumn(current);
    if (key->key() == Qt::Key_F2 || IsEnter(key)) {
        // Enter stays with the table even on a cell that cannot be edited, so it never
        // falls through to a dialog's default button.
        startEdit(row, column, Caret::AtEnd);
        return true;
    }
    if (key->key() == Qt::Key_Backspace) {
        if (startEdit(row, column, Caret::AtEnd))
            SendKey(openLine(), key);
        return true;
    }
    if (key->modifiers() & Qt::AltModifier)
        return false;
    const QString typed = key->text();
    if (typed.size() != 1 || !typed[0].isPrint())
        return false;
    // Space and ! " # $ % & ' ( only open the editor.
    const char16_t c = typed[0].unicode();
    if (c >= 0x20 && c <= 0x28) {
        startEdit(row, column, Caret::SelectAll);
        return true;
    }
    if (startEdit(row, column, Caret::SelectAll))
        SendKey(openLine(), key);
    return true;  // no jumping to a cell by its first letter
}

bool CGridCtrl::Private::handleEditorKey(QKeyEvent* key)
{
    const int row = editRow;
    const int column = editColumn;
    switch (key->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        endEdit(true);
        return true;
    case Qt::Key_Tab:
        endEdit(true);
        stepFocus(row, column, 1);
        return true;
    case Qt::Key_Backtab:
        endEdit(true);
        stepFocus(row, column, -1);
        return true;
    case Qt::Key_Escape:
        endEdit(false);
        return true;
    case Qt::Key_Up:
    case Qt::Key_Down:
        if (open == combo)
            return false;  // steps through the choices; Alt+Down opens the list
        [[fallthrough]];
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        if (key->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier))
            return false;
        endEdit(true);
        SendKey(view, key);
        return true;
    default:
        return false;
    }
}

// ---- headers ----

void CGridCtrl::Private::applyHeaders()
{
    QHeaderView* top = view->horizontalHeader();
    QHeaderView* side = view->verticalHeader();
    top->setVisible(model->fixedRowCount() > 0);
    side->setVisible(model->fixedColumnCount() > 0);
    if (numberColumnWidth >= 0) {
        side->setFixedWidth(numberColumnWidth);
    } else {
        // As wide as the numbers and the corner's text.
        QStyleOptionHeader option;
        option.initFrom(top);
        option.text = model->cornerText();
        const int cornerWidth = top->style()->sizeFromContents(QStyle::CT_HeaderSection, &option, QSize(), top).width();
        side->setMinimumWidth(0);
        side->setMaximumWidth(QWIDGETSIZE_MAX);
        side->setFixedWidth(std::max(cornerWidth, side->sizeHint().width()));
    }
    if (rowHeight > 0) {
        for (int r = 0; r < model->rowCount(); ++r)
            side->resizeSection(r, rowHeight);
    }
    if (corner)
        corner->update();
}

void CGridCtrl::Private::paintCorner()
{
    // Drawn as a section of the header row (the button itself is disabled: no select-all).
    QStyleOptionHeader option;
    option.initFrom(view->horizontalHeader());
    option.rect = corner->rect();
    option.position = QStyleOptionHeader::OnlyOneSection;
    option.text = model->cornerText();
    option.textAlignment = Qt::AlignCenter;
    QPainter painter(corner);
    corner->style()->drawControl(QStyle::CE_Header, &option, &painter, corner);
}

// ---- the control ----

CGridCtrl::CGridCtrl(QWidget* parent) : QWidget(parent), d(std::make_unique<Private>())
{
    d->q = this;
    d->model = new CGridModel(this);
    d->view = new CGridView(d.get(), this);
    QTableView* view = d->view;
    view->setObjectName(QStringLiteral("gridTable"));
    view->setModel(d->model);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setSelectionBehavior(QAbstractItemView::SelectItems);
    view->setTabKeyNavigation(false);
    view->setSortingEnabled(false);
    view->setWordWrap(false);
    view->setCornerButtonEnabled(false);
    for (QHeaderView* header : {view->horizontalHeader(), view->verticalHeader()}) {
        header->setSectionsClickable(false);
        header->setHighlightSections(false);
        header->setDefaultAlignment(Qt::AlignCenter);
    }
    view->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);

    d->corner = view->findChild<QAbstractButton*>(QString(), Qt::FindDirectChildrenOnly);
    if (d->corner)
        d->corner->installEventFilter(this);
    connect(d->model, &CGridModel::cornerChanged, this, [this] {
        if (d->corner)
            d->corner->update();
    });

    // The in-place editors sit over the viewport, one shown at a time.
    d->edit = new CGridCellEdit(view->viewport());
    d->combo = new CGridCellCombo(view->viewport());
    for (QWidget* editor : {static_cast<QWidget*>(d->edit), static_cast<QWidget*>(d->combo),
                            static_cast<QWidget*>(d->combo->lineEdit())}) {
        editor->installEventFilter(this);
    }
    d->edit->hide();
    d->combo->hide();
    view->viewport()->installEventFilter(this);
    connect(view->horizontalHeader(), &QHeaderView::sectionResized, this, [this] { d->placeEditor(); });
    connect(view->verticalHeader(), &QHeaderView::sectionResized, this, [this] { d->placeEditor(); });

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(view);
    setFocusProxy(view);
    d->applyHeaders();
}

CGridCtrl::~CGridCtrl()
{
    // The view and the editors go first, while the state their events reach still exists.
    d->open = nullptr;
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
}

void CGridCtrl::setRowCount(int rows)
{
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
    side->setMinimumSectionSize(std::min(pixels, side->minimumSectionSize()));
    side->setDefaultSectionSize(pixels);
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
    if (column < fixedColumnCount()) {
        d->numberColumnWidth = pixels;
        d->applyHeaders();
    } else {
        d->view->setColumnWidth(column - fixedColumnCount(), pixels);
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
    d->rowHeight = 0;
    d->applyHeaders();
    if (rows > 0)
        d->view->verticalHeader()->setDefaultSectionSize(d->view->rowHeight(0));
}

bool CGridCtrl::setColumnTextLimit(int column, int count)
{
    CGridModel::ColumnRules* rules = d->model->rules(column);
    if (!rules)
        return false;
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
    if (row >= 0 && d->rowHeight > 0 && row >= fixedRowCount())
        d->view->verticalHeader()->resizeSection(row - fixedRowCount(), d->rowHeight);
    d->applyHeaders();
    return row;
}

bool CGridCtrl::deleteRow(int row)
{
    endEditing();
    const CellPosition focus = focusedCell();
    if (!d->model->removeGridRow(row))
        return false;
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

CGridCtrl::CellPosition CGridCtrl::focusedCell() const
{
    const QModelIndex current = d->view->currentIndex();
    if (!current.isValid())
        return {};
    return {d->model->gridRow(current), d->model->gridColumn(current)};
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
    return d->startEdit(row, column, Private::Caret::AtEnd);
}

bool CGridCtrl::isEditing() const
{
    return d->open != nullptr;
}

void CGridCtrl::endEditing()
{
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
    if (!d->view)
        return QWidget::eventFilter(watched, event);
    if (watched == d->corner) {
        if (event->type() == QEvent::Paint) {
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
        if (reason == Qt::PopupFocusReason || QApplication::activePopupWidget())
            return QWidget::eventFilter(watched, event);
        QWidget* next = QApplication::focusWidget();
        if (!(next && (next == d->open || d->open->isAncestorOf(next))))
            d->endEdit(true);
        return QWidget::eventFilter(watched, event);
    }
    if (event->type() == QEvent::KeyPress && d->handleEditorKey(static_cast<QKeyEvent*>(event)))
        return true;
    return QWidget::eventFilter(watched, event);
}
