/*
 * Row operations of the channel grid: cut, copy, paste, insert, delete, clear, move and select,
 * each offered as a shortcut on the grid and in a context menu. Edits go to the table and image of
 * a CTableEditTarget. Changes of row content are captured before and after by recordEdit and
 * pushed as a CRowsChangeCommand. Reorders run MoveChannel first and then push a CMoveRowCommand
 * whose first redo does nothing. After each operation the target is told which span to repaint and
 * which row becomes current. The undo stack is this object's own until setUndoStack installs
 * another.
 */
#include "gui/channels/table_rows.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QItemSelectionModel>
#include <QMenu>
#include <QMimeData>
#include <QUndoStack>

#include <algorithm>

#include "channels/channel_rows.h"
#include "channels/channel_table.h"
#include "gui/channels/channel_grid.h"
#include "gui/channels/table_commands.h"
#include "gui/common/message_box.h"

using dpmr::gui::MessageBox;

namespace {

// Count for messages and undo texts: 1 gives "1 channel", 3 gives "3 channels", and 0 gives "0
// channels".
QString Channels(int count)
{
    return count == 1 ? QStringLiteral("1 channel") : QStringLiteral("%1 channels").arg(count);
}

QString Q(const std::string& text)
{
    return QString::fromStdString(text);
}

}  // namespace

// Decides whether parsed CSV rows may go in, and asks only when it must. A parse error, or no
// usable row, shows an error and returns false. With nothing refused it returns true, after
// listing any warned frequencies. Otherwise it asks Yes or No, with No as the default, whether to
// take the other rows.
bool AcceptChannelCsv(QWidget* parent, const dpmr::ChannelCsvImport& read, CsvUse use)
{
    const bool paste = use == CsvUse::Paste;
    const QString done = paste ? QStringLiteral("pasted") : QStringLiteral("imported");
    if (!read.ok()) {
        MessageBox::error(parent, QStringLiteral("Nothing can be %1.").arg(done), Q(read.error));
        return false;
    }
    const QString report = Q(dpmr::RefusalReport(read.refused));
    if (read.rows.empty()) {
        MessageBox::error(parent, QStringLiteral("No row can be %1.").arg(done), report);
        return false;
    }
    // Frequencies outside the band or off the raster are taken as a record holds them; the
    // person is told which, before the rows go in (and can undo them after).
    const QString taken =
        read.warnings.empty()
            ? QString()
            : QStringLiteral("These frequencies are %1 as they are, though the table's editors would move them into "
                             "the band or onto the channel raster:\n\n%2")
                  .arg(done, Q(dpmr::RefusalReport(read.warnings)));
    if (read.refused.empty()) {
        if (!taken.isEmpty())
            MessageBox::information(parent, taken);
        return true;
    }
    // With 2 refused and 5 accepted rows in a paste, the question reads "2 of 7 rows cannot be
    // pasted:", then the report, any warning text, and "Paste the other 5 channels and skip these
    // rows?".
    const QString question =
        QStringLiteral("%1 of %2 rows cannot be %3:\n\n%4\n%5%6 the other %7 and skip these rows?")
            .arg(read.refused.size())
            .arg(read.refused.size() + read.rows.size())
            .arg(done, report, taken.isEmpty() ? QString() : taken + QLatin1Char('\n'),
                 paste ? QStringLiteral("Paste") : QStringLiteral("Import"),
                 Channels(static_cast<int>(read.rows.size())));
    return MessageBox::question(parent, question, QMessageBox::Yes | QMessageBox::No, QMessageBox::No) ==
           QMessageBox::Yes;
}

