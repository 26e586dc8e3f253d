/*
 * Keeps the contact page's list as text rows in memory and moves them between the rows and the
 * image. load fills the rows from the listed records and clears the edited flag. Each edit runs
 * its refusal check first and changes the row only when that check passes. Add, Insert and Delete
 * write or wipe a record at once, while other edits reach the image only through store. store
 * sorts the rows by name, rewrites the index table and each record, then drops channel and VFO
 * references to slots no row holds and repairs the group lists.
 */
#include "dpmr/contact_list.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>

#include "codeplug/codeplug.h"
#include "codeplug/offsets.h"
#include "values/contacts.h"

namespace dpmr {

using namespace contactlist;

namespace {

constexpr std::string_view kAllCallText = "All call";
constexpr std::string_view kGroupCallText = "Group call";

bool IsPrintable(char c)
{
    return c >= 0x20 && c <= 0x7E;
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// The value a number character stores: its digit, 10 for '*', 0xFF for anything else.
std::uint8_t NumberDigitValue(char c)
{
    if (IsDigit(c))
        return static_cast<std::uint8_t>(c - '0');
    // 0xFF marks a character with no stored digit value; store stops at the first such character,
    // so the rest of the number keeps the 0xFF it was filled with.
    return c == '*' ? 10 : 0xFF;
}

std::string NameNumbered(int n)
{
    // For n up to 64 this is at most 7 characters ("Name 64"), inside the 8-character limit on
    // names.
    return "Name " + std::to_string(n);
}

std::string NumberNumbered(int n)
{
    char text[16];
    // Zero-padded to 7 digits, e.g. 12 gives "0000012", so it is already in the padded form that
    // numberTaken compares.
    std::snprintf(text, sizeof text, "%07d", n);
    return text;
}

}  // namespace

const std::array<std::string_view, 3>& CallTypeTexts()
{
    static constexpr std::array<std::string_view, 3> kTexts = {"Single call", "Group call", "All call"};
    return kTexts;
}

std::string PadContactNumber(std::string_view text)
{
    // numberRefusal relies on the longer case: "12345678" comes back as "1234567", and that
    // shorter result is how it detects a number that is too long.
    if (text.size() >= static_cast<std::size_t>(kNumberLength))
        return std::string(text.substr(0, static_cast<std::size_t>(kNumberLength)));
    return std::string(static_cast<std::size_t>(kNumberLength) - text.size(), '0') + std::string(text);
}

void ContactList::load(const Codeplug& image)
{
    rows_.clear();
    for (const int record : ListedContactOffsets(image)) {
        ContactRow row;
        row.offset = record;
        row.name = image.text(record + contact::kName, contact::kNameChars);
        for (int i = 0; i < kNumberLength; ++i) {
            const std::uint8_t b = image.byte(record + contact::kNumber + i);
            // A byte above 10 ends the number, so a record holding 1, 2, 0xFF, … loads as "12";
            // any bytes after that first end byte are ignored.
            if (b > 10)
                break;
            row.number.push_back(b == 10 ? '*' : static_cast<char>('0' + b));
        }
        row.type = std::string(CallTypeText(image.bits(record + contact::kType, contact::kTypeMask)));
        rows_.push_back(std::move(row));
    }
    // Cleared so that a store straight after a load writes nothing.
    edited_ = false;
}

bool ContactList::isNumberReadOnly(int row) const
{
    return row >= 0 && row < size() && rows_[static_cast<std::size_t>(row)].type == kAllCallText;
}

bool ContactList::nameTaken(std::string_view name, int exceptRow) const
{
    for (int i = 0; i < size(); ++i) {
        // exceptRow lets a row keep its own name; -1 checks every row.
        if (i != exceptRow && rows_[static_cast<std::size_t>(i)].name == name)
            return true;
    }
    return false;
}

// Numbers are compared as they will be stored, 7 characters long: a loaded "12" is the
// "0000012" of the next store.
bool ContactList::numberTaken(std::string_view padded, int exceptRow) const
{
    for (int i = 0; i < size(); ++i) {
        if (i != exceptRow && PadContactNumber(rows_[static_cast<std::size_t>(i)].number) == padded)
            return true;
    }
    return false;
}

std::string ContactList::freeNumber(int exceptRow) const
{
    // Callers never hold more than 63 other rows, so one of the 64 numbers "0000001".."0000064" is
    // free.
    for (int n = 1; n <= kMaxRows; ++n) {
        std::string number = NumberNumbered(n);
        if (!numberTaken(number, exceptRow))
            return number;
    }
    return NumberNumbered(1);
}

// The lowest free slot (byte 0 is 0xFF) that no row holds. A listed record may look free
// when its number is empty; giving its slot to a new contact would make two rows share one
// record. When every free-looking slot is a row's, the lowest slot no row holds serves:
// fewer than 64 rows exist here, so there is one.
int ContactList::freeSlotOffset(const Codeplug& image) const
{
    auto heldByRow = [&](int record) {
        return std::any_of(rows_.begin(), rows_.end(), [&](const ContactRow& r) { return r.offset == record; });
    };
    int unheld = -1;
    for (int slot = 1; slot <= kMaxRows; ++slot) {
        const int record = ContactSlotOffset(slot);
        if (heldByRow(record))
            continue;
        if (!IsContactSlotUsed(image, slot))
            return record;
        // Only the first used-looking slot that no row holds is remembered, as the fallback when
        // no slot looks free.
        if (unheld < 0)
            unheld = record;
    }
    // -1 only when every slot belongs to a row, which canAdd rules out for addAt.
    return unheld;
}

int ContactList::addAt(Codeplug& image, int position)
{
    if (!canAdd())
        return -1;
    ContactRow row;
    // At most 63 rows exist here, so one of "Name 1".."Name 64" is free.
    for (int n = 1; n <= kMaxRows; ++n) {
        if (!nameTaken(NameNumbered(n), -1)) {
            row.name = NameNumbered(n);
            break;
        }
    }
    row.number = freeNumber(-1);
    row.type = std::string(kGroupCallText);
    row.offset = freeSlotOffset(image);
    if (row.offset < 0)
        return -1;

    // Only the name's characters: the slot's other bytes stay until the next store.
    for (std::size_t i = 0; i < row.name.size(); ++i)
        image.setByte(row.offset + contact::kName + static_cast<int>(i), static_cast<std::uint8_t>(row.name[i]));
    // freeNumber always gives 7 digits, so all 7 number bytes are written.
    for (int i = 0; i < kNumberLength; ++i)
        image.setByte(row.offset + contact::kNumber + i, NumberDigitValue(row.number[static_cast<std::size_t>(i)]));
    image.setByte(row.offset + contact::kType, contact::kGroupCall);

    // An index outside the rows appends, which is how insert with a non-row index acts like add.
    if (position < 0 || position >= size())
        position = size();
    rows_.insert(rows_.begin() + position, std::move(row));
    edited_ = true;
    return position;
}

int ContactList::add(Codeplug& image)
{
    return addAt(image, size());
}

int ContactList::insert(Codeplug& image, int before)
{
    return addAt(image, before);
}

bool ContactList::remove(Codeplug& image, int row)
{
    if (row < 0 || row >= size() || !canDelete())
        return false;
    // The 0xFF fill makes the slot read as free again, so freeSlotOffset can hand it out.
    image.fill(rows_[static_cast<std::size_t>(row)].offset, off::kContactRecordSize, 0xFF);
    rows_.erase(rows_.begin() + row);
    edited_ = true;
    return true;
}

std::optional<std::string> ContactList::nameRefusal(int row, std::string_view text) const
{
    // The message counts rows from 1, so row 0 is reported as contact 1.
    if (row < 0 || row >= size())
        return "There is no contact " + std::to_string(row + 1) + ".";
    if (text.empty())
        return std::string("A contact needs a name.");
    // The length is counted in bytes, and the printable check then allows only one-byte ASCII
    // characters.
    if (text.size() > static_cast<std::size_t>(kNameLength))
        return "A name has at most " + std::to_string(kNameLength) + " characters.";
    if (!std::all_of(text.begin(), text.end(), IsPrintable))
        return std::string("A name holds printable ASCII characters only.");
    if (nameTaken(text, row))
        return "The name " + std::string(text) + " is already used.";
    return std::nullopt;
}

bool ContactList::editName(int row, std::string_view text)
{
    if (nameRefusal(row, text))
        return false;
    rows_[static_cast<std::size_t>(row)].name = std::string(text);
    edited_ = true;
    return true;
}

std::optional<std::string> ContactList::numberRefusal(int row, std::string_view text, NumberChars chars) const
{
    if (row < 0 || row >= size())
        return "There is no contact " + std::to_string(row + 1) + ".";
    // This is checked before the text, so an "All call" row refuses every number, even an empty
    // one.
    if (isNumberReadOnly(row))
        return std::string("The number of an \"All call\" contact is the \"All code\" of the Basic tab.");
    if (text.empty())
        return std::string("A contact needs a number.");
    // Typed text allows digits only; Stored also allows '*', the value 10 that load produces and
    // export writes.
    const auto allowed = [chars](char c) { return IsDigit(c) || (chars == NumberChars::Stored && c == '*'); };
    if (!std::all_of(text.begin(), text.end(), allowed))
        return std::string("A number holds digits only.");
    const std::string padded = PadContactNumber(text);
    if (text.size() > padded.size())
        return "A number has at most " + std::to_string(kNumberLength) + " digits.";
    // The padded form is compared, so typing "12" collides with a row holding "0000012".
    if (numberTaken(padded, row))
        return "The number " + padded + " is already used.";
    return std::nullopt;
}

bool ContactList::editNumber(int row, std::string_view text, NumberChars chars)
{
    if (numberRefusal(row, text, chars))
        return false;
    // The row keeps the padded form, which is why the caller must show the row again.
    rows_[static_cast<std::size_t>(row)].number = PadContactNumber(text);
    edited_ = true;
    return true;
}

std::optional<std::string> ContactList::typeRefusal(const Codeplug& image, int row, std::string_view text) const
{
    if (row < 0 || row >= size())
        return "There is no contact " + std::to_string(row + 1) + ".";
    const auto& texts = CallTypeTexts();
    // The match is exact and case-sensitive; any text outside the three choices is refused.
    if (std::find(texts.begin(), texts.end(), text) == texts.end())
        return std::string("Choose \"Single call\", \"Group call\" or \"All call\".");
    if (text != kAllCallText)
        return std::nullopt;
    // The bit is read as last stored in the image, not from the basic page's unsaved choice.
    if (!image.bit(kAllowAllCall, kAllowAllCallBit))
        return std::string("All call needs \"Allow all call\" on the Basic tab.");
    for (int i = 0; i < size(); ++i) {
        const ContactRow& other = rows_[static_cast<std::size_t>(i)];
        if (i != row && other.type == kAllCallText)
            return "Only one contact can be \"All call\"; " + other.name + " is.";
    }
    return std::nullopt;
}

bool ContactList::editType(const Codeplug& image, int row, std::string_view text)
{
    if (typeRefusal(image, row, text))
        return false;
    ContactRow& r = rows_[static_cast<std::size_t>(row)];
    // Becoming "All call" takes the "All code" as DTMF text, and a row that stays "All call" keeps
    // its number. Leaving "All call" takes a fresh free number, with this row's own number not
    // counted as taken.
    if (text == kAllCallText) {
        if (r.type != kAllCallText)
            r.number = image.dtmf(kAllCode, kNumberLength);
    } else if (r.type == kAllCallText) {
        r.number = freeNumber(row);
    }
    r.type = std::string(text);
    edited_ = true;
    return true;
}

void ContactList::store(Codeplug& image)
{
    if (!edited_)
        return;
    // Each entry is two bytes, so entries beyond the last row stay 0xFF.
    image.fill(off::kContactIndex, 2 * off::kContactCount, 0xFF);
    // The order comes from std::string's operator<; the index table below follows this order, not
    // the load order.
    std::stable_sort(rows_.begin(), rows_.end(),
                     [](const ContactRow& a, const ContactRow& b) { return a.name < b.name; });

    std::vector<int> usedSlots;
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        const ContactRow& row = rows_[i];
        const int r = row.offset;
        usedSlots.push_back(ContactSlotOf(r));
        // Each index entry holds the record's image offset as a 16-bit word.
        image.setWord(off::kContactIndex + 2 * static_cast<int>(i), static_cast<std::uint16_t>(r));
        // The number bytes are cleared first, so a number whose write stops early ends in 0xFF.
        image.fill(r + contact::kNumber, kNumberLength, 0xFF);
        image.setText(r + contact::kName, contact::kNameChars, row.name, contact::kNameChars);

        std::uint8_t type = 0;
        const auto& texts = CallTypeTexts();
        const auto found = std::find(texts.begin(), texts.end(), row.type);
        if (found != texts.end())
            type = static_cast<std::uint8_t>(found - texts.begin());
        image.setBits(r + contact::kType, contact::kTypeMask, type);

        if (type == contact::kAllCall) {
            // The same bytes the dPMR basic page copies into this record, so that the two
            // pages agree whichever stores last, and a code character that is no digit
            // survives.
            const auto code = image.range(kAllCode, kNumberLength);
            image.setRange(r + contact::kNumber, std::vector<std::uint8_t>(code.begin(), code.end()));
            continue;
        }
        // The stored number is padded here as well, so a row still holding an unpadded loaded
        // number such as "12" is written as 0,0,0,0,0,1,2.
        const std::string number = PadContactNumber(row.number);
        for (int d = 0; d < kNumberLength; ++d) {
            const std::uint8_t value = NumberDigitValue(number[static_cast<std::size_t>(d)]);
            if (value == 0xFF)
                break;
            image.setByte(r + contact::kNumber + d, value);
        }
    }

    auto used = [&](std::uint8_t slot) {
        return std::find(usedSlots.begin(), usedSlots.end(), slot) != usedSlots.end();
    };
    // Each channel's contact byte holds a slot number; a slot that no row holds after the store is
    // replaced with 0xFF.
    for (int ch = 1; ch <= off::kChannelCount; ++ch) {
        const int at = off::kChannels + off::kChannelRecordSize * (ch - 1) + contact::kChannelContact;
        if (!used(image.byte(at)))
            image.setByte(at, 0xFF);
    }
    if (!used(image.byte(contact::kVfoContact)))
        image.setByte(contact::kVfoContact, 0xFF);

    // The group lists are repaired only after the index table and records have been rewritten.
    RepairGroupLists(image);
}

}  // namespace dpmr
