// The contact page's working list: the contacts of the index-table walk as rows of name,
// number and type text, the rules of Add, Insert, Delete and of every edit, and the store
// that writes the list back in name order and repairs the references to it.
//
//   0x1518-0x151E  "All code" (DTMF digit codes), the number an "All call" contact takes
//   0x154F bit 7   "Allow all call"
//   0x1600-0x167F  index table, rewritten whole by a store
//   0x1680-0x1A7F  64 record slots (layout in contacts.h)
//   channel byte 20/21, VFO 0x13BC/0x13BD, group lists 0x2CC0: repaired by a store
//
// Add and Insert write the new record into the image at once and Delete wipes its record at
// once; everything else reaches the image at the next store. A list the person has not
// edited since the load (no row added, deleted or edited) stores nothing.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace dpmr {

class Codeplug;

namespace contactlist {
inline constexpr int kMaxRows = 64;
inline constexpr int kNumberLength = 7;
inline constexpr int kNameLength = 8;
inline constexpr int kAllCode = 0x1518;  // 7 bytes
inline constexpr int kAllowAllCall = 0x154F;
inline constexpr int kAllowAllCallBit = 7;
}  // namespace contactlist

// "Single call", "Group call", "All call", in the order of the call type values.
const std::array<std::string_view, 3>& CallTypeTexts();

struct ContactRow {
    std::string name;
    std::string number;  // digits, '*' for the digit value 10
    std::string type;    // one of CallTypeTexts(), or empty for the value 3
    int offset = 0;      // image offset of the record
};

class ContactList {
public:
    // Rows from the index-table walk (at most 64, up to the first entry that is not the
    // start of a record slot).
    void load(const Codeplug& image);

    const std::vector<ContactRow>& rows() const { return rows_; }
    int size() const { return static_cast<int>(rows_.size()); }

    bool canAdd() const { return size() < contactlist::kMaxRows; }
    // The page never deletes the last contact.
    bool canDelete() const { return size() >= 2; }
    // The number of an "All call" contact is the "All code" and cannot be edited.
    bool isNumberReadOnly(int row) const;

    // A new "Group call" contact named with the first free "Name %d" and numbered with the
    // first free "%07d" of 1..64, in the lowest free slot no row holds, written into the
    // image at once. Add appends; Insert goes in front of row `before` (appends when it is
    // not a row). The new row's index, or -1 when the list is full.
    int add(Codeplug& image);
    int insert(Codeplug& image, int before);
    // Wipes the row's record (16 x 0xFF) at once and removes the row; false when the row
    // does not exist or it is the last one.
    bool remove(Codeplug& image, int row);

    // The end-of-edit rules. Each returns whether the edit is accepted; an accepted edit
    // may change more of the row (a padded number, the number an "All call" takes or
    // gives up), so the caller shows the row again. A refusal leaves the row as it was.
    // Names and numbers are refused when they hold a character the record cannot keep
    // (not printable ASCII; not a digit), so that what is shown is what is stored. A number
    // read back from a file may also hold '*', the digit value 10 a record keeps and the list
    // shows (NumberChars::Stored); a person types digits only.
    enum class NumberChars { Typed, Stored };
    bool editName(int row, std::string_view text);
    bool editNumber(int row, std::string_view text, NumberChars chars = NumberChars::Typed);
    // Reads "Allow all call" and the "All code" as last stored in the image.
    bool editType(const Codeplug& image, int row, std::string_view text);
    // Why the edit of the same name would be refused, in a sentence for the person ("The
    // name Yard is already used."); nothing when it would be accepted.
    std::optional<std::string> nameRefusal(int row, std::string_view text) const;
    std::optional<std::string> numberRefusal(int row, std::string_view text,
                                             NumberChars chars = NumberChars::Typed) const;
    std::optional<std::string> typeRefusal(const Codeplug& image, int row, std::string_view text) const;

    // Sorts the rows by name (byte by byte, unsigned) and writes the index table and the
    // records; an "All call" record takes the "All code" bytes as they stand, the number the
    // dPMR basic page copies there too. Then drops channel and VFO contact references to
    // slots no row holds (0xFF) and repairs the group receive lists. Nothing when the person
    // has not edited the list since the load.
    void store(Codeplug& image);

private:
    bool nameTaken(std::string_view name, int exceptRow) const;
    bool numberTaken(std::string_view padded, int exceptRow) const;
    std::string freeNumber(int exceptRow) const;
    int freeSlotOffset(const Codeplug& image) const;
    int addAt(Codeplug& image, int position);

    std::vector<ContactRow> rows_;
    bool edited_ = false;  // since the load
};

// A number text made exactly 7 characters: a longer one keeps its first 7, a shorter one
// gets '0' in front.
std::string PadContactNumber(std::string_view text);

}  // namespace dpmr
