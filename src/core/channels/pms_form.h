// "PMS Channel": the ten PMS entries (0x13C0 + 8(n-1): low frequency in bytes 0-3, high
// frequency in bytes 4-7, each FF FF FF FF when not set), shown as a table of texts.
//
// Nothing reaches the image before the form is stored, on close, and then only the cells
// the person changed. A committed edit clamps
// a typed frequency to the band, snaps it to the channel raster and empties the cell for
// 0 or an empty text; an empty cell stores FF FF FF FF. A low frequency above its high
// one is kept as typed.
#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>

#include "codeplug/band_limits.h"
#include "settings/engine.h"

namespace dpmr {

class Codeplug;

inline constexpr int kPmsEntries = 10;
inline constexpr int kPmsLowColumn = 1;
inline constexpr int kPmsHighColumn = 2;

// The twenty frequency rows, entry by entry: low, then high.
std::span<const settings::Field> PmsFields();

// What a committed edit makes of the typed text.
std::string CommitPmsText(std::string_view typed, const BandLimits& band);

class PmsForm {
public:
    PmsForm(Codeplug& image, const BandLimits& band);

    // entry 1..10, column 1 (low) or 2 (high)
    const std::string& cell(int entry, int column) const;
    // Commits a typed text into a cell and returns what the cell now shows.
    const std::string& commit(int entry, int column, std::string_view typed);

    void load();
    void store();
    void close() { store(); }

private:
    std::size_t indexOf(int entry, int column) const;

    Codeplug& image_;
    BandLimits band_;
    settings::FormState form_;
};

}  // namespace dpmr
