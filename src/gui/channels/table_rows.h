// CTableRows: what the channel table does with whole rows, and the undo stack every table
// edit goes on.
//
// Rows are selected by clicking their numbers (Shift+click and Ctrl+click extend) or with
// Shift+Space on the current row. On the table (and in its context menu):
//   Ctrl+C    copy the selected rows (or the current row) as CSV text with its header
//   Ctrl+X    copy the selected rows, then clear those channels
//   Ctrl+V    paste CSV rows from the current row down, over the rows there
//   Insert    insert an empty channel at the current row; the channels below move down
//             into the next empty channel
//   Ctrl+Del  delete the selected rows (or the current row); the channels below move up
//   Ctrl+Up / Ctrl+Down   move the selected rows (or the current row) by one
//   Delete    clear the selected channels
// A channel's record and alias go with its row (channel_rows.h). Every edit, including the
// cell editors' (recordEdit), is one step on the undo stack.
#pragma once

#include <QObject>
#include <QString>

#include <functional>
#include <vector>

#include "channels/channel_csv.h"

class QAction;
class QMenu;
class QUndoStack;
class QWidget;
class CChannelGrid;
class CTableEditTarget;

// Reports a CSV text that cannot be read, or asks whether to take the rows that can be read
// when some are refused; either way names the frequencies taken as they are although the
// table's editors would move them. True when rows should go in.
enum class CsvUse { Import, Paste };
bool AcceptChannelCsv(QWidget* parent, const dpmr::ChannelCsvImport& read, CsvUse use);

class CTableRows : public QObject {
    Q_OBJECT
public:
    CTableRows(CChannelGrid* grid, CTableEditTarget* target, QWidget* parent);
    ~CTableRows() override;

    // The stack edits go on; null goes back to the table's own stack.
    void setUndoStack(QUndoStack* stack);
    QUndoStack* undoStack() const { return stack_; }

    // The row actions, in context menu order (null entries are separators).
    const QList<QAction*>& actions() const { return actions_; }
    QAction* action(const QString& objectName) const;
    // The context menu, built on first use.
    QMenu* contextMenu();

    // Runs `edit` (which changes cells and maybe records of `channels`) as one undo step.
    void recordEdit(const QString& text, const std::vector<int>& channels, const std::function<void()>& edit);

    // Channels whose whole row is selected, in order.
    std::vector<int> selectedChannels() const;
    // The selected channels, or the current row's channel when no whole row is selected.
    std::vector<int> selectedOrCurrent() const;

    // Rows read from a channel list go to their channels, as one undo step.
    void importRows(const std::vector<dpmr::ChannelCsvRow>& rows);

    void copyRows();
    void cutRows();
    void pasteRows();
    void insertRow();
    void deleteRows();
    void moveRows(int direction);  // -1 up, +1 down
    void clearRows();
    void selectCurrentRow();

signals:
    // A short note for the status bar ("3 channels copied").
    void message(const QString& text);

private:
    QAction* addAction(const char* name, const QString& text, const QString& tip, const QKeySequence& keys,
                       void (CTableRows::*slot)());
    int currentChannel() const;

    CChannelGrid* grid_;
    CTableEditTarget* target_;
    QWidget* parent_;
    QUndoStack* ownStack_;
    QUndoStack* stack_;
    QList<QAction*> actions_;
    QMenu* menu_ = nullptr;
};