// The actions are made in menu order. actions_ keeps that order, and its null entries mark where
// contextMenu puts separators. The undo stack starts as ownStack_, a child of this object.
CTableRows::CTableRows(CChannelGrid* grid, CTableEditTarget* target, QWidget* parent)
    : QObject(parent), grid_(grid), target_(target), parent_(parent), ownStack_(new QUndoStack(this)), stack_(ownStack_)
{
    // The row shortcuts act on the table itself; an open cell editor keeps its own keys.
    addAction("rowCut", QStringLiteral("Cu&t rows"), QStringLiteral("Copy the selected rows and clear those channels"),
              QKeySequence(Qt::CTRL | Qt::Key_X), &CTableRows::cutRows);
    addAction("rowCopy", QStringLiteral("&Copy rows"), QStringLiteral("Copy the selected rows as a channel list"),
              QKeySequence(Qt::CTRL | Qt::Key_C), &CTableRows::copyRows);
    addAction("rowPaste", QStringLiteral("&Paste rows"), QStringLiteral("Paste channel rows from the current row down"),
              QKeySequence(Qt::CTRL | Qt::Key_V), &CTableRows::pasteRows);
    actions_.append(nullptr);
    addAction("rowInsert", QStringLiteral("&Insert channel"),
              QStringLiteral("Insert an empty channel here; the channels below move down to the next empty one"),
              QKeySequence(Qt::Key_Insert), &CTableRows::insertRow);
    addAction("rowDelete", QStringLiteral("&Delete channels"),
              QStringLiteral("Delete the selected channels; the channels below move up"),
              QKeySequence(Qt::CTRL | Qt::Key_Delete), &CTableRows::deleteRows);
    addAction("rowClear", QStringLiteral("C&lear channels"), QStringLiteral("Clear the selected channels"),
              QKeySequence(Qt::Key_Delete), &CTableRows::clearRows);
    actions_.append(nullptr);
    // The move actions get no slot because they need a direction; the lambdas below connect them
    // to moveRows with -1 and +1.
    addAction("rowMoveUp", QStringLiteral("M&ove up"), QStringLiteral("Move the selected channels up by one"),
              QKeySequence(Qt::CTRL | Qt::Key_Up), nullptr);
    connect(action(QStringLiteral("rowMoveUp")), &QAction::triggered, this, [this] { moveRows(-1); });
    addAction("rowMoveDown", QStringLiteral("Move do&wn"), QStringLiteral("Move the selected channels down by one"),
              QKeySequence(Qt::CTRL | Qt::Key_Down), nullptr);
    connect(action(QStringLiteral("rowMoveDown")), &QAction::triggered, this, [this] { moveRows(1); });
    actions_.append(nullptr);
    addAction("rowSelect", QStringLiteral("&Select row"), QStringLiteral("Select the current row"),
              QKeySequence(Qt::SHIFT | Qt::Key_Space), &CTableRows::selectCurrentRow);
}

CTableRows::~CTableRows() = default;

// Each action is added to the grid with Qt::WidgetShortcut, so its keys fire only while the grid
// itself has focus. A null slot leaves the connecting to the caller.
QAction* CTableRows::addAction(const char* name, const QString& text, const QString& tip, const QKeySequence& keys,
                               void (CTableRows::*slot)())
{
    auto* a = new QAction(text, this);
    a->setObjectName(QString::fromLatin1(name));
    a->setStatusTip(tip);
    a->setToolTip(tip);
    a->setShortcut(keys);
    a->setShortcutContext(Qt::WidgetShortcut);
    grid_->addAction(a);
    if (slot)
        connect(a, &QAction::triggered, this, slot);
    actions_.append(a);
    return a;
}

// Linear search by object name that skips the separator entries; an unknown name gives nullptr.
QAction* CTableRows::action(const QString& objectName) const
{
    for (QAction* a : actions_) {
        if (a && a->objectName() == objectName)
            return a;
    }
    return nullptr;
}

// The menu is built once, on first request, from actions_, so entries added to actions_ later do
// not reach it. Its parent is parent_, not this object.
QMenu* CTableRows::contextMenu()
{
    if (!menu_) {
        menu_ = new QMenu(parent_);
        menu_->setObjectName(QStringLiteral("rowContextMenu"));
        menu_->setAccessibleName(QStringLiteral("Channel rows"));
        for (QAction* a : actions_) {
            if (a)
                menu_->addAction(a);
            else
                menu_->addSeparator();
        }
    }
    return menu_;
}

void CTableRows::setUndoStack(QUndoStack* stack)
{
    // A null stack falls back to ownStack_, so stack_ is never null.
    stack_ = stack ? stack : ownStack_;
}

