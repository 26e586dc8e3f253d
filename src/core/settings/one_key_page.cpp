/*
 * Keeps the one-key call table as a grid of text/value cells, one row per call record and four
 * columns: mode, contact or auto-dial code, type, message. OneKeyLists builds the column lists
 * once, from the image. load turns each record's first four bytes into cells by looking them up in
 * those lists. editFor picks the list a pressed cell edits from the row's mode and type, and
 * choose or chooseMode update the cells, resetting the dependent ones. store rewrites only rows
 * that differ from the copy taken at load, unless touchedAll_ is set.
 */
#include "settings/one_key_page.h"

#include <optional>
#include <stdexcept>

#include "codeplug/codeplug.h"
#include "codeplug/offsets.h"
#include "values/contacts.h"

namespace dpmr::settings {

namespace {

// Mode bytes double as indexes into the mode list. kTypeMsg is the index of "Msg" in the digital
// type list.
constexpr int kModeNone = 0;
constexpr int kModeDigit = 1;
constexpr int kModeAnalog = 2;
constexpr int kTypeMsg = 2;

constexpr int kAutoDialEntries = 16;
constexpr int kAutoDialDigits = 16;
constexpr int kMessageCount = 16;
constexpr int kMessageRecordSize = 128;
// Index words outside kMessages..this record end the message list.
constexpr int kLastMessageRecord = off::kMessages + kMessageRecordSize * (kMessageCount - 1);  // 0x2200

// Columns are 1-based, matching at() and the stored byte order after the mode.
constexpr int kModeColumn = 1;
constexpr int kListColumn = 2;
constexpr int kTypeColumn = 3;
constexpr int kMessageColumn = 4;

// A "None" cell of value 0. This differs from the empty cell {}, which in the mode column means
// the row has no call.
const OneKeyCell kNoneCell{"None", 0};

// Each entry's value is its index.
std::vector<ListEntry> Fixed(std::initializer_list<const char*> texts)
{
    std::vector<ListEntry> list;
    int i = 0;
    for (const char* t : texts)
        list.push_back({t, i++});
    return list;
}

// Slots with no digits are skipped, so list positions need not match the values 1..16.
std::vector<ListEntry> AutoDial(const Codeplug& image)
{
    std::vector<ListEntry> list{{"None", 0}};
    for (int k = 1; k <= kAutoDialEntries; ++k) {
        std::string digits = image.dtmf(off::kDtmfCodes + kAutoDialDigits * (k - 1), kAutoDialDigits);
        if (!digits.empty())
            list.push_back({std::move(digits), k});
    }
    return list;
}

// Index words are read in order until the first one out of range. The text is the position (i+1),
// while the value is the record number, so "1" may carry value 5.
std::vector<ListEntry> Messages(const Codeplug& image)
{
    std::vector<ListEntry> list{{"None", 0}};
    for (int i = 0; i < kMessageCount; ++i) {
        const int record = image.word(off::kMessageIndex + 2 * i);
        if (record < off::kMessages || record > kLastMessageRecord)
            break;
        list.push_back({std::to_string(i + 1), (record - off::kMessages) / kMessageRecordSize + 1});
    }
    return list;
}

int IndexOfText(const std::vector<ListEntry>& list, std::string_view text)
{
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (list[i].text == text)
            return static_cast<int>(i);
    }
    return -1;
}

// The entry a cell shows: the one with its text and its value, else the first with its text.
int IndexOfCell(const std::vector<ListEntry>& list, const OneKeyCell& cell)
{
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (list[i].text == cell.text && list[i].value == cell.value)
            return static_cast<int>(i);
    }
    return IndexOfText(list, cell.text);
}

// The cell as an entry of the list, or nothing when the list has no entry with its text.
std::optional<OneKeyCell> Resolve(const std::vector<ListEntry>& list, const OneKeyCell& cell)
{
    const int i = IndexOfCell(list, cell);
    if (i < 0)
        return std::nullopt;
    const ListEntry& e = list[static_cast<std::size_t>(i)];
    return OneKeyCell{e.text, e.value};
}

// An index out of range gives the empty cell, which clears a mode column.
OneKeyCell EntryCell(const std::vector<ListEntry>& list, int index)
{
    if (index < 0 || index >= static_cast<int>(list.size()))
        return {};
    const ListEntry& e = list[static_cast<std::size_t>(index)];
    return {e.text, e.value};
}

// A reference as it loads: the entry with the referenced text, preferring the referenced
// value itself when it is listed; "None" when the text is not listed.
OneKeyCell Reference(const std::vector<ListEntry>& list, const std::string& text, int value)
{
    return Resolve(list, {text, value}).value_or(kNoneCell);
}

