/*
 * Keeps one group receive list as two working vectors, members and candidates, and writes the
 * members back to the image. show must run first: it sets the list, fills both vectors from the
 * image and clears the edited flag. Every add, remove or move sets that flag, and store does
 * nothing until one has. Each entry carries its contact slot, so store writes slot numbers
 * straight from the members vector.
 */
#include "dpmr/group_lists.h"

#include <algorithm>
#include <cstdint>

#include "codeplug/codeplug.h"
#include "codeplug/offsets.h"
#include "values/contacts.h"

namespace dpmr {

using namespace grouplist;

namespace {

// Only slots 1..64 have a record; a member byte above them names none, and its name would be
// read from the message area.
std::string SlotName(const Codeplug& image, int slot)
{
    if (slot < 1 || slot > off::kContactCount)
        return {};
    return image.text(ContactSlotOffset(slot) + contact::kName, contact::kNameChars);
}

int SelectedCount(const std::vector<GroupEntry>& entries)
{
    return static_cast<int>(std::count_if(entries.begin(), entries.end(), [](const GroupEntry& e) { return e.selected; }));
}

void Select(std::vector<GroupEntry>& entries, const std::vector<int>& indexes)
{
    // Every selection is cleared first, so the indexes given become the whole selection; an index
    // outside the vector is ignored.
    for (GroupEntry& e : entries)
        e.selected = false;
    for (int i : indexes) {
        if (i >= 0 && i < static_cast<int>(entries.size()))
            entries[static_cast<std::size_t>(i)].selected = true;
    }
}

void SelectOnly(std::vector<GroupEntry>& entries, int index)
{
    // One entry is set without clearing the others, so callers pass a vector with no selection
    // left. The clamp makes -1 pick the first entry and a place past the end pick the last.
    if (entries.empty())
        return;
    entries[static_cast<std::size_t>(std::clamp(index, 0, static_cast<int>(entries.size()) - 1))].selected = true;
}

// Whether the selected entries are exactly the first (or, reversed, the last) ones.
bool SelectionIsBlockAtStart(const std::vector<GroupEntry>& entries, bool fromEnd)
{
    // With s entries selected, the selection is a block at the start exactly when the first s (or
    // last s) entries are all selected. With none selected this answers true, which callers rule
    // out by checking the count first.
    const int n = static_cast<int>(entries.size());
    const int s = SelectedCount(entries);
    for (int i = 0; i < s; ++i) {
        if (!entries[static_cast<std::size_t>(fromEnd ? n - 1 - i : i)].selected)
            return false;
    }
    return true;
}

}  // namespace

int GroupListOffset(int list)
{
    return off::kGroupLists + off::kGroupListSize * (list - 1);
}

void GroupListEditor::show(const Codeplug& image, int list)
{
    list_ = std::clamp(list, 1, kLists);
    members_.clear();
    candidates_.clear();
    const int at = GroupListOffset(list_);
    for (int i = 0; i < kMaxMembers; ++i) {
        const std::uint8_t member = image.byte(at + i);
        // The members end at the first 0x00 or 0xFF, or after 8 bytes when neither turns up.
        if (member == 0x00 || member == 0xFF)
            break;
        members_.push_back({member, SlotName(image, member), false});
    }
    auto listed = [&](const std::vector<GroupEntry>& entries, int slot) {
        return std::any_of(entries.begin(), entries.end(), [&](const GroupEntry& e) { return e.slot == slot; });
    };
    for (const int record : ListedContactOffsets(image)) {
        const int slot = ContactSlotOf(record);
        // Only group-call contacts that are neither members nor candidates already join, so a slot
        // met twice in the walk is listed once.
        if (ContactCallType(image, slot) != contact::kGroupCall || listed(members_, slot) || listed(candidates_, slot))
            continue;
        candidates_.push_back({slot, SlotName(image, slot), false});
    }
    SelectOnly(members_, 0);
    SelectOnly(candidates_, 0);
    edited_ = false;
}

void GroupListEditor::store(Codeplug& image) const
{
    if (!edited_)
        return;
    const int at = GroupListOffset(list_);
    // Resetting every byte first means a shorter list leaves 0xFF after its last member, the end
    // marker show stops at.
    image.fill(at, off::kGroupListSize, 0xFF);
    int written = 0;
    for (const GroupEntry& member : members_) {
        // written counts only the members kept, so a dropped member leaves no gap: members 3, 9
        // and 12, with 9 no longer valid, store 03 0C and then FF.
        if (written < kMaxMembers && IsGroupMemberValid(image, member.slot))
            image.setByte(at + written++, static_cast<std::uint8_t>(member.slot));
    }
}

void GroupListEditor::selectCandidates(const std::vector<int>& indexes)
{
    Select(candidates_, indexes);
}

void GroupListEditor::selectMembers(const std::vector<int>& indexes)
{
    Select(members_, indexes);
}

bool GroupListEditor::canAdd() const
{
    return static_cast<int>(members_.size()) < kMaxMembers && SelectedCount(candidates_) > 0;
}

bool GroupListEditor::canDelete() const
{
    return SelectedCount(members_) > 0;
}

bool GroupListEditor::canMoveUp() const
{
    return SelectedCount(members_) > 0 && !SelectionIsBlockAtStart(members_, false);
}

bool GroupListEditor::canMoveDown() const
{
    return SelectedCount(members_) > 0 && !SelectionIsBlockAtStart(members_, true);
}

void GroupListEditor::addSelected()
{
    const auto first = std::find_if(candidates_.begin(), candidates_.end(), [](const GroupEntry& e) { return e.selected; });
    if (first == candidates_.end())
        return;
    // firstPlace is the topmost selected candidate's old index. After the move, the candidate just
    // above that place in the shortened vector is selected: a first at index 3 selects index 2,
    // and a first at 0 selects index 0 through the clamp.
    const int firstPlace = static_cast<int>(first - candidates_.begin());
    for (GroupEntry& m : members_)
        m.selected = false;
    std::vector<GroupEntry> stay;
    for (GroupEntry& c : candidates_) {
        if (c.selected && static_cast<int>(members_.size()) < kMaxMembers) {
            members_.push_back(c);  // stays selected
        } else {
            c.selected = false;
            stay.push_back(c);
        }
    }
    candidates_ = std::move(stay);
    SelectOnly(candidates_, firstPlace - 1);
    edited_ = true;
}

void GroupListEditor::removeSelected()
{
    const auto first = std::find_if(members_.begin(), members_.end(), [](const GroupEntry& e) { return e.selected; });
    if (first == members_.end())
        return;
    const int firstPlace = static_cast<int>(first - members_.begin());
    for (GroupEntry& c : candidates_)
        c.selected = false;
    // Walking from the bottom keeps the indexes still to be visited valid while erasing. It also
    // appends the removed members bottom to top: selected A and C out of A, B, C end the
    // candidates as C, A.
    for (int i = static_cast<int>(members_.size()) - 1; i >= 0; --i) {
        if (members_[static_cast<std::size_t>(i)].selected) {
            candidates_.push_back(members_[static_cast<std::size_t>(i)]);
            members_.erase(members_.begin() + i);
        }
    }
    // No remaining member is selected at this point, so exactly one gets selected; with no member
    // left, nothing is.
    SelectOnly(members_, firstPlace - 1);
    edited_ = true;
}

void GroupListEditor::moveUp()
{
    if (!canMoveUp())
        return;
    // One forward pass swaps each selected entry with an unselected one just above it. In a block
    // the top entry swaps first and leaves a gap for the next to follow. Selected entries already
    // at the top have a selected neighbour above them and stay.
    for (std::size_t i = 1; i < members_.size(); ++i) {
        if (members_[i].selected && !members_[i - 1].selected)
            std::swap(members_[i], members_[i - 1]);
    }
    edited_ = true;
}

void GroupListEditor::moveDown()
{
    if (!canMoveDown())
        return;
    edited_ = true;
    // The loop starts at the second-last entry and walks up, the mirror of moveUp; canMoveDown
    // guarantees a member, so size() - 1 cannot wrap.
    for (std::size_t i = members_.size() - 1; i-- > 0;) {
        if (members_[i].selected && !members_[i + 1].selected)
            std::swap(members_[i], members_[i + 1]);
    }
}

}  // namespace dpmr
