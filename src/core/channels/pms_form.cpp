/*
 * Backs the PMS Channel form with a settings form over twenty 4-byte frequency fields, low then
 * high for each of ten entries. Edits live only in the form's state: commit rewrites a cell
 * through CommitPmsText and touches its key, while store writes to the image and then marks that
 * state as loaded.
 */
#include "channels/pms_form.h"

#include <algorithm>

#include "channels/record_fields.h"
#include "codeplug/codeplug.h"
#include "codeplug/offsets.h"
#include "values/frequency.h"

namespace dpmr {

namespace {

using settings::Field;

constexpr std::string_view kKeys[2 * kPmsEntries] = {
    "pms1Low", "pms1High", "pms2Low", "pms2High", "pms3Low",  "pms3High",  "pms4Low",
    "pms4High", "pms5Low", "pms5High", "pms6Low", "pms6High", "pms7Low",   "pms7High",
    "pms8Low", "pms8High", "pms9Low", "pms9High", "pms10Low", "pms10High",
};

// Row i belongs to entry i/2+1 and is the high frequency when i is odd. For example, row 5 is
// entry 3's high frequency, at kPms + 2*kPmsEntrySize + 4.
constexpr std::array<Field, 2 * kPmsEntries> kPms = [] {
    std::array<Field, 2 * kPmsEntries> rows{};
    for (int i = 0; i < 2 * kPmsEntries; ++i) {
        const bool high = i % 2 == 1;
        rows[static_cast<std::size_t>(i)] =
            settings::frequency(kKeys[i], high ? "High freq" : "Low freq",
                                settings::run(off::kPms + off::kPmsEntrySize * (i / 2) + (high ? 4 : 0), 4));
    }
    return rows;
}();

// The run offsets already include kPms, so the form loads and stores them with zero bases.
constexpr settings::Bases kAbsolute{0, 0};

}  // namespace

std::span<const Field> PmsFields() { return kPms; }

std::string CommitPmsText(std::string_view typed, const BandLimits& band)
{
    std::int32_t v = TextToFrequency(typed);
    // A value of 0 empties the cell instead of being pulled into the band.
    if (v == 0)
        return {};
    return FrequencyToText(PullIntoBand(v, band));
}

PmsForm::PmsForm(Codeplug& image, const BandLimits& band) : image_(image), band_(band), form_(PmsFields(), image)
{
    load();
}

std::size_t PmsForm::indexOf(int entry, int column) const
{
    // Entries outside 1..10 go to the nearer end. Any column other than the high one means the low
    // cell.
    entry = std::clamp(entry, 1, kPmsEntries);
    return static_cast<std::size_t>(2 * (entry - 1) + (column == kPmsHighColumn ? 1 : 0));
}

const std::string& PmsForm::cell(int entry, int column) const
{
    return form_.states()[indexOf(entry, column)].text;
}

const std::string& PmsForm::commit(int entry, int column, std::string_view typed)
{
    const std::size_t cell = indexOf(entry, column);
    std::string& text = form_.states()[cell].text;
    text = CommitPmsText(typed, band_);
    // Touching the key marks the cell as changed, so the next store writes it.
    form_.touch(form_.fields()[cell].key);
    return text;
}

void PmsForm::load() { form_.load(image_, kAbsolute); }
void PmsForm::store()
{
    form_.store(image_, kAbsolute);
    form_.markLoaded();  // what the image now holds
}

}  // namespace dpmr
