// Editing in place: the keys and clicks that open an editor, the editors' own end keys,
// the end of an edit with the owner's answer, and the headers drawn from the fixed cells.
#include <QAbstractButton>
#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPainter>
#include <QStyleOptionHeader>

#include <algorithm>

#include "gui/grid/grid_cell_combo.h"
#include "gui/grid/grid_cell_edit.h"
#include "gui/grid/grid_ctrl_p.h"
#include "gui/grid/grid_model.h"

namespace {

// Both the main Return key and the keypad Enter key count as Enter.
bool IsEnter(const QKeyEvent* key)
{
    return key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
}

// A copy of a key event, to hand the same key to another widget.
void SendKey(QWidget* target, const QKeyEvent* key)
{
    // The copy keeps the key, its modifiers, text, auto-repeat flag and count, so the target
    // reacts as if the person had pressed it there; sendEvent delivers it before returning.
    QKeyEvent copy(QEvent::KeyPress, key->key(), key->modifiers(), key->text(), key->isAutoRepeat(),
                   static_cast<ushort>(key->count()));
    QCoreApplication::sendEvent(target, &copy);
}

}  // namespace

// ---- the view ----

void CGridView::keyPressEvent(QKeyEvent* event)
{
    // Keys that handleViewKey does not claim get the table's default handling, such as arrow
    // navigation.
    if (!d->handleViewKey(event))
        QTableView::keyPressEvent(event);
}

void CGridView::mousePressEvent(QMouseEvent* event)
{
    const QModelIndex at = indexAt(event->position().toPoint());
    // A left press on the cell that is already current is the first half of a click that opens the
    // editor; a press on any other cell only moves the focus there.
    pressedOnFocused_ = event->button() == Qt::LeftButton && at.isValid() && at == currentIndex();
    // Kept as a persistent index so it still names the same cell if rows move between press and
    // release.
    pressed_ = at;
    QTableView::mousePressEvent(event);
}

void CGridView::mouseReleaseEvent(QMouseEvent* event)
{
    // The base class runs first, so selection and the current cell are settled before an editor
    // opens.
    QTableView::mouseReleaseEvent(event);
    const bool again = pressedOnFocused_ && event->button() == Qt::LeftButton &&
                       indexAt(event->position().toPoint()) == pressed_;
    // Cleared here so that each press and release pair opens the editor at most once.
    pressedOnFocused_ = false;
    if (again)
        d->startEdit(d->model->gridRow(pressed_), d->model->gridColumn(pressed_), CGridCtrl::Private::Caret::AtEnd);
}

void CGridView::mouseDoubleClickEvent(QMouseEvent* event)
{
    QTableView::mouseDoubleClickEvent(event);
    // The release that follows a double click must not start a second edit, since this handler
    // already starts one.
    pressedOnFocused_ = false;
    const QModelIndex at = indexAt(event->position().toPoint());
    if (event->button() == Qt::LeftButton && at.isValid())
        d->startEdit(d->model->gridRow(at), d->model->gridColumn(at), CGridCtrl::Private::Caret::AtEnd);
}

void CGridView::scrollContentsBy(int dx, int dy)
{
    QTableView::scrollContentsBy(dx, dy);
    // The editor sits over the viewport rather than inside a cell, so it is moved again after
    // every scroll to stay on its cell.
    d->placeEditor();
}

// ---- editing ----

bool CGridCtrl::Private::startEdit(int row, int column, Caret caret)
{
    if (open) {
        // Asking again for the cell being edited keeps the editor's text and caret as they are.
        if (row == editRow && column == editColumn)
            return true;
        // Another cell's edit is committed first, so its owner's answer comes before this cell's
        // checks; if those checks refuse, no editor is left open.
        endEdit(true);
    }
    if (!model->canEdit(row, column))
        return false;
    // The model's rule comes first, then the owner's begin handler; either one can refuse.
    if (beginHandler && !beginHandler(row, column))
        return false;

    const QModelIndex at = model->toIndex(row, column);
    // The cell becomes current and is scrolled into view, so placeEditor below gets a visible
    // rectangle.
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
    // A line edit in either kind of editor, so the caret and the name are set the same way.
    QLineEdit* line = openLine();
    if (caret == Caret::SelectAll) {
        line->selectAll();
    } else {
        line->deselect();
        line->end(false);
    }
    const QString header = model->headerText(column);
    // With header "Name", rowName "contact" and grid row 2 this gives "Name of contact 2"; without
    // a header text, column 3 gives "Column 3 of contact 2".
    const QString name = header.isEmpty() ? CGridCtrl::tr("Column %1 of %2 %3").arg(column).arg(rowName).arg(row)
                                          : CGridCtrl::tr("%1 of %2 %3").arg(header, rowName).arg(row);
    open->setAccessibleName(name);
    line->setAccessibleName(name);
    // placeEditor reads editRow and editColumn, so they are set before it runs.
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
    // Read before the combo is cleared below.
    const QString text = editor == combo ? combo->currentText() : edit->text();
    // Cleared before the focus moves and the editor hides, so any call back into endEdit during
    // those steps returns at once.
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
    // Escape (keep false), a cell that no longer exists or unchanged text ends the edit without
    // writing and without asking the owner.
    if (!keep || !cell || cell->text == text)
        return;
    const QString previous = cell->text;
    // The new text is in the model while the owner's handler runs; previous is kept so a refusal
    // can restore it.
    model->setCellText(row, column, text);
    q->setStatusText(QString());
    const EditAnswer answer = endHandler ? endHandler(row, column, text) : EditAnswer::Accept;
    // The owner may have reshaped the table while it answered.
    cell = model->cell(row, column);
    if (!cell)
        return;
    // Refuse puts the old text back; any other answer adds the Modified bit and keeps the cell's
    // other state bits.
    if (answer == EditAnswer::Refuse)
        model->setCellText(row, column, previous);
    else
        model->setCellState(row, column, cell->state | CGridCell::Modified);
}

