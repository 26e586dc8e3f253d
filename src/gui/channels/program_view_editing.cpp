// The view's in-place editors and its keyboard: opening an editor on a cell (from a key, a
// click or F2), closing it into the table as one undo step, and the keys of the grid and of
// an open editor.
#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLineEdit>
#include <QValidator>

#include <algorithm>

#include "channels/channel_table.h"
#include "gui/channels/program_view.h"
#include "gui/channels/program_view_p.h"
#include "gui/channels/table_rows.h"

using program_view_detail::Cell;
using program_view_detail::FromQt;
using program_view_detail::ToQt;

namespace {

constexpr int kLastRow = dpmr::kTableChannels - 1;
constexpr int kLastColumn = dpmr::col::kCount - 1;

bool IsEnter(const QKeyEvent* key)
{
    return key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
}

// Tab: +1, Shift+Tab: -1, anything else (including Ctrl+Tab): 0.
int TabDirection(const QKeyEvent* key)
{
    if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return 0;
    if (key->key() == Qt::Key_Backtab || (key->key() == Qt::Key_Tab && (key->modifiers() & Qt::ShiftModifier)))
        return -1;
    return key->key() == Qt::Key_Tab ? 1 : 0;
}

// The one printable character a key press types, or an empty text (shortcuts, control keys).
QString TypedCharacter(const QKeyEvent* key)
{
    if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return {};
    const QString text = key->text();
    if (text.size() != 1 || !text.at(0).isPrint())
        return {};
    return text;
}

bool IsAsciiDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// The cell right of (row, column): past the last column, the first editable column of the
// next row; the last cell of the table stays.
Cell NextCell(int row, int column)
{
    if (column < dpmr::col::kRx)
        return {row, dpmr::col::kRx};
    if (column < kLastColumn)
        return {row, column + 1};
    if (row < kLastRow)
        return {row + 1, dpmr::col::kRx};
    return {row, column};
}

// The cell left of (row, column): before the first editable column, the last column of the
// previous row; the first cell of the table stays.
Cell PreviousCell(int row, int column)
{
    if (column > dpmr::col::kRx)
        return {row, column - 1};
    if (row > 0)
        return {row - 1, kLastColumn};
    return {row, dpmr::col::kRx};
}

}  // namespace

bool CProgramView::openEditor(int row, int column, const QString& typed)
{
    if (column <= dpmr::col::kNumber || row < 0)
        return false;
    CommitEditor();
    const int channel = row + 1;
    const dpmr::EditorOpening opening = d->table->OpenEditor(channel, column);
    if (opening.kind == dpmr::EditorKind::None)
        return false;

    // A typed character replaces the cell's text, if the editor can take it. An empty row
    // opens its frequency editor, so there only a digit starts it.
    int typedChoice = -1;
    if (!typed.isEmpty()) {
        switch (opening.kind) {
        case dpmr::EditorKind::Frequency:
            if (!IsAsciiDigit(typed.at(0)))
                return false;
            break;
        case dpmr::EditorKind::ToneList:
            break;
        case dpmr::EditorKind::ChoiceList:
            for (std::size_t i = 0; i < opening.entries.size() && typedChoice < 0; ++i) {
                if (ToQt(opening.entries[i]).startsWith(typed, Qt::CaseInsensitive))
                    typedChoice = static_cast<int>(i);
            }
            if (typedChoice < 0)
                return false;
            break;
        case dpmr::EditorKind::Text: {
            QString text = typed;
            int pos = static_cast<int>(text.size());
            if (d->aliasEditor->validator()->validate(text, pos) == QValidator::Invalid)
                return false;
            break;
        }
        case dpmr::EditorKind::None:
            return false;
        }
    }
    d->setCurrent(row, opening.column);

    if (opening.kind == dpmr::EditorKind::ToneList)
        d->toneList(this);
    QWidget* editor = d->editorWidget(opening.kind);
    const QString text = ToQt(opening.text);
    switch (opening.kind) {
    case dpmr::EditorKind::Frequency:
    case dpmr::EditorKind::Text: {
        auto* line = static_cast<QLineEdit*>(editor);
        if (typed.isEmpty()) {
            line->setText(text);
            line->selectAll();
        } else {
            line->setText(typed);
            line->deselect();
            line->end(false);
        }
        break;
    }
    case dpmr::EditorKind::ToneList: {
        const int index = d->toneEditor->findText(text);
        if (index >= 0)
            d->toneEditor->setCurrentIndex(index);
        if (typed.isEmpty()) {
            d->toneEditor->setEditText(text);
            d->toneEditor->lineEdit()->selectAll();
        } else {
            d->toneEditor->setEditText(typed);
            d->toneEditor->lineEdit()->deselect();
            d->toneEditor->lineEdit()->end(false);
        }
        break;
    }
    case dpmr::EditorKind::ChoiceList:
        d->choiceEditor->clear();
        for (const std::string& entry : opening.entries)
            d->choiceEditor->addItem(ToQt(entry));
        d->choiceEditor->setCurrentIndex(typedChoice >= 0 ? typedChoice : opening.selected);
        break;
    case dpmr::EditorKind::None:
        return false;
    }
    d->open = opening.kind;
    d->openChannel = channel;
    d->openColumn = opening.column;
    const QString name = d->cellName(channel, opening.column);
    editor->setAccessibleName(name);
    if (opening.kind == dpmr::EditorKind::ToneList)
        d->toneEditor->lineEdit()->setAccessibleName(name);
    d->placeEditor();
    editor->show();
    editor->raise();
    editor->setFocus(Qt::OtherFocusReason);
    return true;
}