// Writes 0 (the "None" value) when the cell matches no listed entry.
std::uint8_t StoredValue(const std::vector<ListEntry>& list, const OneKeyCell& cell)
{
    const int i = IndexOfCell(list, cell);
    return static_cast<std::uint8_t>(i < 0 ? 0 : list[static_cast<std::size_t>(i)].value);
}

// Position by text. A mode text not found, for example, stores 3.
std::uint8_t IndexOr(const std::vector<ListEntry>& list, const OneKeyCell& cell, int missing)
{
    const int i = IndexOfText(list, cell.text);
    return static_cast<std::uint8_t>(i < 0 ? missing : i);
}

}  // namespace

int OneKeyRecordOffset(int call) { return off::kOneKeyCalls + kOneKeyRecordSize * (call - 1); }

// The lists are fixed here, so later image changes do not reach them.
OneKeyLists::OneKeyLists(const Codeplug& image)
    : mode(Fixed({"None", "Digit", "Analog"})),
      contact(BuildList(ListId::Contacts, image)),
      analogType(Fixed({"None", "Call"})),
      digitalType(Fixed({"None", "Call", "Msg"})),
      autoDial(AutoDial(image)),
      message(Messages(image))
{
}

const std::vector<ListEntry>& OneKeyLists::of(OneKeyList list) const
{
    switch (list) {
    case OneKeyList::Mode: return mode;
    case OneKeyList::Contact: return contact;
    case OneKeyList::AutoDial: return autoDial;
    case OneKeyList::DigitalType: return digitalType;
    case OneKeyList::AnalogType: return analogType;
    case OneKeyList::Message: return message;
    case OneKeyList::None: break;
    }
    // OneKeyList::None, or any other value, yields a shared empty list.
    static const std::vector<ListEntry> kEmpty;
    return kEmpty;
}

// Loading in the constructor sets loaded_ before any store can compare against it.
OneKeyCalls::OneKeyCalls(const Codeplug& image) : lists_(image) { load(image); }

// Goes through at() for its bounds check, so a bad row or column throws std::out_of_range.
const OneKeyCell& OneKeyCalls::cell(int row, int column) const
{
    return const_cast<OneKeyCalls*>(this)->at(row, column);
}

OneKeyCell& OneKeyCalls::at(int row, int column)
{
    if (row < 1 || row > kOneKeyCallCount || column < 1 || column > kOneKeyColumns)
        throw std::out_of_range("one-key cell");
    return rows_[static_cast<std::size_t>(row - 1)][static_cast<std::size_t>(column - 1)];
}

// An empty mode sends any column to the mode list. Type "Msg" alone opens the message column, and
// other cases give the empty edit that choose and entryOf ignore.
OneKeyEdit OneKeyCalls::editFor(int row, int column) const
{
    if (column < 1 || column > kOneKeyColumns)
        return {};
    const std::string& mode = cell(row, kModeColumn).text;
    // A row without a mode is given one first, whichever cell was pressed.
    if (mode.empty() || column == kModeColumn)
        return {kModeColumn, OneKeyList::Mode};
    const bool digit = mode == lists_.mode[kModeDigit].text;
    const bool analog = mode == lists_.mode[kModeAnalog].text;
    switch (column) {
    case kListColumn:
        if (digit)
            return {column, OneKeyList::Contact};
        if (analog)
            return {column, OneKeyList::AutoDial};
        break;
    case kTypeColumn:
        if (digit)
            return {column, OneKeyList::DigitalType};
        if (analog)
            return {column, OneKeyList::AnalogType};
        break;
    case kMessageColumn:
        if (cell(row, kTypeColumn).text == lists_.digitalType[kTypeMsg].text)
            return {column, OneKeyList::Message};
        break;
    default: break;
    }
    return {};
}

// -1 for the empty edit or a cell not in the edit's list.
int OneKeyCalls::entryOf(int row, const OneKeyEdit& edit) const
{
    if (edit.column == 0)
        return -1;
    return IndexOfCell(lists_.of(edit.list), cell(row, edit.column));
}

void OneKeyCalls::choose(int row, const OneKeyEdit& edit, int entry)
{
    if (edit.column == 0)
        return;
    // An entry index out of range makes an empty cell.
    const OneKeyCell chosen = EntryCell(lists_.of(edit.list), entry);
    if (edit.column == kModeColumn)
        chooseMode(row, chosen);
    else
        at(row, edit.column) = chosen;
}

