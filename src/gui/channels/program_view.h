// CProgramView: the main working area. The "Freq Range" list, the "Channel edit" button and
// the 199-channel table edited in place. The view renders a ChannelTable owned by someone
// else (the document): the table's cells are the working copy of the channel records between
// LoadTable and StoreTable, and the rules live in the core's ChannelTable.
//
// Keyboard: the focus starts on channel 1's "Rx Freq" cell. In the table, Enter or F2 opens
// the current cell's editor and a typed character opens it holding that character; arrows and
// Tab / Shift+Tab move cell by cell. Ctrl+Tab / Ctrl+Shift+Tab leave the table for the "Freq
// Range" list and the "Channel edit" button (Alt+R reaches the list from anywhere). In an
// editor, Enter, Tab and Shift+Tab commit it and move, Esc cancels it.
//
// Whole rows: the clipboard, insert, delete, move and clear, from the keyboard and the
// context menu (table_rows.h). Every edit of the table is a step on the undo stack.
#pragma once

#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

#include "codeplug/band_limits.h"
#include "gui/channels/table_commands.h"

class QAction;
class QKeyEvent;
class QUndoStack;
class CTableRows;

namespace dpmr {
class Codeplug;
class ChannelTable;
struct ChannelCsvRow;
}

class CProgramView : public QWidget, private CTableEditTarget {
    Q_OBJECT
public:
    explicit CProgramView(QWidget* parent = nullptr);
    ~CProgramView() override;

    // Renders `table` and loads from / stores into `image`; both are owned by the caller and
    // must outlive the view or be replaced (a null `table` goes back to the view's own
    // table). An open editor is dropped unstored; the cells are repainted from `table`.
    void attach(dpmr::ChannelTable* table, dpmr::Codeplug* image);
    // Attaches a table the view keeps itself, over `image`.
    void setImage(dpmr::Codeplug* image);
    // Repaints every cell, the "Freq Range" list and its selection from the attached table
    // (after someone else changed or reloaded it). An open editor is dropped unstored: its
    // cell may now hold another channel's or another file's data.
    void refresh();
    // Gives the keyboard focus to the table (its current cell).
    void focusTable();

    // Image -> cells, band limits and "Freq Range" selection.
    void LoadTable();
    // CommitEditor, then cells -> image (band limits, records, aliases, derived tables).
    void StoreTable();
    // The same store into another image (used to compare with the saved state without
    // touching the document's image).
    void StoreTableInto(dpmr::Codeplug& target);
    // Contact names, contact references, group lists of the image.
    void CheckContactsAndGroups();
    // Closes the open in-place editor, if any, as if it had lost the focus.
    void CommitEditor();

    // The band limits in force (start-up 400-470 MHz); New writes these.
    dpmr::BandLimits band() const;
    // Channel number (1..199) of the current row.
    int currentChannel() const;
    // Makes the channel's row the current one, in view; the column stays.
    void setCurrentChannel(int channel);
    // The cells as the core holds them.
    const dpmr::ChannelTable& table() const;

    // The stack table edits go on (the document's); null gives the view its own. Attaching
    // another table or loading one empties it.
    void setUndoStack(QUndoStack* stack);
    QUndoStack* undoStack() const;
    // The row operations (clipboard, insert, delete, clear, move, select), in context menu
    // order; null entries are separators.
    QList<QAction*> rowActions() const;
    // The row operations themselves.
    CTableRows* rows() const;
    // Rows read from a channel list go to their channels, as one undo step.
    void importRows(const std::vector<dpmr::ChannelCsvRow>& rows);
    // What choosing a "Freq Range" entry does (the document's band change step); without one
    // the view changes its table's band itself.
    void setRangeHandler(std::function<void(int index)> handler);

signals:
    // "Channel edit" was pressed; the host stores, opens the dialog, reloads.
    void channelEditRequested(int channel);
    // A short note for the status bar.
    void message(const QString& text);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // CTableEditTarget: what the undo commands and row operations work on.
    dpmr::ChannelTable& editTable() override;
    dpmr::Codeplug& editImage() override;
    void rowsChanged(int first, int last, int current) override;
    void selectChannels(int first, int last) override;

    // Opens the in-place editor of a cell (row and column of the grid). With `typed`, the
    // editor starts from that character instead of the cell's text; a character the cell's
    // editor cannot take opens nothing. Returns whether an editor opened.
    bool openEditor(int row, int column, const QString& typed = {});
    // Takes the open editor's text into its cell and hides it.
    void closeEditor();
    // Hides the open editor without taking its text; the focus goes back to the table.
    void cancelEditor();
    // Keys on the grid itself and on an open editor; true when handled.
    bool gridKey(const QKeyEvent* key);
    bool editorKey(const QKeyEvent* key);
    // Ctrl+Tab and Ctrl+Shift+Tab, from the table or an editor; true when handled.
    bool leaveTable(const QKeyEvent* key);

private:
    struct Private;
    std::unique_ptr<Private> d;
};
