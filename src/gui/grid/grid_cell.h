// CGridCell: one cell of the editable grid. Its text, a few state bits and a 32-bit number
// the owner attaches to it (the contact list keeps a record offset there). A cell moves
// whole, with its state and its number, when rows are inserted, deleted or sorted.
#pragma once

#include <QString>

#include <cstdint>

struct CGridCell {
    // State bits. ReadOnly is set by the owner; Modified is set by the grid when an edit of
    // the cell is accepted.
    enum State : unsigned {
        ReadOnly = 0x01,
        Modified = 0x02,
    };

    QString text;
    unsigned state = 0;
    std::uint32_t value = 0;
};
