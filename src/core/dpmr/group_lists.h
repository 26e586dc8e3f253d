// The group receive list page's working copy of one list: the members of the selected list
// and the candidates beside it, their selections, and the moves between and within them.
//
//   0x2CC0-0x2D3F  16 lists x 8 member bytes: contact slot numbers (1..64) in order, ended by
//                  0x00 or 0xFF, rest 0xFF
//
// Candidates are the "Group call" contacts of the index-table walk that are not members, in
// list order, each slot once. Entries show the contact's name (record bytes 8-15).
#pragma once

#include <string>
#include <vector>

namespace dpmr {

class Codeplug;

namespace grouplist {
inline constexpr int kLists = 16;
inline constexpr int kMaxMembers = 8;
}  // namespace grouplist

struct GroupEntry {
    int slot = 0;
    std::string name;
    bool selected = false;
};

class GroupListEditor {
public:
    // Shows list n (1..16): members in stored order, then the candidates; the first entry
    // of each side is selected.
    void show(const Codeplug& image, int list);
    // Writes the shown list when the person edited its members since it was shown: its 8
    // bytes to 0xFF, then the members' slot numbers in order. A member that is no longer a
    // "Group call" contact in use (or names no slot) is left out, as the contact list's
    // store leaves it out: this page stores after that one when the dialog closes and would
    // otherwise write it back. A list left as shown keeps its bytes.
    void store(Codeplug& image) const;

    int list() const { return list_; }
    const std::vector<GroupEntry>& candidates() const { return candidates_; }
    const std::vector<GroupEntry>& members() const { return members_; }
    void selectCandidates(const std::vector<int>& indexes);
    void selectMembers(const std::vector<int>& indexes);

    bool canAdd() const;
    bool canDelete() const;
    bool canMoveUp() const;
    bool canMoveDown() const;

    // Selected candidates, top to bottom, join the members while fewer than 8 are there;
    // the ones that do not fit stay. The moved ones are selected among the members, and
    // the candidate just above the first one's old place (or the first) is selected.
    void addSelected();
    // Selected members, bottom to top, go to the end of the candidates, selected there;
    // the member just above the topmost one's old place (or the first) is selected.
    void removeSelected();
    // Each selected member moves one place up (down); a selected block moves as a whole,
    // and members already at the top (bottom) stay in their order.
    void moveUp();
    void moveDown();

private:
    std::vector<GroupEntry> candidates_;
    std::vector<GroupEntry> members_;
    int list_ = 1;
    bool edited_ = false;  // since the list was shown
};

// The byte offset of list n (1..16).
int GroupListOffset(int list);

}  // namespace dpmr