int CTableRows::currentChannel() const
{
    // With no current row, currentRow() returns -1; that is raised to row 0, so the result is
    // still channel 1.
    return std::max(grid_->currentRow(), 0) + 1;
}

// A channel counts as selected only when every cell from kRx to the last column is selected; the
// number column is not checked. The channels come out in ascending order, and the callers rely on
// that when they use front and back as the lowest and highest.
std::vector<int> CTableRows::selectedChannels() const
{
    std::vector<int> channels;
    const QItemSelectionModel* selection = grid_->selectionModel();
    for (int row = 0; row < dpmr::kTableChannels; ++row) {
        bool whole = true;
        for (int c = dpmr::col::kRx; c < dpmr::col::kCount && whole; ++c)
            whole = selection->isSelected(grid_->model()->index(row, c));
        if (whole)
            channels.push_back(row + 1);
    }
    return channels;
}

// Used by operations that may act on a single row: with no whole row selected, they act on the
// current channel.
std::vector<int> CTableRows::selectedOrCurrent() const
{
    std::vector<int> channels = selectedChannels();
    if (channels.empty())
        channels.push_back(currentChannel());
    return channels;
}

// Snapshots each listed channel, runs the edit, snapshots again, and pushes one CRowsChangeCommand
// holding only the rows whose state differs. If no row changed, nothing is pushed and the undo
// history stays as it was. The command's skipped first redo matches the edit already being done
// here. Changes the edit makes to channels outside the list are not captured, so undo does not
// revert them.
void CTableRows::recordEdit(const QString& text, const std::vector<int>& channels, const std::function<void()>& edit)
{
    dpmr::ChannelTable& table = target_->editTable();
    dpmr::Codeplug& image = target_->editImage();
    std::vector<RowChange> changes;
    for (const int ch : channels)
        changes.push_back({ch, dpmr::CaptureChannel(table, image, ch), {}});
    edit();
    std::vector<RowChange> changed;
    for (RowChange& change : changes) {
        change.after = dpmr::CaptureChannel(table, image, change.channel);
        if (!(change.after == change.before))
            changed.push_back(std::move(change));
    }
    if (!changed.empty())
        stack_->push(new CRowsChangeCommand(target_, text, std::move(changed)));
}

void CTableRows::importRows(const std::vector<dpmr::ChannelCsvRow>& rows)
{
    std::vector<int> channels;
    for (const dpmr::ChannelCsvRow& row : rows)
        channels.push_back(row.channel);
    // Rows are written in file order, so a channel listed twice ends with its last row. It then
    // has two RowChange entries with the same before and after, and undo and redo apply both
    // alike.
    recordEdit(QStringLiteral("Import %1").arg(Channels(static_cast<int>(rows.size()))), channels, [&] {
        for (const dpmr::ChannelCsvRow& row : rows)
            target_->editTable().setRow(row.channel, row.row);
    });
    // The repaint is requested here because the pushed command does not apply on its first redo.
    // The span runs from the lowest to the highest imported channel, and the first channel in file
    // order becomes current.
    if (!channels.empty())
        target_->rowsChanged(*std::min_element(channels.begin(), channels.end()),
                             *std::max_element(channels.begin(), channels.end()), channels.front());
}

void CTableRows::copyRows()
{
    const std::vector<int> channels = selectedOrCurrent();
    // out.written counts the rows actually written. When it is zero, a message is shown and the
    // clipboard is left untouched.
    const dpmr::ChannelCsvExport out = dpmr::ExportChannelCsv(target_->editTable(), channels, "\n");
    if (out.written == 0) {
        emit message(QStringLiteral("Nothing copied: the rows hold no channel."));
        return;
    }
    // The same bytes go on the clipboard as plain text and as text/csv, so a program can take
    // either form; the clipboard takes ownership of the QMimeData.
    auto* data = new QMimeData;
    const QByteArray bytes = QByteArray::fromStdString(out.text);
    data->setText(QString::fromUtf8(bytes));
    data->setData(QStringLiteral("text/csv"), bytes);
    QGuiApplication::clipboard()->setMimeData(data);
    emit message(QStringLiteral("%1 copied").arg(Channels(out.written)));
}

