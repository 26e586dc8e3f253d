#include "dpmr/contact_csv.h"

#include <algorithm>
#include <map>
#include <optional>

#include "codeplug/codeplug.h"
#include "codeplug/offsets.h"
#include "dpmr/contact_list.h"
#include "values/contacts.h"
#include "values/csv_records.h"
#include "values/csv_text.h"

namespace dpmr {

namespace {

using csv::EqualNoCase;
using csv::Trim;

constexpr std::string_view kHeader[] = {"Name", "Number", "CallType"};
// The file's words for the call types, in the order of CallTypeTexts().
constexpr std::string_view kFileTypes[] = {"Private call", "Group call", "All call"};
constexpr int kAllCallIndex = 2;

std::string Quoted(std::string_view value)
{
    return QuotedForMessage(value);
}

std::string AllCode(const Codeplug& image)
{
    return image.dtmf(contactlist::kAllCode, contactlist::kNumberLength);
}

// The call type index of a CallType field; the list's own "Single call" is taken too.
std::optional<int> TypeIndex(std::string_view text)
{
    for (int i = 0; i < 3; ++i) {
        if (EqualNoCase(text, kFileTypes[i]) || EqualNoCase(text, CallTypeTexts()[static_cast<std::size_t>(i)]))
            return i;
    }
    return std::nullopt;
}

struct FileRow {
    int line = 0;
    std::string name;    // as written, outer spaces included
    std::string number;  // trimmed
    std::string type;    // trimmed
    std::string refusal; // the text could not be read as a row
};

// A number character the record keeps: a digit, or '*' for the digit value 10, which the list
// shows for that value and stores back as 10.
bool IsNumberCharacter(char c)
{
    return (c >= '0' && c <= '9') || c == '*';
}

// Why a number text can never be a contact's number, whatever the other rows hold.
std::optional<std::string> NumberFormRefusal(std::string_view number)
{
    if (number.empty())
        return std::string("Number is empty.");
    if (!std::all_of(number.begin(), number.end(), IsNumberCharacter))
        return "Number " + Quoted(number) + " holds characters other than digits and *.";
    if (number.size() > static_cast<std::size_t>(contactlist::kNumberLength))
        return "Number " + Quoted(number) + " is longer than " + std::to_string(contactlist::kNumberLength) +
               " digits.";
    return std::nullopt;
}

class Importer {
public:
    Importer(Codeplug& work, ContactList& list) : work_(work), list_(list) {}

    // Takes the row into the list, or gives the reason it is refused and leaves the list's
    // other rows as they were.
    std::optional<std::string> take(const FileRow& row);
    int taken() const { return taken_; }


private:
    std::optional<std::string> apply(int target, const FileRow& row, int type);

