/*
 * Shows the one-key calls as a fixed grid whose cells are never edited in place: one drop-down
 * list is laid over the cell being edited. openCell asks the core what the cell offers, fills the
 * list and records the row in editRow_; commit hands the chosen index to the core, redraws every
 * cell from it and hides the list; cancel and closeEditor only hide it. editRow_ is the shared
 * marker: nonzero means a cell is open, and each path clears it before hiding the list. The event
 * filter on the list, the grid and its viewport turns keys, presses and focus loss into these
 * calls.
 */
#include "gui/settings/one_key_call_page.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QFocusEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>

using namespace dpmr::settings;

namespace {

// Column widths of the grid in twips, at 15 twips to the pixel.
constexpr int kColumnTwips[] = {500, 1200, 3000, 1200, 1200};
// Integer division: 500 twips give 33 pixels, 1200 give 80 and 3000 give 200, so the grid is 473
// pixels wide before its frame.
constexpr int kTwipsPerPixel = 15;

// Indexed by grid column, and reused by openCell to name the list for screen readers; column 0
// holds the call number and has no title.
const char* const kTitles[] = {"", "Call mode", "Call list", "Call type", "Msg"};

// The cell's list: closing its dropped-down list (an entry chosen, Esc, a click elsewhere)
// is reported, so the cell is written then.
class CCellList : public QComboBox {
public:
    using QComboBox::QComboBox;
    // Set by the page; the destructor clears it so a popup closing during teardown calls nothing.
    std::function<void()> popupClosed;

    void hidePopup() override
    {
        QComboBox::hidePopup();
        // The base hides the popup first, so the callback runs with the list already closed.
        if (popupClosed)
            popupClosed();
    }
};

}  // namespace

COneKeyCallPage::COneKeyCallPage(dpmr::Codeplug& image, QWidget* parent)
    : CSettingsPage(parent), image_(image), calls_(image)
{
    setObjectName(QStringLiteral("oneKeyPage"));
    // One column more than the core's: column 0 shows the call number, columns 1..kOneKeyColumns
    // the cells.
    grid_ = new QTableWidget(kOneKeyCallCount, kOneKeyColumns + 1, this);
    grid_->setObjectName(QStringLiteral("oneKeyGrid"));
    grid_->setAccessibleName(tr("One key calls"));
    grid_->verticalHeader()->hide();
    // No edit triggers: only the list over a cell ever changes it.
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    // Tab leaves the grid instead of walking its cells, so it reaches the Close button.
    grid_->setTabKeyNavigation(false);
    QStringList titles;
    for (const char* t : kTitles)
        titles << QString::fromLatin1(t);
    grid_->setHorizontalHeaderLabels(titles);
    grid_->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    int width = 0;
    for (int c = 0; c <= kOneKeyColumns; ++c) {
        const int w = kColumnTwips[c] / kTwipsPerPixel;
        grid_->setColumnWidth(c, w);
        width += w;
    }
    for (int r = 0; r < kOneKeyCallCount; ++r) {
        for (int c = 0; c <= kOneKeyColumns; ++c) {
            auto* item = new QTableWidgetItem(c == 0 ? QString::number(r + 1) : QString());
            // Enabled and selectable but not editable, so the items only carry text.
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            if (c == 0)
                item->setTextAlignment(Qt::AlignCenter);
            grid_->setItem(r, c, item);
        }
    }
    grid_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Header plus every row at the default height: with both scroll bars off, the fixed size shows
    // all rows at once.
    const int height = grid_->horizontalHeader()->sizeHint().height() +
                       kOneKeyCallCount * grid_->verticalHeader()->defaultSectionSize();
    grid_->setFixedSize(width + 2 * grid_->frameWidth(), height + 2 * grid_->frameWidth());
    // Column 1, the first column with a list, not the number column.
    grid_->setCurrentCell(0, 1);
    grid_->installEventFilter(this);
    // Mouse presses go to the viewport, not the table, so both need the filter.
    grid_->viewport()->installEventFilter(this);

    // A child of the viewport, so visualItemRect, which is in viewport coordinates, places it
    // exactly over a cell.
    auto* list = new CCellList(grid_->viewport());
    // A click on an entry hides the list before the entry becomes the current one: the cell
    // is written once the click is through.
    list->popupClosed = [this] { QTimer::singleShot(0, this, &COneKeyCallPage::commit); };
    editor_ = list;
    editor_->setObjectName(QStringLiteral("oneKeyCellList"));
    editor_->hide();
    editor_->installEventFilter(this);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(grid_);
    layout->addStretch(1);
    refresh();
}

COneKeyCallPage::~COneKeyCallPage()
{
    // The list loses the focus while the page is taken down: nothing is written then.
    editRow_ = 0;
    static_cast<CCellList*>(editor_)->popupClosed = nullptr;
    editor_->removeEventFilter(this);
}

void COneKeyCallPage::load()
{
    // closeEditor clears editRow_, so a list still open is dropped rather than written into the
    // freshly loaded calls.
    closeEditor();
    calls_.load(image_);
    refresh();
}

void COneKeyCallPage::store()
{
    // A cell still open is written into calls_ before calls_ is copied to the image.
    commit();
    calls_.store(image_);
}