void CGridCtrl::Private::sayLimit()
{
    const CGridModel::ColumnRules* rules = model->rules(editColumn);
    // rules is null when editColumn is -1, so the check covers that case as well as a missing
    // editor or a column with no limit.
    if (!open || !rules || rules->textLimit <= 0)
        return;
    QString characters = rules->allowed;
    characters.remove(QLatin1Char('\b'));
    // Only backspace is dropped, so allowed "0123456789\b" with limit 5 under header "Zip" gives
    // "Zip holds at most 5 digits."; an empty set gives the characters wording.
    const bool digits = !characters.isEmpty() && std::all_of(characters.cbegin(), characters.cend(),
                                                             [](QChar c) { return c.isDigit(); });
    QString header = model->headerText(editColumn);
    if (header.isEmpty())
        header = CGridCtrl::tr("Column %1").arg(editColumn);
    q->setStatusText(digits ? CGridCtrl::tr("%1 holds at most %2 digits.").arg(header).arg(rules->textLimit)
                            : CGridCtrl::tr("%1 holds at most %2 characters.").arg(header).arg(rules->textLimit));
}

void CGridCtrl::Private::placeEditor()
{
    if (!open)
        return;
    // The viewport width goes along with the cell's rectangle to the editor.
    const QRect cell = view->visualRect(model->toIndex(editRow, editColumn));
    const int right = view->viewport()->width();
    if (open == combo)
        combo->setCellGeometry(cell, right);
    else
        edit->setCellGeometry(cell, right);
}

void CGridCtrl::Private::stepFocus(int row, int column, int step)
{
    // Example with one number column and 4 columns: stepping 1 from (2, 3) wraps to (3, 1), and
    // stepping -1 from (2, 1) goes to (1, 3).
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
    // A step into the header row or past the last row gives an invalid index, and the focus stays
    // where it was.
    if (at.isValid())
        view->setCurrentIndex(at);
}

bool CGridCtrl::Private::handleViewKey(QKeyEvent* key)
{
    const QModelIndex current = view->currentIndex();
    // Ctrl combinations are left to the table's default handling.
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
        // The replayed Backspace reaches an editor whose caret is at the end, so it deletes the
        // last character.
        if (startEdit(row, column, Caret::AtEnd))
            SendKey(openLine(), key);
        return true;
    }
    if (key->modifiers() & Qt::AltModifier)
        return false;
    const QString typed = key->text();
    // Only a single printable character starts an edit; other keys, such as the arrows, go to the
    // table.
    if (typed.size() != 1 || !typed[0].isPrint())
        return false;
    // Space and ! " # $ % & ' ( only open the editor.
    const char16_t c = typed[0].unicode();
    if (c >= 0x20 && c <= 0x28) {
        startEdit(row, column, Caret::SelectAll);
        return true;
    }
    // The text is all selected, so the replayed character replaces the cell's content.
    if (startEdit(row, column, Caret::SelectAll))
        SendKey(openLine(), key);
    return true;  // no jumping to a cell by its first letter
}

bool CGridCtrl::Private::handleEditorKey(QKeyEvent* key)
{
    // Copied before the edit ends, so Tab and Backtab step from the cell that was being edited.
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
    case Qt::Key_Down:  // a choice list too: Alt+Down opens the list, F4 as well
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        // With Shift, Ctrl or Alt the key stays with the editor, for selecting text or opening a
        // choice list.
        if (key->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier))
            return false;
        endEdit(true);
        // The replayed arrow has no text, so handleViewKey passes it on and the table moves its
        // current cell after the commit.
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
    // Each header is shown only when the grid has its fixed row or fixed column.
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
        // The wider of the corner text and the vertical header's own size hint.
        side->setFixedWidth(std::max(cornerWidth, side->sizeHint().width()));
    }
    if (rowHeight > 0) {
        // A rowHeight of 0 leaves the sections at their default size.
        for (int r = 0; r < model->rowCount(); ++r)
            side->resizeSection(r, rowHeight);
    }
    if (corner)
        corner->update();
    // The side header's width affects the control's size hint, so layouts are told to ask for it
    // again.
    q->updateGeometry();
}

void CGridCtrl::Private::paintCorner()
{
    // Drawn as a section of the header row (the button itself is disabled: no select-all).
    QStyleOptionHeader option;
    option.initFrom(view->horizontalHeader());
    option.rect = corner->rect();
    // OnlyOneSection makes the style draw the corner as a section standing alone.
    option.position = QStyleOptionHeader::OnlyOneSection;
    option.text = model->cornerText();
    option.textAlignment = Qt::AlignCenter;
    QPainter painter(corner);
    corner->style()->drawControl(QStyle::CE_Header, &option, &painter, corner);
}
