// The page engine: one implementation of load, normalise, arrows and store for every
// field table.
//
// A form's state is one FieldState per row: the chosen entry, the text, the check mark
// and whether the field is enabled. Load turns bytes into that state (with fallbacks);
// store writes it back by read-modify-write of the row's own bytes or bits only, so bytes
// and bits that no row owns are never touched.
#pragma once

#include <array>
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

// ---- Number fields -------------------------------------------------------------------

// The number in a number field's text, in units ("Off" and the like read as their value;
// a field with one decimal reads "1.5" as 15).
int ParseNumber(const NumberSpec& spec, std::string_view text);
// The display form of a value: the special word, the number, or tenths with one decimal.
std::string FormatNumber(const NumberSpec& spec, int units);
// Leaving the field (and every load and store): round down to the grid, then clamp or
// reset into range.
int NormaliseNumber(const NumberSpec& spec, int units);
std::string NormaliseNumberText(const NumberSpec& spec, std::string_view text);
// Up (+1) or down (-1) arrow: the next grid point beyond the value (or the value plus the
// step), wrapping round to the minimum going up and the maximum going down.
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
    void load(const Codeplug& image, const Bases& bases);
    // Normalises every number field, as on leaving it.
    void normaliseNumbers();
    void store(Codeplug& image, const Bases& bases);

    // Chooses the entry with exactly this text; -1 when there is none.
    int findEntry(std::string_view key, std::string_view text) const;

private:
    std::span<const Field> fields_;
    std::vector<std::vector<ListEntry>> lists_;
    std::vector<FieldState> states_;
};

}  // namespace dpmr::settings
