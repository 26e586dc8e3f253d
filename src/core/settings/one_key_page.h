// The One key call page: five one-key calls edited in a grid of five rows ("1" to "5") and
// four columns ("Call mode", "Call list", "Call type", "Msg"), each cell chosen from a list.
//
// Call n (1..5) is an 8-byte record at 0x1460 + 8n (0x1468 ... 0x1488):
//
//   byte  mode "Digit" (1)                     mode "Analog" (2)
//   0     1                                    2         (0 "None"; anything else: empty)
//   1     contact slot 1..64, 0 "None"         auto-dial entry 1..16, 0 "None"
//   2     0 "None", 1 "Call", 2 "Msg"          0 "None", 1 "Call"
//   3     message slot 1..16 when "Msg", else 0          0
//   4-7   0xFF
//
// A store writes the rows the person changed since the load: an empty row stores
// 00 00 00 00 FF FF FF FF, and a reference to a contact, auto-dial entry or message that is
// no longer listed shows "None" and stores 0 once its row is edited. A row left as loaded
// keeps its bytes.
//
// A cell remembers the value of the entry it shows (a contact slot, an auto-dial entry or a
// message slot), so two contacts of the same name keep the one the call names.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "settings/list_sources.h"

namespace dpmr {
class Codeplug;
}

namespace dpmr::settings {

inline constexpr int kOneKeyCallCount = 5;
inline constexpr int kOneKeyColumns = 4;  // columns 1..4 of the grid; 0 holds the call number
inline constexpr int kOneKeyRecordSize = 8;
int OneKeyRecordOffset(int call);  // 1..5

enum class OneKeyList { None, Mode, Contact, AutoDial, DigitalType, AnalogType, Message };

struct OneKeyLists {
    std::vector<ListEntry> mode;         // "None", "Digit", "Analog"
    std::vector<ListEntry> contact;      // "None", then the listed contacts (slot)
    std::vector<ListEntry> analogType;   // "None", "Call"
    std::vector<ListEntry> digitalType;  // "None", "Call", "Msg"
    std::vector<ListEntry> autoDial;     // "None", then the digits of each entry set (k)
    std::vector<ListEntry> message;      // "None", then "i+1" per listed message (slot)

    explicit OneKeyLists(const Codeplug& image);
    const std::vector<ListEntry>& of(OneKeyList list) const;
};

struct OneKeyCell {
    std::string text;  // as shown; empty for an empty cell
    int value = -1;    // the attached value of the entry shown; -1: resolve by text
    friend bool operator==(const OneKeyCell&, const OneKeyCell&) = default;
};

// Where a press on a cell leads: the column whose list opens, and the list.
struct OneKeyEdit {
    int column = 0;  // 1..4; 0 when nothing opens
    OneKeyList list = OneKeyList::None;
};

class OneKeyCalls {
public:
    explicit OneKeyCalls(const Codeplug& image);

    const OneKeyLists& lists() const { return lists_; }
    // row 1..5, column 1..4
    const OneKeyCell& cell(int row, int column) const;

    // The list a press on (row, column) opens; column 0 opens nothing.
    OneKeyEdit editFor(int row, int column) const;
    // The entry of the list to pre-select for the cell (-1: none).
    int entryOf(int row, const OneKeyEdit& edit) const;
    // The list of an edit closed with this entry chosen (-1: nothing chosen, the cell
    // becomes empty). A new call mode changes the rest of the row.
    void choose(int row, const OneKeyEdit& edit, int entry);

    void load(const Codeplug& image);
    // The rows the person changed since the load (or all, after touchAll).
    void store(Codeplug& image) const;
    // Every row counts as edited: the store writes each as it shows it.
    void touchAll() { touchedAll_ = true; }

private:
    using Row = std::array<OneKeyCell, kOneKeyColumns>;
    OneKeyCell& at(int row, int column);
    void chooseMode(int row, const OneKeyCell& mode);

    OneKeyLists lists_;
    std::array<Row, kOneKeyCallCount> rows_{};
    std::array<Row, kOneKeyCallCount> loaded_{};
    bool touchedAll_ = false;
};

// Opens the page on the image and closes it again.
void OpenAndCloseOneKeyCalls(Codeplug& image);

}  // namespace dpmr::settings