void CProgramView::closeEditor()
{
    const dpmr::EditorKind kind = d->open;
    if (kind == dpmr::EditorKind::None)
        return;
    d->open = dpmr::EditorKind::None;
    const int channel = d->openChannel;
    const int column = d->openColumn;
    const QString text = QStringLiteral("Edit %1").arg(d->cellName(channel, column));
    d->rows->recordEdit(text, {channel}, [&] {
        switch (kind) {
        case dpmr::EditorKind::Frequency:
            d->table->CloseFrequencyEditor(channel, column, FromQt(d->freqEditor->text()), editImage());
            break;
        case dpmr::EditorKind::ToneList:
            d->table->CloseToneEditor(channel, column, FromQt(d->toneEditor->currentText()));
            break;
        case dpmr::EditorKind::ChoiceList:
            d->table->CloseChoiceEditor(channel, column, FromQt(d->choiceEditor->currentText()));
            break;
        case dpmr::EditorKind::Text:
            d->table->CloseTextEditor(channel, FromQt(d->aliasEditor->text()));
            break;
        case dpmr::EditorKind::None:
            break;
        }
    });
    d->editorWidget(kind)->hide();
    d->refreshRow(channel);
}

void CProgramView::cancelEditor()
{
    if (d->open == dpmr::EditorKind::None)
        return;
    d->dropEditor();
    d->grid->setFocus(Qt::OtherFocusReason);
}

bool CProgramView::gridKey(const QKeyEvent* key)
{
    const int row = d->grid->currentRow();
    const int column = d->grid->currentColumn();
    if (IsEnter(key) || key->key() == Qt::Key_F2) {
        openEditor(row, column);
        return true;
    }
    if (const int direction = TabDirection(key)) {
        d->setCurrent(direction > 0 ? NextCell(row, column) : PreviousCell(row, column));
        return true;
    }
    if (leaveTable(key))
        return true;
    if ((key->key() == Qt::Key_Up || key->key() == Qt::Key_Down) && key->modifiers() == Qt::ShiftModifier) {
        // With whole rows selected, Shift+Up / Shift+Down extend the selection by rows.
        const std::vector<int> selected = d->rows->selectedChannels();
        if (std::find(selected.begin(), selected.end(), row + 1) != selected.end()) {
            const int next = std::clamp(row + (key->key() == Qt::Key_Up ? -1 : 1), 0, kLastRow);
            QAbstractItemModel* model = d->grid->model();
            d->grid->selectionModel()->setCurrentIndex(model->index(next, column), QItemSelectionModel::NoUpdate);
            d->grid->selectionModel()->select(
                QItemSelection(model->index(next, 0), model->index(next, kLastColumn)), QItemSelectionModel::Select);
            d->grid->scrollTo(model->index(next, column));
            return true;
        }
    }
    if (key->key() == Qt::Key_Right && column == kLastColumn && row < kLastRow) {
        d->setCurrent(row + 1, dpmr::col::kRx);
        return true;
    }
    if (key->key() == Qt::Key_Left && column == dpmr::col::kRx && row >= 1) {
        d->setCurrent(row - 1, kLastColumn);
        return true;
    }
    const QString typed = TypedCharacter(key);
    if (!typed.isEmpty()) {
        // Like a spreadsheet: the character starts the cell's editor. It never searches.
        openEditor(row, column, typed);
        return true;
    }
    return false;
}

