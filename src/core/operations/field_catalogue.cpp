/*
 * Builds a catalogue of every editable value in the image and converts each one between bytes and
 * text. Each row is either a settings-engine Field with the bases its offsets are relative to, or
 * a run codec over a fixed byte range, and rows are grouped in sections named after the editors'
 * pages. The constructor adds rows in page order, and add records which image bits each row owns,
 * skips a row whose bits are all taken, rejects a partial overlap and keeps labels unique within a
 * section. FormatFieldValue and ParseFieldValue use those descriptions to read and write one row;
 * differs and ContactReferenceOffsets look only at the bytes a row owns or names.
 */
#include "operations/field_catalogue.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <stdexcept>

#include "channels/pms_form.h"
#include "channels/record_fields.h"
#include "codeplug/codeplug.h"
#include "codeplug/offsets.h"
#include "dpmr/dpmr_basic_page.h"
#include "dpmr/keys.h"
#include "dpmr/messages.h"
#include "settings/alarm_page.h"
#include "settings/basic_page.h"
#include "settings/dtmf_pages.h"
#include "settings/menu_page.h"
#include "settings/one_key_page.h"
#include "settings/password_page.h"
#include "settings/scan_info_page.h"
#include "settings/side_key_page.h"
#include "settings/tone_light_page.h"
#include "values/channel_record.h"
#include "values/digits.h"
#include "values/frequency.h"