    Codeplug& work_;
    ContactList& list_;
    int taken_ = 0;
    std::map<std::string, int> nameLine_;
    std::map<std::string, int> numberLine_;
    int allCallLine_ = 0;
};

std::optional<std::string> Importer::take(const FileRow& row)
{
    const std::optional<int> type = TypeIndex(row.type);
    if (!type)
        return "CallType " + Quoted(row.type) + " is not \"Private call\", \"Group call\" or \"All call\".";
    // The first contact taken goes into the one row left of the old list (the list is never
    // empty, and a refused added row is removed again); every further one is added.
    const bool reuse = taken_ == 0 && list_.size() == 1;
    const int target = reuse ? 0 : list_.add(work_);
    if (target < 0)
        return "The list holds at most " + std::to_string(contactlist::kMaxRows) + " contacts.";
    std::optional<std::string> refusal = apply(target, row, *type);
    if (refusal) {
        if (!reuse)
            list_.remove(work_, target);
        return refusal;
    }
    ++taken_;
    nameLine_[row.name] = row.line;
    if (*type == kAllCallIndex)
        allCallLine_ = row.line;
    else
        numberLine_[PadContactNumber(row.number)] = row.line;
    return std::nullopt;
}

std::optional<std::string> Importer::apply(int target, const FileRow& row, int type)
{
    if (!list_.editName(target, row.name)) {
        if (row.name.empty())
            return std::string("Name is empty.");
        if (row.name.size() > static_cast<std::size_t>(contactlist::kNameLength))
            return "Name " + Quoted(row.name) + " is longer than " + std::to_string(contactlist::kNameLength) +
                   " characters.";
        if (const auto it = nameLine_.find(row.name); it != nameLine_.end())
            return "Name " + Quoted(row.name) + " is already given on line " + std::to_string(it->second) + ".";
        return "Name " + Quoted(row.name) + " holds characters other than plain ASCII letters, digits and signs.";
    }
    const std::string_view typeText = CallTypeTexts()[static_cast<std::size_t>(type)];
    if (!list_.editType(work_, target, typeText)) {
        if (type == kAllCallIndex && allCallLine_ > 0)
            return "Only one contact can be an \"All call\"; line " + std::to_string(allCallLine_) + " already is.";
        if (type == kAllCallIndex)
            return std::string("\"All call\" contacts are not allowed: \"Allow all call\" is off.");
        return "CallType " + Quoted(row.type) + " cannot be taken.";
    }
    if (type == kAllCallIndex) {
        // The number of an "All call" contact is the "All code": any other would be lost.
        const std::string code = AllCode(work_);
        if (!row.number.empty() && PadContactNumber(row.number) != PadContactNumber(code))
            return "Number " + Quoted(row.number) + " is not the \"All code\" " + code +
                   ", the number of an \"All call\" contact.";
        return std::nullopt;
    }
    if (std::optional<std::string> refusal = NumberFormRefusal(row.number))
        return refusal;
    if (!list_.editNumber(target, row.number, ContactList::NumberChars::Stored)) {
        const std::string padded = PadContactNumber(row.number);
        if (const auto it = numberLine_.find(padded); it != numberLine_.end())
            return "Number " + padded + " is already given on line " + std::to_string(it->second) + ".";
        return "Number " + Quoted(row.number) + " cannot be taken.";
    }
    return std::nullopt;
}

}  // namespace

std::string ExportContactCsv(const Codeplug& image, std::string_view newline)
{
    ContactList list;
    list.load(image);
    std::string out = std::string(kHeader[0]) + "," + std::string(kHeader[1]) + "," + std::string(kHeader[2]);
    out += newline;
    const auto& texts = CallTypeTexts();
    for (const ContactRow& row : list.rows()) {
        const auto found = std::find(texts.begin(), texts.end(), row.type);
        const std::size_t type = found == texts.end() ? 0 : static_cast<std::size_t>(found - texts.begin());
        const std::string number = type == kAllCallIndex ? AllCode(image) : row.number;
        out += CsvField(row.name) + "," + CsvField(number) + "," + std::string(kFileTypes[type]);
        out += newline;
    }
    return out;
}

ContactCsvImport ImportContactCsv(Codeplug& image, std::string_view text, bool skipRefused, ContactFollower follow)
{
    ContactCsvImport result;
    if (text.starts_with("\xEF\xBB\xBF"))
        text.remove_prefix(3);
    const std::vector<CsvRecord> records = SplitCsvRecords(text, DetectCsvSeparator(text));
    int column[3] = {-1, -1, -1};
    if (!records.empty() && !records.front().refusal.empty() && records.front().line == 1) {
        result.error = "Line 1: " + records.front().refusal;
        return result;
    }
    if (!records.empty()) {
        const auto& header = records.front().fields;
        for (std::size_t i = 0; i < header.size(); ++i) {
            for (std::size_t c = 0; c < 3; ++c) {
                if (column[c] < 0 && EqualNoCase(Trim(header[i]), kHeader[c]))
                    column[c] = static_cast<int>(i);
            }
        }
    }
    if (column[0] < 0 || column[1] < 0 || column[2] < 0) {
        result.error = "This is not a contact list: its first line does not name the columns Name, Number and CallType.";
        return result;
    }

    Codeplug work = image;
    ContactList list;
    list.load(work);
    std::map<int, std::string> oldNames;
    for (const ContactRow& row : list.rows())
        oldNames.emplace(ContactSlotOf(row.offset), row.name);
    // The file's contacts replace the list; one row stays until the first is taken, since
    // the list is never empty.
    while (list.size() > 1)
        list.remove(work, list.size() - 1);
    if (list.size() == 0)
        list.add(work);

    std::vector<FileRow> rows;
    for (std::size_t i = 1; i < records.size(); ++i) {
        const CsvRecord& record = records[i];
        auto field = [&](int c) -> std::string {
            const int at = column[c];
            return at < static_cast<int>(record.fields.size()) ? record.fields[static_cast<std::size_t>(at)]
                                                               : std::string();
        };
        FileRow row;
        row.line = record.line;
        row.refusal = record.refusal;
        row.name = field(0);
        row.number = std::string(Trim(field(1)));
        row.type = std::string(Trim(field(2)));
        rows.push_back(std::move(row));
    }
    Importer importer(work, list);
    for (const FileRow& row : rows) {
        if (!row.refusal.empty())
            result.refused.push_back({row.line, row.refusal});
        else if (std::optional<std::string> refusal = importer.take(row))
            result.refused.push_back({row.line, std::move(*refusal)});
    }
    if (!result.refused.empty() && !skipRefused) {
        result.error = std::to_string(result.refused.size()) + " row(s) refused; nothing was imported.";
        return result;
    }
    if (importer.taken() == 0) {
        result.error = "The file holds no contact that can be taken; the list keeps at least one.";
        return result;
    }
    // References are slot numbers, and the contacts may now sit in other slots.
    std::map<std::string, int> newSlots;
    for (const ContactRow& row : list.rows())
        newSlots.emplace(row.name, ContactSlotOf(row.offset));
    result.cleared = follow(work, oldNames, newSlots);
    list.store(work);
    // Contacts now sit in other slots: each listed record's used-by-a-channel bit is derived
    // again from the channels, as a channel table store derives it.
    for (const ContactRow& row : list.rows()) {
        const int slot = ContactSlotOf(row.offset);
        bool used = false;
        for (int ch = 1; ch <= off::kChannelCount && !used; ++ch)
            used = work.byte(off::kChannels + off::kChannelRecordSize * (ch - 1) + contact::kChannelContact) == slot;
        work.setBit(row.offset + contact::kType, contact::kUsedBit, used);
    }
    image = work;
    result.imported = importer.taken();
    return result;
}

}  // namespace dpmr
