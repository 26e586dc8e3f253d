// Field descriptors: one constexpr row per field of a form, in form order.
//
// A row says where the field's bytes lie (relative to one of the form's base offsets, so
// one table serves all 199 channel records and the VFO record), what kind of field it is
// and the rules of that kind. The engine (engine.h) loads, normalises, steps and stores
// every kind; the gui builds a form's widgets from the same rows, so a label, a limit or
// a filter is written once.
//
//   where        bytes touched by a store
//   at(o)        the byte at o
//   bits(o, m)   the bits of m in the byte at o, shifted down; the others stay
//   word(o)      16-bit little-endian value, low byte at o
//   run(o, n)    n bytes from o (text, frequency, tone)
//
//   kind         shown as                     stored as
//   Choice       fixed list, or a list        the entry's index, or its attached value;
//                built from the image         a fallback entry for a value that names
//                                             none, a set value when nothing is chosen
//   Number       text with up/down arrows     shown units / scale, in a byte or a word
//   Check        check box                    onValue / offValue in the place
//   Text         text with limit and filter   ASCII or DTMF digit codes, rest 0xFF
//   Frequency    "%3.5f" MHz text             BCD frequency, FF FF FF FF when empty
//   Tone         editable tone list           the two tone bytes
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace dpmr::settings {

struct Place {
    enum class Kind : std::uint8_t { Byte, Bits, Word, Run };
    Kind kind = Kind::Byte;
    int offset = 0;
    std::uint8_t mask = 0xFF;
    int length = 1;
    int base = 0;  // which of the form's base offsets the offset is relative to
};

constexpr Place at(int offset, int base = 0) { return {Place::Kind::Byte, offset, 0xFF, 1, base}; }
constexpr Place bits(int offset, std::uint8_t mask, int base = 0)
{
    return {Place::Kind::Bits, offset, mask, 1, base};
}
constexpr Place word(int offset, int base = 0) { return {Place::Kind::Word, offset, 0xFF, 2, base}; }
constexpr Place run(int offset, int length, int base = 0)
{
    return {Place::Kind::Run, offset, 0xFF, length, base};
}

enum class Kind : std::uint8_t { Choice, Number, Check, Text, Frequency, Tone };
enum class Visibility : std::uint8_t { Shown, Hidden };

// Lists whose entries come from the image, built once when a form opens.
enum class ListId : std::uint8_t {
    Fixed,       // the row's own entries
    Contacts,    // "None", then the contact names of the index walk; value = slot 1..64
    GroupLists,  // "None", then "k" for every group receive list k present
    Keys,        // "None", then "1", "2", ... while the key presence bits are set
    Tones,       // the 264 tone texts
    PmsScan,     // "1MHz", "2MHz", "5MHz", "BAND", then "PMS n" for each PMS entry set
};

// Number field: values are held in shown units (tenths for a field shown with one
// decimal, milliseconds for a field stored in hundreds of milliseconds). The image holds
// units / scale.
enum class Policy : std::uint8_t { Clamp, Reset };
struct NumberSpec {
    int min = 0;
    int max = 255;
    int grid = 0;       // 0: none; else values round down to multiples of grid
    int step = 1;       // arrow step where there is no grid
    int scale = 1;      // stored = units / scale
    int decimals = 0;   // 1: shown as units / 10 with one decimal
    Policy policy = Policy::Clamp;
    int resetValue = 0;             // the value Reset puts in place of one out of range
    std::string_view word;          // shown instead of specialValue, e.g. "Off"
    int specialValue = 0;
};

enum class Encoding : std::uint8_t { Ascii, Dtmf };
struct TextSpec {
    int limit = 0;                // characters accepted
    std::string_view allowed;     // empty: any character; else the set
    Encoding encoding = Encoding::Ascii;
    bool upperCase = true;        // a typed character is upper-cased before the set is asked
};

// Character sets of the typed-character filters; each includes backspace.
inline constexpr std::string_view kDigitChars = "0123456789\b";
inline constexpr std::string_view kFrequencyChars = "0123456789.\b";
inline constexpr std::string_view kDtmfChars = "0123456789ABCD*#\b";
inline constexpr std::string_view kHexChars = "0123456789ABCDEF\b";
// Printable ASCII (what the image's text fields hold), as typed: no upper-casing.
inline constexpr std::string_view kPrintableChars =
    " !\"#$%&'()*+,-./0123456789:;<=>?@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_`abcdefghijklmnopqrstuvwxyz{|}~\b";

struct Field {
    std::string_view key;    // objectName-friendly, e.g. "rxFreq"
    std::string_view label;  // the form's own text
    Kind kind = Kind::Choice;
    Place where;
    Visibility visibility = Visibility::Shown;

    // Choice
    std::span<const std::string_view> entries;  // fixed entries (ListId::Fixed)
    std::span<const int> values;                // value per fixed entry; empty: the index
    ListId list = ListId::Fixed;
    int fallback = 0;   // entry shown for a stored value that names none; -1: no choice
    int noChoice = 0;   // value stored when no entry is chosen

    // Number
    NumberSpec number;

    // Check: on is stored as onValue, off as offValue; a load shows on when the value is
    // onValue (onWhenEqual) or anything but offValue.
    std::uint8_t onValue = 1;
    std::uint8_t offValue = 0;
    bool onWhenEqual = false;

    // Text, Frequency (limit and filter)
    TextSpec text;
    // Frequency: a highest byte of 0 also means "no frequency" (besides 0xFF)
    bool zeroIsAbsent = true;

    constexpr bool shown() const { return visibility == Visibility::Shown; }
};

// ---- Builders, so that a table row reads as one line ---------------------------------

constexpr Field choice(std::string_view key, std::string_view label, Place where,
                       std::span<const std::string_view> entries, int fallback, int noChoice,
                       Visibility visibility = Visibility::Shown)
{
    Field f;
    f.key = key;
    f.label = label;
    f.kind = Kind::Choice;
    f.where = where;
    f.entries = entries;
    f.fallback = fallback;
    f.noChoice = noChoice;
    f.visibility = visibility;
    return f;
}

constexpr Field valuedChoice(std::string_view key, std::string_view label, Place where,
                             std::span<const std::string_view> entries, std::span<const int> values,
                             int fallback, int noChoice)
{
    Field f = choice(key, label, where, entries, fallback, noChoice);
    f.values = values;
    return f;
}

constexpr Field listChoice(std::string_view key, std::string_view label, Place where, ListId list,
                           int fallback, int noChoice)
{
    Field f;
    f.key = key;
    f.label = label;
    f.kind = Kind::Choice;
    f.where = where;
    f.list = list;
    f.fallback = fallback;
    f.noChoice = noChoice;
    return f;
}

constexpr Field number(std::string_view key, std::string_view label, Place where, NumberSpec spec,
                       int textLimit, Visibility visibility = Visibility::Shown)
{
    Field f;
    f.key = key;
    f.label = label;
    f.kind = Kind::Number;
    f.where = where;
    f.number = spec;
    f.text = {textLimit, spec.word.empty() ? kDigitChars : std::string_view{}, Encoding::Ascii};
    f.visibility = visibility;
    return f;
}

constexpr Field check(std::string_view key, std::string_view label, Place where,
                      std::uint8_t onValue = 1, std::uint8_t offValue = 0)
{
    Field f;
    f.key = key;
    f.label = label;
    f.kind = Kind::Check;
    f.where = where;
    f.onValue = onValue;
    f.offValue = offValue;
    return f;
}

constexpr Field text(std::string_view key, std::string_view label, Place where, TextSpec spec)
{
    Field f;
    f.key = key;
    f.label = label;
    f.kind = Kind::Text;
    f.where = where;
    f.text = spec;
    return f;
}

constexpr Field frequency(std::string_view key, std::string_view label, Place where,
                          int limit = 9, bool zeroIsAbsent = true)
{
    Field f;
    f.key = key;
    f.label = label;
    f.kind = Kind::Frequency;
    f.where = where;
    f.text = {limit, kFrequencyChars, Encoding::Ascii};
    f.zeroIsAbsent = zeroIsAbsent;
    return f;
}

constexpr Field tone(std::string_view key, std::string_view label, Place where)
{
    Field f;
    f.key = key;
    f.label = label;
    f.kind = Kind::Tone;
    f.where = where;
    f.list = ListId::Tones;
    return f;
}

// The same field under another label (the VFO's "Rx Freq (MHz)" is the channel's
// "Rx freq (MHz)"), so the bits are described once.
constexpr Field relabel(Field f, std::string_view label)
{
    f.label = label;
    return f;
}

constexpr Field hidden(Field f)
{
    f.visibility = Visibility::Hidden;
    return f;
}

}  // namespace dpmr::settings
