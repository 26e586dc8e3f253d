// Undo commands of the channel table. Each is pushed after its edit is made (the first redo
// does nothing) and works on the table and image of a CTableEditTarget:
//
//   CRowsChangeCommand  rows whose state was captured before and after an edit: cell edits,
//                       paste, import, clearing. Undo puts the cells back, and the record and
//                       alias bytes only where the edit itself wrote them.
//   CMoveRowCommand     one channel moved to another number with the rows between shifting;
//                       undo is the opposite move, so it stays exact whatever else changed.
//
// Insert is a move of the first free row up to the current one; delete is a move to the end
// followed by a change that clears the last row (one macro).
#pragma once

#include <QUndoCommand>

#include <vector>

#include "channels/channel_rows.h"

namespace dpmr {
class ChannelTable;
class Codeplug;
}

class CTableEditTarget {
public:
    virtual dpmr::ChannelTable& editTable() = 0;
    virtual dpmr::Codeplug& editImage() = 0;
    // Rows first..last changed behind the view's back: repaint them; `current` becomes the
    // current row.
    virtual void rowsChanged(int first, int last, int current) = 0;
    // Selects channels first..last as whole rows.
    virtual void selectChannels(int first, int last) = 0;

protected:
    ~CTableEditTarget() = default;
};

struct RowChange {
    int channel = 0;
    dpmr::ChannelState before;
    dpmr::ChannelState after;
};

class CRowsChangeCommand : public QUndoCommand {
public:
    CRowsChangeCommand(CTableEditTarget* target, const QString& text, std::vector<RowChange> changes,
                       QUndoCommand* parent = nullptr);
    void undo() override;
    void redo() override;

private:
    void apply(bool after);

    CTableEditTarget* target_;
    std::vector<RowChange> changes_;
    bool done_ = true;
};

// Rows first..last of the table: where the rows an operation moved stand afterwards.
struct RowBlock {
    int first = 1;
    int last = 1;
};

class CMoveRowCommand : public QUndoCommand {
public:
    // `from` has already been moved to `to`. After a redo the current row is afterRedo.first,
    // after an undo afterUndo.first; with selectRows the block is selected as whole rows.
    CMoveRowCommand(CTableEditTarget* target, const QString& text, int from, int to, RowBlock afterRedo,
                    RowBlock afterUndo, bool selectRows, QUndoCommand* parent = nullptr);
    void undo() override;
    void redo() override;

private:
    void show(RowBlock block);

    CTableEditTarget* target_;
    int from_;
    int to_;
    RowBlock afterRedo_;
    RowBlock afterUndo_;
    bool selectRows_;
    bool done_ = true;
};
