// The page engine: one implementation of load, normalise, arrows and store for every
// field table.
//
// A form's state is one FieldState per row: the chosen entry, the text, the check mark
// and whether the field is enabled. Load turns bytes into that state (with fallbacks);
// store writes it back by read-modify-write of the row's own bytes or bits only, so bytes
// and bits that no row owns are never touched.
//
// A form remembers each row's value as loaded (after its rules ran on the load). A store
// writes only the rows the person edited since (touched, or whose value differs from the
// loaded one: a rule between fields changed it): a value the person did not edit keeps its
// bytes, also when the form shows a fallback for them, so a form closed without an edit
// changes no byte. An edited row is written by the store rules, even when the person put back
// the value shown (a fallback, a normalised number).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "settings/field.h"
#include "settings/list_sources.h"

namespace dpmr {
class Codeplug;
}

namespace dpmr::settings {

struct FieldState {
    int choice = -1;     // chosen entry, -1 for none (Choice)
    std::string text;    // Number, Text, Frequency, Tone
    bool checked = false;
    bool enabled = true;
    friend bool operator==(const FieldState&, const FieldState&) = default;
    // The same value shown (whether the field is enabled aside).
    bool sameValue(const FieldState& other) const
    {
        return choice == other.choice && text == other.text && checked == other.checked;
    }
};

// Base offsets of one form: base 0 for most rows, base 1 for a second region (the alias
// of a channel).
using Bases = std::array<int, 2>;

// ---- One field -----------------------------------------------------------------------

// The raw value of a Byte, Bits or Word place (bits shifted down).
int ReadPlace(const Codeplug& image, const Place& where, const Bases& bases);
// Stores value into the place; for Bits only the bits of the mask change.
void WritePlace(Codeplug& image, const Place& where, const Bases& bases, int value);

FieldState LoadField(const Field& field, const Codeplug& image, const Bases& bases,
                     std::span<const ListEntry> entries);
void StoreField(const Field& field, const FieldState& state, Codeplug& image, const Bases& bases,
                std::span<const ListEntry> entries);

// The entries a choice or tone row offers (its own, or the built list).
std::vector<ListEntry> EntriesOf(const Field& field, const Codeplug& image);
// Value stored for the chosen entry (the field's noChoice when nothing is chosen).
int ChosenValue(const Field& field, std::span<const ListEntry> entries, int choice);

// DTMF digit codes right-aligned in length bytes from offset (Encoding::DtmfRight).
std::string ReadRightAlignedDtmf(const Codeplug& image, int offset, int length);
void WriteRightAlignedDtmf(Codeplug& image, int offset, int length, std::string_view text);
// One code per character from offset (at most length); the bytes after the text keep their
// values (TextSpec::keepTail).
void WriteDtmfKeepingTail(Codeplug& image, int offset, int length, std::string_view text);

// ---- Number fields -------------------------------------------------------------------

// The number in a number field's text, in units ("Off" and the like read as their value;
// a field with one decimal reads "1.5" as 15).
int ParseNumber(const NumberSpec& spec, std::string_view text);
// The display form of a value: the special word, the number, or tenths with one decimal.
std::string FormatNumber(const NumberSpec& spec, int units);
// Leaving the field (and every load and store): round down to the grid, then clamp into
// range; or, for a reset field, the default for a number out of range, else the grid point.
int NormaliseNumber(const NumberSpec& spec, int units);
std::string NormaliseNumberText(const NumberSpec& spec, std::string_view text);
// Up (+1) or down (-1) arrow: the next grid point beyond the value (or the value plus the
// step), wrapping round to the minimum going up and the maximum going down. In a text, a
// special word counts as 0.
int ArrowNumber(const NumberSpec& spec, int units, int direction);
std::string ArrowNumberText(const NumberSpec& spec, std::string_view text, int direction);

// ---- Typed characters ----------------------------------------------------------------

// The character as it reaches the field: upper-cased where the field filters, or 0 when
// the filter refuses it.
char FilterTypedChar(const TextSpec& spec, char typed);
// Every character of a pasted or typed text through the filter, cut to the limit.
std::string FilterTypedText(const TextSpec& spec, std::string_view typed);

// ---- A whole form --------------------------------------------------------------------

// The state of a form over one field table: lists built once when it opens, one state per
// row. Forms with special rules keep one of these and add their rules around it.
class FormState {
public:
    FormState(std::span<const Field> fields, const Codeplug& image);

    std::span<const Field> fields() const { return fields_; }
    int indexOf(std::string_view key) const;  // -1 when no row has the key
    const Field& field(std::string_view key) const;
    FieldState& state(std::string_view key);
    const FieldState& state(std::string_view key) const;
    std::span<const ListEntry> entries(std::string_view key) const;
    std::vector<FieldState>& states() { return states_; }
    const std::vector<FieldState>& states() const { return states_; }

    // Rebuilds the image-dependent lists (as a form does when it opens).
    void buildLists(const Codeplug& image);
    // Image -> states, then markLoaded.
    void load(const Codeplug& image, const Bases& bases);
    // The states as they stand are the loaded values the person's edits are told from (a
    // form whose rules change the states after a load calls it again); no row is touched.
    void markLoaded();
    // The person edited the row (typed, chose, ticked), whatever value it now holds.
    void touch(std::string_view key);
    void touchAll();
    // Whether the row is touched or its value differs from the loaded one; any row.
    bool changed(std::size_t row) const;
    bool changed(std::string_view key) const;
    bool anyChanged() const;
    // Normalises every number field whose rule is Normalise::Always, as on leaving it.
    void normaliseNumbers();
    // Numbers normalised, then every changed row -> image.
    void store(Codeplug& image, const Bases& bases);
    // Numbers normalised, then every row -> image, changed or not (a record written whole).
    void storeAll(Codeplug& image, const Bases& bases);

    // Chooses the entry with exactly this text; -1 when there is none.
    int findEntry(std::string_view key, std::string_view text) const;

private:
    std::span<const Field> fields_;
    std::vector<std::vector<ListEntry>> lists_;
    std::vector<FieldState> states_;
    std::vector<FieldState> loaded_;
    std::vector<bool> touched_;
};

}  // namespace dpmr::settings