void COneKeyCallPage::refresh()
{
    // calls_ counts rows and columns from 1, the grid from 0; grid column 0 keeps its number.
    for (int r = 1; r <= kOneKeyCallCount; ++r) {
        for (int c = 1; c <= kOneKeyColumns; ++c)
            grid_->item(r - 1, c)->setText(QString::fromStdString(calls_.cell(r, c).text));
    }
}

bool COneKeyCallPage::openCell(int row, int column, bool dropDown)
{
    // Any other open cell is written first, even when the new cell turns out to offer no list.
    commit();
    const OneKeyEdit edit = calls_.editFor(row, column);
    // The core may answer with another column of the row; edit.column, not column, is used from
    // here on.
    if (edit.column == 0)
        return false;
    editRow_ = row;
    edit_ = edit;
    const auto& list = calls_.lists().of(edit.list);
    // Signals off while the list is refilled, so clearing and setting the index raise no change.
    editor_->blockSignals(true);
    editor_->clear();
    for (const ListEntry& e : list)
        editor_->addItem(QString::fromStdString(e.text));
    editor_->setCurrentIndex(calls_.entryOf(row, edit));
    editor_->blockSignals(false);
    // For example "Call list of call 3".
    editor_->setAccessibleName(QStringLiteral("%1 of call %2").arg(QLatin1String(kTitles[edit.column])).arg(row));
    grid_->setCurrentCell(row - 1, edit.column);
    editor_->setGeometry(grid_->visualItemRect(grid_->item(row - 1, edit.column)));
    editor_->show();
    editor_->setFocus(Qt::OtherFocusReason);
    // Only mouse presses drop the list down; the keys open it closed.
    if (dropDown)
        editor_->showPopup();
    return true;
}

void COneKeyCallPage::commit()
{
    // Zero means nothing open or already written: Enter followed by the focus-out from hiding, or
    // the delayed call after the popup closes, writes only once.
    if (editRow_ == 0)
        return;
    const int row = editRow_;
    // Cleared before the core is called and the list hidden, because hiding moves the focus and
    // the focus-out filter calls commit again.
    editRow_ = 0;
    calls_.choose(row, edit_, editor_->currentIndex());
    // Every cell is redrawn, since the core decides what a choice does to the rest of the row.
    refresh();
    closeEditor();
}

void COneKeyCallPage::cancel()
{
    // Cleared before hiding, so the focus-out that follows writes nothing.
    editRow_ = 0;
    closeEditor();
}

void COneKeyCallPage::closeEditor()
{
    editRow_ = 0;
    if (!editor_->isVisible())
        return;
    // The focus goes back to the grid only if the list had it, so a click that left the list keeps
    // its focus where it went.
    const bool hadFocus = editor_->hasFocus();
    editor_->hide();
    if (hadFocus)
        grid_->setFocus(Qt::OtherFocusReason);
}

bool COneKeyCallPage::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == editor_) {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                // Eaten here, so Enter never reaches the dialog.
                commit();
                return true;
            }
            if (key == Qt::Key_Escape) {
                // Eaten, so Esc on the list does not also close the dialog.
                cancel();
                return true;
            }
            // Up and Down take the choice and move to the cell above or below, as in the
            // other grids; Alt+Down (or F4) drops the list down.
            const auto modifiers = static_cast<QKeyEvent*>(event)->modifiers() & ~Qt::KeypadModifier;
            if ((key == Qt::Key_Up || key == Qt::Key_Down) && modifiers == Qt::NoModifier) {
                // Read before commit, which moves the focus; openCell made the edited cell the
                // current one.
                const int row = grid_->currentRow();
                const int column = grid_->currentColumn();
                commit();
                // Clamped at the ends: Up on the first row and Down on the last stay put. The next
                // cell only becomes current; its list is not opened.
                const int next = std::clamp(row + (key == Qt::Key_Up ? -1 : 1), 0, grid_->rowCount() - 1);
                grid_->setCurrentCell(next, column);
                return true;
            }
        } else if (event->type() == QEvent::FocusOut) {
            // The list's own popup, or another window, takes the focus without the person
            // leaving the list.
            const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
            // The check on the view also keeps the list open while its dropped-down view is
            // showing.
            if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason &&
                !editor_->view()->isVisible())
                commit();
        }
    } else if (watched == grid_->viewport() && event->type() == QEvent::MouseButtonPress) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton) {
            // The press position is in viewport coordinates, as the filter is on the viewport.
            const QModelIndex index = grid_->indexAt(mouse->position().toPoint());
            if (index.isValid()) {
                grid_->setCurrentCell(index.row(), index.column());
                // Eaten whenever it lands on a cell, even a cell with no list, so the table's own
                // press handling never runs.
                openCell(index.row() + 1, index.column(), true);
                return true;
            }
        }
    } else if (watched == grid_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_F2 || key == Qt::Key_Space) {
            const int row = grid_->currentRow();
            const int column = grid_->currentColumn();
            if (row >= 0 && column >= 0)
                openCell(row + 1, column, false);
            // These keys are eaten even when no cell is current.
            return true;
        }
    }
    return CSettingsPage::eventFilter(watched, event);
}