bool CProgramView::leaveTable(const QKeyEvent* key)
{
    if ((key->key() != Qt::Key_Tab && key->key() != Qt::Key_Backtab) || !(key->modifiers() & Qt::ControlModifier))
        return false;
    // Ctrl+Tab / Ctrl+Shift+Tab: out of the table (storing an open editor first) to the next
    // or previous control of the window.
    const bool backwards = key->key() == Qt::Key_Backtab || (key->modifiers() & Qt::ShiftModifier);
    CommitEditor();
    focusNextPrevChild(!backwards);
    return true;
}

bool CProgramView::editorKey(const QKeyEvent* key)
{
    if (d->open == dpmr::EditorKind::None)
        return false;
    const int editRow = d->openChannel - 1;
    const int editColumn = d->openColumn;
    if (key->key() == Qt::Key_Escape) {
        cancelEditor();
        return true;
    }
    if (const int direction = TabDirection(key)) {
        CommitEditor();
        d->setCurrent(direction > 0 ? NextCell(editRow, editColumn) : PreviousCell(editRow, editColumn));
        return true;
    }
    if (leaveTable(key))
        return true;
    if (!IsEnter(key))
        return false;

    switch (d->open) {
    case dpmr::EditorKind::Frequency: {
        const bool wasEmpty = d->freqEditor->text().isEmpty();
        CommitEditor();
        if (wasEmpty)
            d->setCurrent(std::min(editRow + 1, kLastRow), editColumn);
        else
            d->setCurrent(editRow, std::min(editColumn + 1, kLastColumn));
        return true;
    }
    case dpmr::EditorKind::ChoiceList:
    case dpmr::EditorKind::Text:
        CommitEditor();
        d->setCurrent(editRow, std::min(editColumn + 1, kLastColumn));
        return true;
    case dpmr::EditorKind::ToneList:
        return true;  // Enter has no special effect in the tone list
    case dpmr::EditorKind::None:
        break;
    }
    return false;
}

bool CProgramView::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == d->grid->viewport()) {
        // The stretched last column follows the window once the header has laid out.
        if (event->type() == QEvent::Resize)
            QMetaObject::invokeMethod(this, [this] { d->placeEditor(); }, Qt::QueuedConnection);
        return QWidget::eventFilter(watched, event);
    }
    if (watched == d->grid) {
        if (event->type() == QEvent::KeyPress && gridKey(static_cast<QKeyEvent*>(event)))
            return true;
        return QWidget::eventFilter(watched, event);
    }

    // One of the editors.
    if (event->type() == QEvent::FocusOut) {
        const auto* focus = static_cast<QFocusEvent*>(event);
        // A combo box's own popup takes the focus for a moment; that is not leaving it.
        if (focus->reason() != Qt::PopupFocusReason && !QApplication::activePopupWidget()) {
            QWidget* next = QApplication::focusWidget();
            const bool insideTone =
                next && d->toneEditor && (next == d->toneEditor || d->toneEditor->isAncestorOf(next));
            if (!(d->open == dpmr::EditorKind::ToneList && insideTone))
                closeEditor();
        }
        return QWidget::eventFilter(watched, event);
    }
    if (event->type() == QEvent::KeyPress && editorKey(static_cast<QKeyEvent*>(event)))
        return true;
    return QWidget::eventFilter(watched, event);
}