namespace dpmr {

namespace {

using settings::Field;
using settings::Kind;
using settings::Place;
using namespace textform;

// ---- Places ----------------------------------------------------------------------------

int OffsetOf(const Place& where, const settings::Bases& bases)
{
    // Place::base selects an entry of bases and the place's offset is added to it. In a channel
    // row, for example, base 1 is AliasOffset(n), so offset 3 lands at AliasOffset(n) + 3.
    return bases[static_cast<std::size_t>(where.base)] + where.offset;
}

// These kinds are loaded and stored as a whole byte run through LoadField and StoreField; every
// other kind reads one raw value with ReadPlace.
bool IsRunKind(Kind kind) { return kind == Kind::Text || kind == Kind::Frequency || kind == Kind::Tone; }

// Gives the largest raw value a place can hold. For Bits, the mask is shifted right past its
// trailing zero bits, so mask 0x30 gives shift 4 and a maximum of 3; the shift < 8 bound ends the
// loop for a zero mask, which gives 0.
int PlaceMax(const Place& where)
{
    switch (where.kind) {
    case Place::Kind::Word: return 0xFFFF;
    case Place::Kind::Bits: {
        int shift = 0;
        while (((where.mask >> shift) & 1) == 0 && shift < 8)
            ++shift;
        return where.mask >> shift;
    }
    case Place::Kind::Byte:
    case Place::Kind::Run: break;
    }
    return 0xFF;
}

// Writes the raw value in hex, four digits for a Word and two otherwise: 5 in a byte gives
// "raw:05" and 0x1234 in a word gives "raw:1234".
std::string RawPlace(const Place& where, int value)
{
    char text[16];
    std::snprintf(text, sizeof text, "raw:%0*X", where.kind == Place::Kind::Word ? 4 : 2,
                  static_cast<unsigned>(value));
    return text;
}

// The bytes a field's bits lie in, each with the bits it owns there.
struct OwnedByte {
    int offset;
    std::uint8_t mask;
};

// Codec rows own their whole range, while Bits rows own only their mask within one byte. Both
// add's overlap check and differs rely on these masks.
std::vector<OwnedByte> OwnedBytes(const CatalogueField& f)
{
    std::vector<OwnedByte> out;
    if (f.codec) {
        for (int i = 0; i < f.length; ++i)
            out.push_back({f.offset + i, 0xFF});
        return out;
    }
    const Place& where = f.field->where;
    const int offset = OffsetOf(where, f.bases);
    switch (where.kind) {
    case Place::Kind::Byte: out.push_back({offset, 0xFF}); break;
    case Place::Kind::Bits: out.push_back({offset, where.mask}); break;
    case Place::Kind::Word:
        out.push_back({offset, 0xFF});
        out.push_back({offset + 1, 0xFF});
        break;
    case Place::Kind::Run:
        for (int i = 0; i < where.length; ++i)
            out.push_back({offset + i, 0xFF});
        break;
    }
    return out;
}

// ---- Run fields of the settings engine ---------------------------------------------------

// The run a text, frequency or tone row stores for a state, written over erased bytes (as
// the text form's import starts from): whether it gives back the image's bytes.
bool StoresBack(const CatalogueField& f, const settings::FieldState& state, const Codeplug& image)
{
    // The scratch image is kept per thread so that each check does not build a fresh Codeplug. The
    // field's run is set to FF before each store, so bytes left by an earlier call cannot enter
    // the range that is compared.
    thread_local Codeplug scratch;
    const int offset = OffsetOf(f.field->where, f.bases);
    const int length = f.field->where.length;
    scratch.fill(offset, length, 0xFF);
    settings::StoreField(*f.field, state, scratch, f.bases, {});
    // Equal bytes mean the text the editor shows would store exactly what the image holds, so the
    // text can stand for the value.
    return std::ranges::equal(scratch.range(offset, length), image.range(offset, length));
}

FieldValue FormatRunField(const CatalogueField& f, const Codeplug& image)
{
    const Field& field = *f.field;
    const settings::FieldState state = settings::LoadField(field, image, f.bases, {});
    const int offset = OffsetOf(field.where, f.bases);
    // When the shown text would not store back, the value goes out as raw hex, with the editor's
    // reading kept as a note; an empty frequency reads as "none".
    if (!StoresBack(f, state, image)) {
        FieldValue value{"raw:" + HexBytes(image.range(offset, field.where.length)), {}};
        if (field.kind == Kind::Frequency)
            value.note = "shown as " + (state.text.empty() ? std::string("none") : state.text);
        else
            value.note = "shown as " + QuoteText(state.text);
        return value;
    }
    // An empty frequency is written as "none", the word ParseRunField accepts for the empty state.
    if (field.kind == Kind::Frequency)
        return {state.text.empty() ? std::string("none") : state.text, {}};
    return {QuoteText(state.text), {}};
}

FieldValue FormatPlaceField(const CatalogueField& f, const Codeplug& image)
{
    const Field& field = *f.field;
    const int raw = settings::ReadPlace(image, field.where, f.bases);
    switch (field.kind) {
    case Kind::Choice: {
        const std::vector<settings::ListEntry> entries = settings::EntriesOf(field, image);
        // Lists built from the image can change with it, so the value is the stored number. A note
        // is added only when the entry shown differs from that number: raw 3 showing "Base" gives
        // "3", shown as "Base".
        if (field.list != settings::ListId::Fixed) {
            // A list built from the image: the stored number, with the entry it shows.
            const int shown = settings::SelectListEntry(field.list, entries, image, raw, field.fallback);
            FieldValue value{Decimal(raw), {}};
            const std::string text = shown >= 0 ? entries[static_cast<std::size_t>(shown)].text : std::string();
            if (text != value.text)
                value.note = shown >= 0 ? "shown as " + QuoteText(text) : std::string("shown as no entry");
            return value;
        }
        // The entry's text, when reading it back (the first entry of that text) gives the value.
        for (const settings::ListEntry& entry : entries) {
            if (entry.value != raw)
                continue;
            const auto first = std::ranges::find(entries, entry.text, &settings::ListEntry::text);
            if (first->value == raw)
                return {QuoteText(entry.text), {}};
        }
        const int shown = settings::SelectListEntry(field.list, entries, image, raw, field.fallback);
        return {RawPlace(field.where, raw),
                shown >= 0 ? "shown as " + QuoteText(entries[static_cast<std::size_t>(shown)].text)
                           : std::string("shown as no entry")};
    }
    case Kind::Number: {
        const settings::NumberSpec& rule = field.number;
        // The raw value times scale gives the units the page formats. Text that does not parse
        // back to raw, or that holds a space, '#' or quote, goes out raw instead.
        const int units = raw * rule.scale;
        const std::string text = settings::FormatNumber(rule, units);
        if (settings::ParseNumber(rule, text) / rule.scale != raw || text.find_first_of(" #\"") != std::string::npos)
            return {RawPlace(field.where, raw), "shown as " + text};
        FieldValue value{text, {}};
        // The note records what an editor would turn the value into, while the stored value stays
        // as it is.
        if (rule.normalise != settings::Normalise::Never) {
            const int normal = settings::NormaliseNumber(rule, units);
            if (normal != units)
                value.note = "an editor makes it " + settings::FormatNumber(rule, normal);
        }
        return value;
    }
    // Exact on or off values give On or Off. Any other value goes out raw with the state the box
    // would show: onWhenEqual makes only onValue count as on, otherwise anything but offValue is
    // on. With on 1 and off 0, raw 2 gives raw:02, shown as On.
    case Kind::Check:
        if (raw == field.onValue)
            return {"On", {}};
        if (raw == field.offValue)
            return {"Off", {}};
        {
            const bool on = field.onWhenEqual ? raw == field.onValue : raw != field.offValue;
            return {RawPlace(field.where, raw), on ? "shown as On" : "shown as Off"};
        }
    case Kind::Text:
    case Kind::Frequency:
    case Kind::Tone: break;
    }
    // Run kinds never get here from FormatFieldValue, which sends them to FormatRunField.
    return {RawPlace(field.where, raw), {}};
}

// A number as the text form writes it: digits, one decimal where the field shows tenths,
// or the field's word.
bool IsNumberText(const settings::NumberSpec& spec, std::string_view text)
{
    if (!spec.word.empty() && text == spec.word)
        return true;
    // Accepts "12", and accepts "12.5" only when the field has decimals, with exactly one digit
    // after the dot. "-3", "12." and "1.25" are rejected.
    const std::size_t dot = text.find('.');
    const std::string_view whole = text.substr(0, dot);
    if (whole.empty() || !std::ranges::all_of(whole, [](char c) { return c >= '0' && c <= '9'; }))
        return false;
    if (dot == std::string_view::npos)
        return true;
    return spec.decimals > 0 && text.size() == dot + 2 && text[dot + 1] >= '0' && text[dot + 1] <= '9';
}

// Accepts up to four whole digits and, after a dot, one to five fraction digits: "446.00625"
// passes, while "12345" and "446." do not.
bool IsFrequencyText(std::string_view text)
{
    const std::size_t dot = text.find('.');
    const std::string_view whole = text.substr(0, dot);
    const auto digits = [](std::string_view s) {
        return std::ranges::all_of(s, [](char c) { return c >= '0' && c <= '9'; });
    };
    if (whole.empty() || whole.size() > 4 || !digits(whole))
        return false;
    if (dot == std::string_view::npos)
        return true;
    const std::string_view fraction = text.substr(dot + 1);
    return !fraction.empty() && fraction.size() <= 5 && digits(fraction);
}

// Turns the text into one raw value according to the field's kind, checks it against the place's
// bits and writes it. On failure the image is untouched and an error text is returned.
std::string ParsePlaceField(const CatalogueField& f, std::string_view text, bool quoted, Codeplug& image)
{
    const Field& field = *f.field;
    int value = -1;
    switch (field.kind) {
    case Kind::Choice:
        if (field.list != settings::ListId::Fixed) {
            // A list built from the image takes the bare stored number, matching what
            // FormatPlaceField writes for it.
            if (quoted || !ParseDecimal(text, value))
                return "expected the stored number";
            break;
        }
        if (!quoted)
            return "expected one of the entries in quotes";
        // The first entry with a matching text wins, which is why formatting checks for earlier
        // duplicates of a text.
        for (const settings::ListEntry& entry : settings::EntriesOf(field, image))
            if (entry.text == text) {
                value = entry.value;
                break;
            }
        if (value < 0)
            return "no such entry";
        break;
    case Kind::Number: {
        if (quoted || !IsNumberText(field.number, text))
            return "expected a number";
        const int units = settings::ParseNumber(field.number, text);
        // The units must be a whole multiple of scale: with scale 5, units of 12 give a value of
        // 2, and 2 × 5 = 10 ≠ 12 is rejected.
        value = units / field.number.scale;
        if (value * field.number.scale != units)
            return "not a multiple of " + Decimal(field.number.scale);
        break;
    }
    case Kind::Check:
        if (quoted || (text != "On" && text != "Off"))
            return "expected On or Off";
        value = text == "On" ? field.onValue : field.offValue;
        break;
    case Kind::Text:
    case Kind::Frequency:
    case Kind::Tone: break;
    }
    // The value is still -1 for kinds that set none. A Bits place with mask 0x30 accepts only 0 to
    // 3.
    if (value < 0 || value > PlaceMax(field.where))
        return "out of the field's range";
    settings::WritePlace(image, field.where, f.bases, value);
    return {};
}

// A frequency is a bare number, or "none" for the empty state; every other run kind takes a quoted
// text.
std::string ParseRunField(const CatalogueField& f, std::string_view text, bool quoted, Codeplug& image)
{
    const Field& field = *f.field;
    settings::FieldState state;
    if (field.kind == Kind::Frequency) {
        if (quoted)
            return "expected a frequency or none";
        if (text != "none") {
            if (!IsFrequencyText(text))
                return "expected a frequency or none";
            state.text = std::string(text);
        }
    } else {
        if (!quoted)
            return "expected a text in quotes";
        state.text = std::string(text);
    }
    const int offset = OffsetOf(field.where, f.bases);
    // The run is set to FF before storing, as StoresBack does, so bytes the store does not reach,
    // such as those after a short text, read as erased.
    image.fill(offset, field.where.length, 0xFF);
    settings::StoreField(field, state, image, f.bases, {});
    // What a load gives back must be the value: a character the field cannot hold, a text
    // too long or a tone the list lacks would otherwise change silently.
    const settings::FieldState back = settings::LoadField(field, image, f.bases, {});
    // Frequencies are compared as values, so differently written texts of the same frequency count
    // as equal. An empty frequency matches only an empty load.
    const bool same = field.kind == Kind::Frequency
                          ? (state.text.empty() ? back.text.empty()
                                                : !back.text.empty() && TextToFrequency(back.text) == TextToFrequency(state.text))
                          : back.text == state.text;
    if (!same) {
        if (field.kind == Kind::Text) {
            // The longest text allowed is the field's own limit when it sets one, capped by the
            // run's length.
            const int most = field.text.limit > 0 ? std::min(field.text.limit, field.where.length) : field.where.length;
            return TextFieldProblem(state.text, most, field.text.encoding != settings::Encoding::Ascii);
        }
        return field.kind == Kind::Tone ? "not a tone of the list" : "cannot be stored as it stands";
    }
    return {};
}

// ---- Rows for the editors whose pages keep their own working lists -----------------------

using settings::at;
using settings::bits;
using settings::run;

// Absolute offsets with bases {0, 0}: each band limit is a four-byte frequency run.
constexpr int kBandLower = 0x3FA0;
constexpr int kBandUpper = 0x3FA4;
constexpr Field kBandFields[] = {
    settings::frequency("bandLower", "Lower limit (MHz)", run(kBandLower, 4), 9, false),
    settings::frequency("bandUpper", "Upper limit (MHz)", run(kBandUpper, 4), 9, false),
};

// One one-key call record (base 0 = the record). "Call list" names a contact slot in a
// "Digit" call (0 for none) and an auto-dial entry in an "Analog" one.
constexpr std::string_view kCallModes[] = {"None", "Digit", "Analog"};
// This is the index of "Digit" in kCallModes; ContactReferenceOffsets compares the record's mode
// byte with it.
constexpr int kDigitCallMode = 1;
// Accepting every byte value lets these rows show any stored number unchanged.
constexpr settings::NumberSpec kAnyByte{.min = 0, .max = 255};
constexpr Field kOneKeyFields[] = {
    settings::choice("callMode", "Call mode", at(0), kCallModes, 0, 0),
    settings::number("callList", "Call list", at(1), kAnyByte, 3),
    settings::number("callType", "Call type", at(2), kAnyByte, 3),
    settings::number("msg", "Msg", at(3), kAnyByte, 3),
};
// Rows are recognised by this address, so only rows added from kOneKeyFields count as the one-key
// call list.
constexpr const Field* kOneKeyCallList = &kOneKeyFields[1];

// Whether and how a field names contacts, from its description.
void MarkContactNaming(CatalogueField& f)
{
    // Member runs name contacts byte by byte. The one-key call list names a slot where 0 means
    // none, and contact choice rows use their own noChoice value as none.
    if (f.codec == &kMembersCodec) {
        f.contacts = ContactNaming::Members;
    } else if (f.field == kOneKeyCallList) {
        f.contacts = ContactNaming::Slot;
        f.noContact = 0;
    } else if (f.field && f.field->kind == Kind::Choice &&
               (f.field->list == settings::ListId::Contacts || f.field->list == settings::ListId::ContactNames)) {
        f.contacts = ContactNaming::Slot;
        f.noContact = f.field->noChoice;
    }
}

// The auto-dial entries as DTMF texts.
constexpr auto kAutoDialFields = [] {
    constexpr std::string_view kKeys[settings::AutoDialList::kEntries] = {
        "1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12", "13", "14", "15", "16"};
    std::array<Field, settings::AutoDialList::kEntries> rows{};
    // Entry numbers passed to EntryOffset start at 1. Keys and labels are views into string
    // literals, so they stay valid for the whole program.
    for (int k = 1; k <= settings::AutoDialList::kEntries; ++k)
        rows[static_cast<std::size_t>(k - 1)] = settings::text(
            kKeys[k - 1], kKeys[k - 1],
            run(settings::AutoDialList::EntryOffset(k), settings::AutoDialList::kEntryLength),
            {settings::AutoDialList::kEntryLength, settings::kDtmfHashFirstChars, settings::Encoding::Dtmf});
    return rows;
}();

constexpr Field kEncryptField = settings::check("encrypt", "Encrypt", at(keys::kEncrypt));

// One contact record (base 0 = the record).
constexpr std::string_view kCallTypes[] = {"Single call", "Group call", "All call"};
// Call type (0x03) and Used (0x80) share byte 7 with disjoint masks. The name takes bytes 8 to 15,
// and the number codec covers bytes 0 to 6.
constexpr Field kContactFields[] = {
    settings::choice("callType", "Call type", bits(7, 0x03), kCallTypes, 0, 0),
    settings::check("used", "Used by a channel", bits(7, 0x80)),
    settings::text("name", "Name", run(8, 8), {8, {}, settings::Encoding::Ascii, false}),
};

std::string Numbered(std::string_view prefix, int n) { return std::string(prefix) + Decimal(n); }

}  // namespace

// owned_ holds one mask per image byte, marking the bits that a catalogue row already owns.
FieldCatalogue::FieldCatalogue() : owned_(static_cast<std::size_t>(kImageSize), 0)
{
    const auto addTable = [this](const std::string& section, std::span<const Field> rows, settings::Bases bases) {
        for (const Field& row : rows) {
            CatalogueField f;
            f.section = section;
            f.label = std::string(row.label.empty() ? row.key : row.label);
            f.field = &row;
            f.bases = bases;
            add(std::move(f));
        }
    };
    const auto addRun = [this](const std::string& section, std::string label, const textform::RunCodec& codec, int offset,
                               int length) {
        CatalogueField f;
        f.section = section;
        f.label = std::move(label);
        f.codec = &codec;
        f.offset = offset;
        f.length = length;
        add(std::move(f));
    };

    // The order of addition fixes the catalogue order and decides which description of a shared
    // field is kept: the first one added.
    addTable("Band", kBandFields, {0, 0});
    for (int n = 1; n <= off::kChannelCount; ++n)
        addTable(Numbered("channel ", n), ChannelRecordFields(), {ChannelRecordOffset(n), AliasOffset(n)});
    addTable("VFO", VfoRecordFields(), {off::kVfo, 0});
    for (int n = 1; n <= kPmsEntries; ++n)
        addTable(Numbered("PMS ch/", n), PmsFields().subspan(static_cast<std::size_t>(2 * (n - 1)), 2), {0, 0});
    addTable("Scan Info", settings::ScanInfoPage().fields, {0, 0});
    addTable("Basic setting/Basic", settings::BasicPage().fields, {0, 0});
    for (int n = 1; n <= settings::kOneKeyCallCount; ++n)
        addTable(Numbered("Basic setting/One key ", n), kOneKeyFields, {settings::OneKeyRecordOffset(n), 0});
    // The side keys as the page groups them: one box per key with its two presses.
    const std::span<const Field> sideKeys = settings::SideKeyPage().fields;
    // Picks the one row with the given key, so each side key's short and long press share a
    // section.
    const auto sideKeyRow = [&sideKeys](std::string_view key) {
        return std::span<const Field>(&*std::ranges::find(sideKeys, key, &Field::key), 1);
    };
    addTable("Basic setting/Side Key", sideKeyRow(settings::kLongKeyTime), {0, 0});
    for (int key = 0; key < settings::kSideKeyCount; ++key) {
        const std::string section = Numbered("Basic setting/Side Key/P", key);
        addTable(section, sideKeyRow(settings::SideKeyField(key, false)), {0, 0});
        addTable(section, sideKeyRow(settings::SideKeyField(key, true)), {0, 0});
    }
    addTable("Basic setting/Tone and Light", settings::ToneLightPage().fields, {0, 0});
    addTable("Basic setting/Menu", settings::MenuPage().fields, {0, 0});
    addTable("Basic setting/Password", settings::PasswordPage().fields, {0, 0});
    addTable("Alarm", settings::AlarmPage().fields, {0, 0});
    addTable("DTMF/Code", settings::DtmfBasicPage().fields, {0, 0});
    addTable("DTMF/Auto dial", kAutoDialFields, {0, 0});
    addTable("DTMF/Decode", settings::DtmfDecodePage().fields, {0, 0});
    addTable("dPMR/Basic", DpmrBasicFields(), {0, 0});
    addTable("dPMR/Encrypt", std::span<const Field>(&kEncryptField, 1), {0, 0});
    addRun("dPMR/Encrypt", "Keys present", kPresenceCodec, keys::kBitmap, 2);
    for (int m = 1; m <= keys::kMaxKeys; ++m)
        addRun("dPMR/Encrypt", Numbered("Key ", m), kHexCodec, keys::kSlots + keys::kSlotSize * (m - 1), 4);
    for (int i = 1; i <= off::kContactCount; ++i)
        addRun("dPMR/Contact list", Numbered("Entry ", i), kContactIndexCodec, off::kContactIndex + 2 * (i - 1), 2);
    for (int k = 1; k <= off::kContactCount; ++k) {
        const std::string section = Numbered("dPMR/Contact slot ", k);
        const int record = off::kContacts + off::kContactRecordSize * (k - 1);
        addRun(section, "Number", kContactNumberCodec, record, 7);
        addTable(section, kContactFields, {record, 0});
    }
    for (int i = 1; i <= messages::kMaxMessages; ++i)
        addRun("dPMR/Outbox", Numbered("Entry ", i), kMessageIndexCodec, messages::kIndex + 2 * (i - 1), 2);
    for (int i = 1; i <= messages::kMaxMessages; ++i)
        addRun("dPMR/Outbox", Numbered("Message ", i), kMessageCodec, messages::kSlots + messages::kSlotSize * (i - 1),
               messages::kSlotSize);
    for (int k = 1; k <= off::kGroupListCount; ++k)
        addRun(Numbered("dPMR/Group rx list ", k), "Members", kMembersCodec,
               off::kGroupLists + off::kGroupListSize * (k - 1), off::kGroupListSize);
}

// Marks the row's contact naming first, so ContactReferenceOffsets can later tell whether and how
// the row names contacts.
void FieldCatalogue::add(CatalogueField f)
{
    MarkContactNaming(f);
    const std::vector<OwnedByte> owned = OwnedBytes(f);
    // A field described twice (a hidden row beside the row that shows it) is written once.
    const bool taken = std::ranges::all_of(owned, [this](const OwnedByte& b) {
        return (owned_[static_cast<std::size_t>(b.offset)] & b.mask) == b.mask;
    });
    if (taken)
        return;
    for (const OwnedByte& b : owned) {
        if (owned_[static_cast<std::size_t>(b.offset)] & b.mask)
            throw std::logic_error("field catalogue: " + f.section + " \"" + f.label + "\" shares bits with another field");
        owned_[static_cast<std::size_t>(b.offset)] |= b.mask;
    }
    // Labels are unique in their section: a repeated label takes the row's key.
    for (auto it = fields_.rbegin(); it != fields_.rend() && it->section == f.section; ++it)
        if (it->label == f.label) {
            f.label += " (" + std::string(f.field ? f.field->key : std::string_view("run")) + ")";
            break;
        }
    fields_.push_back(std::move(f));
}

const FieldCatalogue& FieldCatalogue::Get()
{
    // Built once, on the first call; C++ makes this local static's initialisation thread-safe.
    static const FieldCatalogue catalogue;
    return catalogue;
}

// A linear search that returns -1 when no row has that section and label.
int FieldCatalogue::find(std::string_view section, std::string_view label) const
{
    for (std::size_t i = 0; i < fields_.size(); ++i)
        if (fields_[i].section == section && fields_[i].label == label)
            return static_cast<int>(i);
    return -1;
}

bool FieldCatalogue::differs(const CatalogueField& field, const Codeplug& a, const Codeplug& b) const
{
    // Only the row's own bits are compared, so a change in a shared byte's other bits does not
    // count for this row.
    for (const OwnedByte& owned : OwnedBytes(field))
        if ((a.byte(owned.offset) ^ b.byte(owned.offset)) & owned.mask)
            return true;
    return false;
}

std::vector<int> ContactReferenceOffsets(const CatalogueField& field, const Codeplug& image)
{
    std::vector<int> offsets;
    if (field.contacts == ContactNaming::Members) {
        for (int i = 0; i < field.length; ++i) {
            const std::uint8_t member = image.byte(field.offset + i);
            // The member list ends at the first 00 or FF byte; only the members before it name
            // contacts.
            if (member == 0x00 || member == 0xFF)
                break;
            offsets.push_back(field.offset + i);
        }
    } else if (field.contacts == ContactNaming::Slot) {
        // The one-key call list names a contact only when the record's first byte holds the Digit
        // mode; in Analog mode it names an auto-dial entry.
        if (field.field != kOneKeyCallList || image.byte(field.bases[0]) == kDigitCallMode)
            offsets.push_back(OffsetOf(field.field->where, field.bases));
    }
    return offsets;
}

FieldValue FormatFieldValue(const CatalogueField& field, const Codeplug& image)
{
    if (field.codec) {
        const std::span<const std::uint8_t> bytes = image.range(field.offset, field.length);
        std::string text;
        // When the codec cannot format the bytes, the whole range is shown as raw hex.
        if (field.codec->format(bytes, text))
            return {text, {}};
        return {"raw:" + HexBytes(bytes), {}};
    }
    if (IsRunKind(field.field->kind))
        return FormatRunField(field, image);
    return FormatPlaceField(field, image);
}

std::string ParseFieldValue(const CatalogueField& field, std::string_view text, Codeplug& image)
{
    bool quoted = false;
    std::string unquoted;
    // In a quoted value, a backslash takes the next character literally, and an unescaped quote is
    // an error: "a\"b" becomes a"b.
    if (text.starts_with('"')) {
        if (text.size() < 2 || !text.ends_with('"'))
            return "a quoted value lacks its closing quote";
        quoted = true;
        for (std::size_t i = 1; i + 1 < text.size(); ++i) {
            char c = text[i];
            if (c == '\\') {
                // A backslash just before the closing quote would escape that quote, leaving the
                // value unterminated.
                if (i + 2 >= text.size())
                    return "a quoted value ends in a backslash";
                c = text[++i];
            } else if (c == '"') {
                return "a quote inside a quoted value needs a backslash";
            }
            unquoted += c;
        }
        text = unquoted;
    }
    // raw: applies only to unquoted text. Runs and codec rows take exactly two hex digits per byte
    // over their whole range, while place rows take one to four hex digits within PlaceMax: for
    // mask 0x30, "raw:3" passes and "raw:4" fails.
    if (!quoted && text.starts_with("raw:")) {
        const std::string_view hex = text.substr(4);
        if (field.codec || IsRunKind(field.field->kind)) {
            const int offset = field.codec ? field.offset : OffsetOf(field.field->where, field.bases);
            const int length = field.codec ? field.length : field.field->where.length;
            std::vector<std::uint8_t> bytes(static_cast<std::size_t>(length));
            if (!ParseHexBytes(hex, bytes))
                return "raw: takes " + Decimal(2 * length) + " hexadecimal digits";
            image.setRange(offset, bytes);
            return {};
        }
        const Place& where = field.field->where;
        int value = 0;
        if (hex.empty() || hex.size() > 4 || !std::ranges::all_of(hex, [](char c) { return HexDigitValue(c) >= 0; }))
            return "raw: takes a hexadecimal number";
        for (char c : hex)
            value = value * 16 + HexDigitValue(c);
        if (value > PlaceMax(where))
            return "raw value out of the field's bits";
        settings::WritePlace(image, where, field.bases, value);
        return {};
    }
    if (field.codec) {
        // The codec parses over a copy of the current bytes, so bytes it does not set keep their
        // values.
        std::vector<std::uint8_t> bytes(image.range(field.offset, field.length).begin(),
                                        image.range(field.offset, field.length).end());
        if (!field.codec->parse(text, quoted, bytes))
            return "not a value of this field";
        image.setRange(field.offset, bytes);
        return {};
    }
    if (IsRunKind(field.field->kind))
        return ParseRunField(field, text, quoted, image);
    return ParsePlaceField(field, text, quoted, image);
}

}  // namespace dpmr
