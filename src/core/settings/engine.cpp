/*
 * Implements the generic settings engine. Pages describe their fields declaratively, and these
 * functions move each field between the image bytes and the text, choice or check state a form
 * shows. ReadPlace and WritePlace resolve a field's place against the section bases and read or
 * write a byte, a 16-bit word or masked bits. LoadField and StoreField convert each field kind,
 * using the entry list that EntriesOf builds for choices and tones, and the number helpers parse,
 * format, normalise and step values kept in stored units. FormState holds one state per field plus
 * a copy taken at load. Callers construct it, load, edit through state and touch, then call store,
 * which writes only rows that were touched or that differ from the loaded copy.
 */
#include "settings/engine.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <stdexcept>

#include "codeplug/codeplug.h"
#include "values/decimal.h"
#include "values/digits.h"
#include "values/frequency.h"
#include "values/tone.h"

namespace dpmr::settings {

namespace {

// A place is relative: its base selects one entry of bases, and its offset is added to that entry.
int Offset(const Place& where, const Bases& bases)
{
    return bases[static_cast<std::size_t>(where.base)] + where.offset;
}

// A typed number far outside every range still converts without overflow.
int ToInt(double value)
{
    // The negated test also catches NaN, because every comparison with NaN is false, so NaN maps
    // to the lower bound.
    if (!(value > -1e9))
        return -1000000000;
    if (value > 1e9)
        return 1000000000;
    return static_cast<int>(value);  // truncates toward zero
}

// A frequency read is reduced modulo this, so values of 1000 MHz or more wrap into what eight BCD
// digits can hold.
constexpr std::int32_t kFrequencyModulus = 100000000;  // eight BCD digits
// With zeroIsAbsent, any frequency below this loads as an empty field.
constexpr std::int32_t kLowestWithTopPair = 1000000;   // 10.00000 MHz: top BCD byte 01

int FloorToGrid(int v, int grid)
{
    // Floors toward negative infinity, unlike plain %: FloorToGrid(37, 5) is 35 and
    // FloorToGrid(-7, 5) is -10.
    const int r = ((v % grid) + grid) % grid;
    return v - r;
}

}  // namespace

std::string ReadRightAlignedDtmf(const Codeplug& image, int offset, int length)
{
    std::string text;
    // Walks back from the last byte and stops at the first byte that is no code. The text is
    // therefore only the codes after the last non-code byte.
    for (int at = offset + length - 1; at >= offset; --at) {
        const char c = DtmfCodeToChar(image.byte(at));
        if (c == '\0')
            break;
        // Prepending keeps the characters in left-to-right order while the loop reads backwards.
        text.insert(text.begin(), c);
    }
    return text;
}

void WriteRightAlignedDtmf(Codeplug& image, int offset, int length, std::string_view text)
{
    // The whole run is cleared first, so a shorter text leaves 0xFF padding on the left.
    image.fill(offset, length, 0xFF);
    // A text longer than the run keeps only its last length characters.
    const int count = std::min(length, static_cast<int>(text.size()));
    for (int i = 0; i < count; ++i)
        image.setByte(offset + length - 1 - i, DtmfCharToCode(text[text.size() - 1 - static_cast<std::size_t>(i)]));
}

void WriteDtmfKeepingTail(Codeplug& image, int offset, int length, std::string_view text)
{
    // Nothing is cleared: bytes past the text keep their old values, and an empty text writes no
    // bytes at all.
    const int count = std::min(length, static_cast<int>(text.size()));
    for (int i = 0; i < count; ++i)
        image.setByte(offset + i, DtmfCharToCode(text[static_cast<std::size_t>(i)]));
}

int ReadPlace(const Codeplug& image, const Place& where, const Bases& bases)
{
    const int offset = Offset(where, bases);
    // A Byte and a Run both read the single byte at the offset, so a Run used as a number gives
    // its first byte only.
    switch (where.kind) {
    case Place::Kind::Bits: return image.bits(offset, where.mask);
    case Place::Kind::Word: return image.word(offset);
    case Place::Kind::Byte:
    case Place::Kind::Run: break;
    }
    return image.byte(offset);
}

void WritePlace(Codeplug& image, const Place& where, const Bases& bases, int value)
{
    const int offset = Offset(where, bases);
    // The casts keep only the low 8 or 16 bits, so a value outside the byte or word wraps.
    switch (where.kind) {
    case Place::Kind::Bits: image.setBits(offset, where.mask, static_cast<std::uint8_t>(value)); return;
    case Place::Kind::Word: image.setWord(offset, static_cast<std::uint16_t>(value)); return;
    case Place::Kind::Byte:
    case Place::Kind::Run: break;
    }
    image.setByte(offset, static_cast<std::uint8_t>(value));
}

std::vector<ListEntry> EntriesOf(const Field& field, const Codeplug& image)
{
    // Tone fields always use the shared tone list, and kinds other than Choice get no list.
    if (field.kind == Kind::Tone)
        return BuildList(ListId::Tones, image);
    if (field.kind != Kind::Choice)
        return {};
    if (field.list != ListId::Fixed)
        return BuildList(field.list, image);
    std::vector<ListEntry> list;
    list.reserve(field.entries.size());
    // Each fixed entry takes the matching element of values, or its own index when values is
    // shorter: kSpeeds gives ("75", 75) and kOffOn gives ("On", 1).
    for (std::size_t i = 0; i < field.entries.size(); ++i) {
        const int value = i < field.values.size() ? field.values[i] : static_cast<int>(i);
        list.push_back({std::string(field.entries[i]), value});
    }
    return list;
}

int ChosenValue(const Field& field, std::span<const ListEntry> entries, int choice)
{
    // An out-of-range choice, such as -1 when a list built from the image is empty, stores
    // noChoice; the GPS contact, for example, then stores 0xFF.
    if (choice < 0 || choice >= static_cast<int>(entries.size()))
        return field.noChoice;
    return entries[static_cast<std::size_t>(choice)].value;
}

FieldState LoadField(const Field& field, const Codeplug& image, const Bases& bases,
                     std::span<const ListEntry> entries)
{
    FieldState state;
    const int offset = Offset(field.where, bases);
    switch (field.kind) {
    case Kind::Choice: {
        state.choice = SelectListEntry(field.list, entries, image, ReadPlace(image, field.where, bases),
                                       field.fallback);
        break;
    }
    case Kind::Number:
        // Stored units are multiplied by the scale before formatting: a byte of 3 with a scale of
        // 100 shows 300.
        state.text = FormatNumber(field.number, ReadPlace(image, field.where, bases) * field.number.scale);
        break;
    case Kind::Check: {
        const int raw = ReadPlace(image, field.where, bases);
        // With onWhenEqual, only the exact on value checks the box; otherwise any value except
        // offValue does, so an unknown byte loads as checked.
        state.checked = field.onWhenEqual ? raw == field.onValue : raw != field.offValue;
        break;
    }
    case Kind::Text:
        switch (field.text.encoding) {
        case Encoding::Ascii: state.text = image.text(offset, field.text.limit); break;
        case Encoding::Dtmf: state.text = image.dtmf(offset, field.text.limit); break;
        // A right-aligned read uses the run's length, not the text limit.
        case Encoding::DtmfRight: state.text = ReadRightAlignedDtmf(image, offset, field.where.length); break;
        }
        break;
    case Kind::Frequency: {
        // Nibbles above 9 can read as 1000 MHz or more, which eight BCD digits do not hold:
        // the field shows what a store will write, so a second load and store agree.
        const std::uint8_t top = image.byte(offset + 3);
        const std::int32_t v = ReadFrequency(image, offset) % kFrequencyModulus;
        // A top byte of 0xFF marks an erased frequency, so the field stays empty; storing an empty
        // text writes 0xFF back.
        if (top != 0xFF && !(field.zeroIsAbsent && v < kLowestWithTopPair))
            state.text = FrequencyToText(v);
        break;
    }
    case Kind::Tone: {
        // A damaged tone can read as a text that encodes to other bytes (a DCS code of
        // 6365 has no room in its byte); the field shows the text of what a store writes.
        const ToneBytes stored = EncodeTone(DecodeTone(image.byte(offset), image.byte(offset + 1)));
        state.text = DecodeTone(stored.low, stored.high);
        break;
    }
    }
    return state;
}

void StoreField(const Field& field, const FieldState& state, Codeplug& image, const Bases& bases,
                std::span<const ListEntry> entries)
{
    const int offset = Offset(field.where, bases);
    switch (field.kind) {
    case Kind::Choice: WritePlace(image, field.where, bases, ChosenValue(field, entries, state.choice)); break;
    case Kind::Number:
        // Integer division: 350 with a scale of 100 stores 3, and the remainder is dropped.
        WritePlace(image, field.where, bases, ParseNumber(field.number, state.text) / field.number.scale);
        break;
    case Kind::Check:
        WritePlace(image, field.where, bases, state.checked ? field.onValue : field.offValue);
        break;
    case Kind::Text:
        switch (field.text.encoding) {
        case Encoding::Ascii: image.setText(offset, field.where.length, state.text, field.text.limit); break;
        case Encoding::Dtmf:
            // A keepTail field overwrites only as many bytes as its text has, leaving the rest of
            // the run untouched.
            if (field.text.keepTail)
                WriteDtmfKeepingTail(image, offset, field.where.length, state.text);
            else
                image.setDtmf(offset, field.where.length, state.text);
            break;
        case Encoding::DtmfRight: WriteRightAlignedDtmf(image, offset, field.where.length, state.text); break;
        }
        break;
    case Kind::Frequency:
        // An empty text erases all four bytes to 0xFF, which LoadField reads back as empty.
        if (state.text.empty())
            image.fill(offset, 4, 0xFF);
        else
            WriteFrequency(image, offset, TextToFrequency(state.text));
        break;
    case Kind::Tone: {
        const ToneBytes t = EncodeTone(state.text);
        image.setByte(offset, t.low);
        image.setByte(offset + 1, t.high);
        break;
    }
    }
}

// ---- Number fields -------------------------------------------------------------------

int ParseNumber(const NumberSpec& spec, std::string_view text)
{
    // The word must match exactly; any other text is read by its leading number. Fields with
    // decimals are read in tenths, so "1.5" gives 15, and ToInt truncates any remaining fraction.
    if (!spec.word.empty() && text == spec.word)
        return spec.specialValue;
    const std::string copy(text);
    const double shown = LeadingNumber(copy.c_str());
    return spec.decimals > 0 ? ToInt(DecimalMultiply(shown, 10.0)) : ToInt(shown);
}

std::string FormatNumber(const NumberSpec& spec, int units)
{
    // The word is checked before formatting, so specialValue never shows as a number.
    if (!spec.word.empty() && units == spec.specialValue)
        return std::string(spec.word);
    char buffer[32];
    // Prints the units times 0.1 with one decimal: 15 prints "1.5".
    if (spec.decimals > 0)
        std::snprintf(buffer, sizeof buffer, "%.1f", DecimalMultiply(units, 0.1));
    else
        std::snprintf(buffer, sizeof buffer, "%d", units);
    return buffer;
}

int NormaliseNumber(const NumberSpec& spec, int units)
{
    // Reset asks whether the number as typed is in range (62 on a grid of 5 within 10..60
    // is out of range, not 60); clamp takes the grid point first.
    if (spec.policy == Policy::Reset && (units < spec.min || units > spec.max))
        return spec.resetValue;
    // With a grid, in-range values are floored (37 becomes 35). Under clamping, a 7 in 10..60
    // floors to 5 and then rises to 10.
    int v = spec.grid > 0 ? FloorToGrid(units, spec.grid) : units;
    if (v >= spec.min && v <= spec.max)
        return v;
    // Reached when flooring drops a value below the minimum: 12 on a grid of 5 within 11..60
    // floors to 10 and resets.
    if (spec.policy == Policy::Reset)
        return spec.resetValue;
    return v < spec.min ? spec.min : spec.max;
}

std::string NormaliseNumberText(const NumberSpec& spec, std::string_view text)
{
    return FormatNumber(spec, NormaliseNumber(spec, ParseNumber(spec, text)));
}

int ArrowNumber(const NumberSpec& spec, int units, int direction)
{
    int v;
    // On a grid, up goes to the grid point after the floor and down to the one below the value: 37
    // on a grid of 5 goes up to 40 and down to 35, and 35 goes down to 30.
    if (spec.grid > 0) {
        const int floor = FloorToGrid(units, spec.grid);
        if (direction > 0)
            v = floor + spec.grid;
        else
            v = (floor == units ? floor : floor + spec.grid) - spec.grid;
    } else {
        // Without a grid, the arrows move by the step.
        v = units + (direction > 0 ? spec.step : -spec.step);
    }
    // Arrows wrap rather than clamp: up from the maximum gives the minimum, and down from the
    // minimum gives the maximum.
    if (v > spec.max || v < spec.min)
        v = direction > 0 ? spec.min : spec.max;
    return v;
}

std::string ArrowNumberText(const NumberSpec& spec, std::string_view text, int direction)
{
    // A special word counts as 0 for the arrows ("unlimited" up gives 1), whatever it stores.
    const bool isWord = !spec.word.empty() && text == spec.word;
    return FormatNumber(spec, ArrowNumber(spec, isWord ? 0 : ParseNumber(spec, text), direction));
}

// ---- Typed characters ----------------------------------------------------------------

char FilterTypedChar(const TextSpec& spec, char typed)
{
    // An empty allowed set passes every character, with its case unchanged.
    if (spec.allowed.empty())
        return typed;
    const char c = spec.upperCase ? static_cast<char>(std::toupper(static_cast<unsigned char>(typed))) : typed;
    // '\0' is the rejection marker, so a typed NUL is always dropped.
    return c == '\0' || spec.allowed.find(c) == std::string_view::npos ? '\0' : c;
}

std::string FilterTypedText(const TextSpec& spec, std::string_view typed)
{
    std::string out;
    for (const char c : typed) {
        // The limit counts kept characters only; a limit of 0 or less means no cap.
        if (spec.limit > 0 && static_cast<int>(out.size()) >= spec.limit)
            break;
        // A backspace is never kept in a text, even where the allowed set lists it.
        if (c == '\b')
            continue;
        if (const char kept = FilterTypedChar(spec, c))
            out.push_back(kept);
    }
    return out;
}

// ---- A whole form --------------------------------------------------------------------

FormState::FormState(std::span<const Field> fields, const Codeplug& image)
    : fields_(fields), states_(fields.size()), loaded_(fields.size()), touched_(fields.size(), false)
{
    // The entry lists are built once from the image here, and load reuses them without rebuilding.
    buildLists(image);
}

void FormState::buildLists(const Codeplug& image)
{
    lists_.clear();
    lists_.reserve(fields_.size());
    for (const Field& f : fields_)
        lists_.push_back(EntriesOf(f, image));
}

int FormState::indexOf(std::string_view key) const
{
    // A linear search; if two fields share a key, the first one wins.
    for (std::size_t i = 0; i < fields_.size(); ++i) {
        if (fields_[i].key == key)
            return static_cast<int>(i);
    }
    return -1;
}

const Field& FormState::field(std::string_view key) const
{
    const int i = indexOf(key);
    // An unknown key throws here, unlike in entries, touch and changed, which return empty or
    // false instead.
    if (i < 0)
        throw std::out_of_range("no field " + std::string(key));
    return fields_[static_cast<std::size_t>(i)];
}

FieldState& FormState::state(std::string_view key)
{
    const int i = indexOf(key);
    if (i < 0)
        throw std::out_of_range("no field " + std::string(key));
    return states_[static_cast<std::size_t>(i)];
}

const FieldState& FormState::state(std::string_view key) const
{
    // Reuses the non-const lookup, which only finds a state and changes nothing.
    return const_cast<FormState*>(this)->state(key);
}

std::span<const ListEntry> FormState::entries(std::string_view key) const
{
    const int i = indexOf(key);
    if (i < 0)
        return {};
    // lists_ runs parallel to fields_, one list per field and empty for kinds without a list.
    return lists_[static_cast<std::size_t>(i)];
}

int FormState::findEntry(std::string_view key, std::string_view text) const
{
    const auto list = entries(key);
    for (std::size_t i = 0; i < list.size(); ++i) {
        // Returns the first entry whose text matches, or -1 if none does.
        if (list[i].text == text)
            return static_cast<int>(i);
    }
    return -1;
}

void FormState::load(const Codeplug& image, const Bases& bases)
{
    for (std::size_t i = 0; i < fields_.size(); ++i) {
        // A reload replaces each state but keeps its enabled flag, so greying set by hooks is not
        // undone.
        const bool enabled = states_[i].enabled;
        states_[i] = LoadField(fields_[i], image, bases, lists_[i]);
        states_[i].enabled = enabled;
    }
    // Numbers are normalised before the snapshot is taken, so a value fixed only by normalisation
    // does not count as a change.
    normaliseNumbers();
    markLoaded();
}

void FormState::markLoaded()
{
    loaded_ = states_;
    // Clears every touch, so only edits made after this point count.
    touched_.assign(states_.size(), false);
}

void FormState::touch(std::string_view key)
{
    const int i = indexOf(key);
    if (i >= 0)
        touched_[static_cast<std::size_t>(i)] = true;
}

void FormState::touchAll() { touched_.assign(states_.size(), true); }

// A touched row counts as changed even when its value is back to the loaded one; otherwise
// sameValue decides.
bool FormState::changed(std::size_t row) const { return touched_[row] || !states_[row].sameValue(loaded_[row]); }

bool FormState::changed(std::string_view key) const
{
    const int i = indexOf(key);
    return i >= 0 && changed(static_cast<std::size_t>(i));
}

bool FormState::anyChanged() const
{
    for (std::size_t i = 0; i < states_.size(); ++i) {
        if (changed(i))
            return true;
    }
    return false;
}

void FormState::normaliseNumbers()
{
    for (std::size_t i = 0; i < fields_.size(); ++i) {
        if (fields_[i].kind == Kind::Number && fields_[i].number.normalise == Normalise::Always)
            states_[i].text = NormaliseNumberText(fields_[i].number, states_[i].text);
    }
}

void FormState::store(Codeplug& image, const Bases& bases)
{
    // Normalising again covers values typed since the load.
    normaliseNumbers();
    for (std::size_t i = 0; i < fields_.size(); ++i) {
        // Only changed rows are written; every other byte stays exactly as it was loaded.
        if (changed(i))
            StoreField(fields_[i], states_[i], image, bases, lists_[i]);
    }
}

void FormState::storeAll(Codeplug& image, const Bases& bases)
{
    normaliseNumbers();
    // Writes every row, including rows equal to their loaded value, so values that were only
    // normalised reach the image too.
    for (std::size_t i = 0; i < fields_.size(); ++i)
        StoreField(fields_[i], states_[i], image, bases, lists_[i]);
}

}  // namespace dpmr::settings
