/*
 * Replays channel edits for undo and redo on the table and image that a CTableEditTarget hands
 * out. CRowsChangeCommand writes the captured before or after state of each row, then asks the
 * target to repaint the span it touched. CMoveRowCommand repeats or reverses one MoveChannel and
 * reports the block to show. Both skip their first redo, because the edit was made before the
 * command was pushed.
 */
#include "gui/channels/table_commands.h"

#include <algorithm>
#include <utility>

#include "channels/channel_table.h"

CRowsChangeCommand::CRowsChangeCommand(CTableEditTarget* target, const QString& text, std::vector<RowChange> changes,
                                       QUndoCommand* parent)
    : QUndoCommand(text, parent), target_(target), changes_(std::move(changes))
{
}

void CRowsChangeCommand::apply(bool after)
{
    if (changes_.empty())
        return;
    // The span starts at the first change's channel and widens over all changes, so changes to
    // channels 5, 2 and 9 repaint 2..9 and leave channel 5 current.
    int first = changes_.front().channel;
    int last = first;
    for (const RowChange& change : changes_) {
        // The bytes go back only where the edit wrote them: a cell edit leaves the record to
        // the next store, and a dialog may have written it since.
        const bool bytes = change.before.record != change.after.record || change.before.alias != change.after.alias;
        dpmr::RestoreChannel(target_->editTable(), target_->editImage(), change.channel,
                             after ? change.after : change.before, bytes);
        first = std::min(first, change.channel);
        last = std::max(last, change.channel);
    }
    target_->rowsChanged(first, last, changes_.front().channel);
}

void CRowsChangeCommand::undo()
{
    apply(false);
}

void CRowsChangeCommand::redo()
{
    // std::exchange clears done_ and returns its old value, so only the first redo, the one
    // QUndoStack::push makes, is skipped; every later redo applies again.
    if (std::exchange(done_, false))
        return;
    apply(true);
}

CMoveRowCommand::CMoveRowCommand(CTableEditTarget* target, const QString& text, int from, int to, RowBlock afterRedo,
                                 RowBlock afterUndo, bool selectRows, QUndoCommand* parent)
    : QUndoCommand(text, parent), target_(target), from_(from), to_(to), afterRedo_(afterRedo), afterUndo_(afterUndo),
      selectRows_(selectRows)
{
}

void CMoveRowCommand::show(RowBlock block)
{
    target_->rowsChanged(std::min(from_, to_), std::max(from_, to_), block.first);
    if (selectRows_)
        target_->selectChannels(block.first, block.last);
}

void CMoveRowCommand::undo()
{
    dpmr::MoveChannel(target_->editTable(), target_->editImage(), to_, from_);
    show(afterUndo_);
}

void CMoveRowCommand::redo()
{
    if (std::exchange(done_, false))
        return;
    dpmr::MoveChannel(target_->editTable(), target_->editImage(), from_, to_);
    show(afterRedo_);
}