void CTableRows::cutRows()
{
    // Unlike copy, cut needs whole selected rows, so it never clears the current row alone.
    // Because the selection is not empty, the copy below takes exactly these channels before they
    // are cleared in one undoable step.
    const std::vector<int> channels = selectedChannels();
    if (channels.empty()) {
        emit message(QStringLiteral("Select the rows to cut first: click their numbers or press Shift+Space."));
        return;
    }
    copyRows();
    recordEdit(QStringLiteral("Cut %1").arg(Channels(static_cast<int>(channels.size()))), channels, [&] {
        for (const int ch : channels)
            dpmr::ClearChannel(target_->editTable(), target_->editImage(), ch);
    });
    target_->rowsChanged(channels.front(), channels.back(), channels.front());
}

void CTableRows::clearRows()
{
    const std::vector<int> channels = selectedChannels();
    if (channels.empty()) {
        emit message(QStringLiteral("Select the rows to clear first: click their numbers or press Shift+Space."));
        return;
    }
    recordEdit(QStringLiteral("Clear %1").arg(Channels(static_cast<int>(channels.size()))), channels, [&] {
        for (const int ch : channels)
            dpmr::ClearChannel(target_->editTable(), target_->editImage(), ch);
    });
    // channels is ascending, so front and back bound the rows to repaint.
    target_->rowsChanged(channels.front(), channels.back(), channels.front());
}

void CTableRows::pasteRows()
{
    const QString text = QGuiApplication::clipboard()->text();
    if (text.trimmed().isEmpty()) {
        emit message(QStringLiteral("The clipboard holds no channel rows."));
        return;
    }
    // The text is parsed against the table's band. AcceptChannelCsv may still refuse it, or let
    // the person turn it down.
    const dpmr::ChannelCsvImport read =
        dpmr::ParseChannelCsv(text.toStdString(), target_->editTable().band(), dpmr::CsvLocations::Ignore);
    if (!AcceptChannelCsv(parent_, read, CsvUse::Paste))
        return;
    const int first = currentChannel();
    const int count = static_cast<int>(read.rows.size());
    // The rows must fit from the current channel to the end of the table. A paste that would run
    // past kTableChannels by even one row is refused whole, and nothing is written.
    if (first + count - 1 > dpmr::kTableChannels) {
        MessageBox::error(parent_, QStringLiteral("The %1 do not fit from channel %2 on: the table ends at channel %3.")
                                       .arg(Channels(count))
                                       .arg(first)
                                       .arg(dpmr::kTableChannels));
        return;
    }
    std::vector<int> channels;
    for (int i = 0; i < count; ++i)
        channels.push_back(first + i);
    recordEdit(QStringLiteral("Paste %1").arg(Channels(count)), channels, [&] {
        for (int i = 0; i < count; ++i)
            target_->editTable().setRow(first + i, read.rows[static_cast<std::size_t>(i)].row);
    });
    target_->rowsChanged(first, first + count - 1, first);
    // The pasted block becomes the selection, so it can be moved or cut straight away.
    target_->selectChannels(first, first + count - 1);
    emit message(QStringLiteral("%1 pasted").arg(Channels(count)));
}

void CTableRows::insertRow()
{
    const int channel = currentChannel();
    dpmr::ChannelTable& table = target_->editTable();
    // FreeRowFrom gives the free row to shift into, searching from the current channel. If the
    // current row is itself free, there is nothing to shift and nothing is pushed.
    const int free = dpmr::FreeRowFrom(table, channel);
    if (free == channel) {
        emit message(QStringLiteral("Channel %1 is empty already.").arg(channel));
        return;
    }
    const dpmr::Status status = dpmr::InsertChannel(table, target_->editImage(), channel);
    if (!status) {
        MessageBox::error(parent_, Q(status.message));
        return;
    }
    // InsertChannel has already made the move, so the command only records it, from the free row
    // to the current channel. Undo moves it back down, the current row stays on channel after
    // both, and channel..free is repainted.
    stack_->push(new CMoveRowCommand(target_, QStringLiteral("Insert channel %1").arg(channel), free, channel,
                                     {channel, channel}, {channel, channel}, false));
    target_->rowsChanged(channel, free, channel);
}

