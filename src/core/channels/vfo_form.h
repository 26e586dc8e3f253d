// "VFO mode": the VFO record (0x13A8, channel record layout plus the VFO scan byte 19 and
// the step byte 23), loaded when the dialog opens and stored when it closes.
//
// A store writes the fields the person changed since the load, and nothing when there
// are none; a record that had no Rx frequency is written whole once the person edits it.
//
// Rules beside the field table (record_fields.h):
//   - the VFO is never empty: an Rx or Tx frequency without a value shows the lower band
//     limit, and an edited Rx is always written as a frequency;
//   - Rx typed outside the band is pulled to the nearer limit, then snapped to the raster;
//   - the offset (0..50 MHz) is always snapped to the raster; anything outside becomes
//     0.60000 MHz; empty stores FF FF FF FF;
//   - Tx = Rx + offset ("+"), Rx - offset ("-") or Rx ("Off"); a direction that would put
//     Tx outside the band falls back to "Off". Tx is display-only;
//   - the offset is enabled while the direction is not "Off".
#pragma once

#include <string>
#include <string_view>

#include "channels/record_fields.h"
#include "codeplug/band_limits.h"
#include "settings/engine.h"

namespace dpmr {

class Codeplug;

class VfoForm {
public:
    VfoForm(Codeplug& image, const BandLimits& band);

    const settings::FormState& form() const { return form_; }
    settings::FormState& form() { return form_; }
    const settings::FieldState& state(std::string_view key) const { return form_.state(key); }
    std::span<const settings::ListEntry> entries(std::string_view key) const { return form_.entries(key); }

    void setText(std::string_view key, std::string text);
    void setChoice(std::string_view key, int choice);
    void setChecked(std::string_view key, bool checked);
    // Leaving Rx, the offset or a tone runs its validation (and the Tx computation).
    void leave(std::string_view key);
    // A new "Offset direction" choice: Tx computed, offset enabled unless "Off".
    void chooseDirection(int choice);

    void load();
    void store();
    void close() { store(); }

private:
    void computeTx();

    Codeplug& image_;
    BandLimits band_;
    settings::FormState form_;
    std::string previousRx_;
    int rememberedDirection_ = 0;
    bool blank_ = false;  // the record had no Rx frequency when loaded
};

}  // namespace dpmr