// "None" or an empty mode clears the whole row to empty cells. A first mode fills the other
// columns with "None".
void OneKeyCalls::chooseMode(int row, const OneKeyCell& mode)
{
    if (mode.text.empty() || mode.text == lists_.mode[kModeNone].text) {
        for (int c = 1; c <= kOneKeyColumns; ++c)
            at(row, c) = {};
        return;
    }
    const bool wasEmpty = at(row, kModeColumn).text.empty();
    at(row, kModeColumn) = mode;
    if (wasEmpty) {
        for (int c = kListColumn; c <= kOneKeyColumns; ++c)
            at(row, c) = kNoneCell;
    } else if (mode.text == lists_.mode[kModeAnalog].text) {
        at(row, kListColumn) = Resolve(lists_.autoDial, at(row, kListColumn)).value_or(kNoneCell);
        at(row, kTypeColumn) = Resolve(lists_.analogType, at(row, kTypeColumn)).value_or(kNoneCell);
        at(row, kMessageColumn) = kNoneCell;
    } else {
        at(row, kListColumn) = Resolve(lists_.contact, at(row, kListColumn)).value_or(kNoneCell);
    }
}

void OneKeyCalls::load(const Codeplug& image)
{
    for (int n = 1; n <= kOneKeyCallCount; ++n) {
        const int base = OneKeyRecordOffset(n);
        const int mode = image.byte(base);
        const int ref = image.byte(base + 1);
        const int type = image.byte(base + 2);
        const int msg = image.byte(base + 3);
        Row& row = rows_[static_cast<std::size_t>(n - 1)];
        row = {};
        // Any mode byte other than 1 or 2 leaves the row empty.
        if (mode != kModeDigit && mode != kModeAnalog)
            continue;
        row[0] = EntryCell(lists_.mode, mode);
        if (mode == kModeDigit) {
            // The contact is found by the name stored in slot ref, preferring the entry whose
            // value is ref itself.
            row[1] = ref >= 1 && ref <= off::kContactCount
                         ? Reference(lists_.contact,
                                     image.text(ContactSlotOffset(ref) + contact::kName, contact::kNameChars), ref)
                         : kNoneCell;
            // A type byte above 2 gives an empty type cell.
            row[2] = EntryCell(lists_.digitalType, type);
            row[3] = kNoneCell;
            // The message is matched by record number among the listed messages, else stays
            // "None".
            if (type == kTypeMsg && msg >= 1 && msg <= kMessageCount) {
                for (const ListEntry& e : lists_.message) {
                    if (e.value == msg) {
                        row[3] = {e.text, e.value};
                        break;
                    }
                }
            }
        } else {
            row[1] = ref >= 1 && ref <= kAutoDialEntries
                         ? Reference(lists_.autoDial,
                                     image.dtmf(off::kDtmfCodes + kAutoDialDigits * (ref - 1), kAutoDialDigits), ref)
                         : kNoneCell;
            row[2] = EntryCell(lists_.analogType, type);
            row[3] = kNoneCell;
        }
    }
    // This snapshot is what store compares rows against.
    loaded_ = rows_;
    touchedAll_ = false;
}

void OneKeyCalls::store(Codeplug& image) const
{
    for (int n = 1; n <= kOneKeyCallCount; ++n) {
        const int base = OneKeyRecordOffset(n);
        const Row& row = rows_[static_cast<std::size_t>(n - 1)];
        // Unchanged rows are skipped, so all their record bytes stay as loaded.
        if (!touchedAll_ && row == loaded_[static_cast<std::size_t>(n - 1)])
            continue;
        // A changed row is rewritten whole: 0xFF across the record, then an empty row gets its
        // first four bytes zeroed.
        image.fill(base, kOneKeyRecordSize, 0xFF);
        if (row[0].text.empty()) {
            image.fill(base, 4, 0x00);
            continue;
        }
        // A mode text not in the list stores 3, and neither branch below runs, leaving bytes 1..3
        // at 0xFF.
        const std::uint8_t mode = IndexOr(lists_.mode, row[0], 3);
        image.setByte(base, mode);
        if (mode == kModeAnalog) {
            image.setByte(base + 1, StoredValue(lists_.autoDial, row[1]));
            image.setByte(base + 2, IndexOr(lists_.analogType, row[2], 2));
            image.setByte(base + 3, 0);
        } else if (mode == kModeDigit) {
            // A type text not listed stores 3. The message byte is written only for type "Msg" and
            // is 0 otherwise.
            const std::uint8_t type = IndexOr(lists_.digitalType, row[2], 3);
            image.setByte(base + 1, StoredValue(lists_.contact, row[1]));
            image.setByte(base + 2, type);
            image.setByte(base + 3, type == kTypeMsg ? StoredValue(lists_.message, row[3]) : 0);
        }
    }
}

// Load followed by store leaves every row equal to loaded_ with touchedAll_ false, so no byte of
// the image changes.
void OpenAndCloseOneKeyCalls(Codeplug& image)
{
    const OneKeyCalls calls(image);
    calls.store(image);
}

}  // namespace dpmr::settings