void CTableRows::deleteRows()
{
    // Each deleted channel is moved to the last channel, which shifts the rows below it up by one,
    // and the last channel is then cleared. Both steps go into one macro, so one undo restores
    // every row. For example, deleting 3 and 5 handles 5 first, because handling 3 first would
    // shift the old 5 to 4.
    std::vector<int> channels = selectedOrCurrent();
    const int last = dpmr::kTableChannels;
    stack_->beginMacro(QStringLiteral("Delete %1").arg(Channels(static_cast<int>(channels.size()))));
    // From the bottom up, so the rows still to delete keep their numbers.
    for (auto it = channels.rbegin(); it != channels.rend(); ++it) {
        const int ch = *it;
        // A channel that is already the last one needs only the clear.
        if (ch != last) {
            dpmr::MoveChannel(target_->editTable(), target_->editImage(), ch, last);
            stack_->push(new CMoveRowCommand(target_, QString(), ch, last, {ch, ch}, {ch, ch}, false));
        }
        // recordEdit pushes into the open macro, which carries the name. If the last channel
        // already matched its cleared state, no command is pushed for this step.
        recordEdit(QString(), {last}, [&] { dpmr::ClearChannel(target_->editTable(), target_->editImage(), last, true); });
    }
    stack_->endMacro();
    // Repaints from the lowest deleted channel to the end, since every row below it may have
    // shifted.
    target_->rowsChanged(channels.front(), last, channels.front());
}

// Moves a contiguous block one step by moving the single neighbour row across it, so one
// MoveChannel covers a block of any size. For example, moving channels 4-6 up gives from=3 and
// to=6: the old 3 lands at 6, the block ends at 3-5, and undo moves 6 back to 3.
void CTableRows::moveRows(int direction)
{
    const bool wholeRows = !selectedChannels().empty();
    const std::vector<int> channels = selectedOrCurrent();
    const int first = channels.front();
    const int last = channels.back();
    // A gap makes the span longer than the count. For example, channels 2, 3 and 5 span 4 rows but
    // hold 3 channels, so nothing moves.
    if (last - first + 1 != static_cast<int>(channels.size())) {
        emit message(QStringLiteral("Only neighbouring rows move together."));
        return;
    }
    // At the table's first or last channel the move does nothing, and no message is shown.
    if ((direction < 0 && first == 1) || (direction > 0 && last == dpmr::kTableChannels))
        return;
    // The neighbour passes the block: up, the row above goes below it; down, the row below
    // goes above it.
    const int from = direction < 0 ? first - 1 : last + 1;
    const int to = direction < 0 ? last : first;
    dpmr::MoveChannel(target_->editTable(), target_->editImage(), from, to);
    const RowBlock moved{first + direction, last + direction};
    const QString text = channels.size() == 1 ? QStringLiteral("Move channel %1").arg(first)
                                              : QStringLiteral("Move channels %1-%2").arg(first).arg(last);
    // wholeRows is read before the fallback to the current row, so moving only the current cell
    // does not turn it into a row selection. Undo shows the block back at first..last.
    stack_->push(new CMoveRowCommand(target_, text, from, to, moved, {first, last}, wholeRows));
    target_->rowsChanged(std::min(from, to), std::max(from, to), moved.first);
    if (wholeRows)
        target_->selectChannels(moved.first, moved.last);
}

void CTableRows::selectCurrentRow()
{
    // Adds the current row, number column included, to the selection without clearing what is
    // already selected, so selectedChannels counts it as whole. With no current row it does
    // nothing.
    const int row = grid_->currentRow();
    if (row < 0)
        return;
    grid_->selectionModel()->select(
        QItemSelection(grid_->model()->index(row, 0), grid_->model()->index(row, dpmr::col::kCount - 1)),
        QItemSelectionModel::Select);
}
